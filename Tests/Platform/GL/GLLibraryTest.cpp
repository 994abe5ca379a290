#include "ZVFramework/Platform/GL/GLLibrary.h"

#include <gtest/gtest.h>

namespace
{

using ZV::Platform::CGLLibrary;

// The three libraries are loaded by name at first use; when one is missing, or lacks a function, there
// are no functions at all, which the GL context service takes for a system without EGL.
TEST(GLLibrary, GivesEveryFunctionOnlyWhenAllThreeLibrariesHaveThem)
{
    const CGLLibrary system("libEGL.so.1", "libOpenGL.so.0", "libGLU.so.1");
    ASSERT_NE(system.GetFunctions(), nullptr);
    EXPECT_NE(system.GetFunctions()->eglGetProcAddress, nullptr);
    EXPECT_NE(system.GetFunctions()->glVertex3dv, nullptr);
    EXPECT_NE(system.GetFunctions()->gluTessVertex, nullptr);
    EXPECT_NE(ZV::Platform::GL(), nullptr);
    EXPECT_EQ(CGLLibrary("libzv-no-such-library.so", "libOpenGL.so.0", "libGLU.so.1").GetFunctions(),
              nullptr);
    EXPECT_EQ(CGLLibrary("libEGL.so.1", "libOpenGL.so.0", "libzv-no-such-library.so").GetFunctions(),
              nullptr);
    // Libraries that load but are not the ones asked for.
    EXPECT_EQ(CGLLibrary("libEGL.so.1", "libm.so.6", "libGLU.so.1").GetFunctions(), nullptr);
}

} // namespace
