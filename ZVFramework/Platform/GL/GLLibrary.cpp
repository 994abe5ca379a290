#include "ZVFramework/Platform/GL/GLLibrary.h"

namespace ZV::Platform
{

CGLLibrary::CGLLibrary(const char* egl, const char* gl, const char* glu)
    : mEgl(DynamicLibrary::OpenSystem(egl)), mGl(DynamicLibrary::OpenSystem(gl)),
      mGlu(DynamicLibrary::OpenSystem(glu))
{
    bool complete = mEgl.IsLoaded() && mGl.IsLoaded() && mGlu.IsLoaded();
#define ZV_EGL_RESOLVE(name) complete = mEgl.ResolveInto(#name, mFunctions.name) && complete;
#define ZV_GL_RESOLVE(name) complete = mGl.ResolveInto(#name, mFunctions.name) && complete;
#define ZV_GLU_RESOLVE(name) complete = mGlu.ResolveInto(#name, mFunctions.name) && complete;
    ZV_EGL_FUNCTIONS(ZV_EGL_RESOLVE)
    ZV_GL_FUNCTIONS(ZV_GL_RESOLVE)
    ZV_GLU_FUNCTIONS(ZV_GLU_RESOLVE)
#undef ZV_GLU_RESOLVE
#undef ZV_GL_RESOLVE
#undef ZV_EGL_RESOLVE
    mComplete = complete;
}

const SGLFunctions* GL()
{
    // Never unloaded: the drivers keep state of their own to the end of the process.
    static const CGLLibrary* const sLibrary = new CGLLibrary("libEGL.so.1", "libOpenGL.so.0", "libGLU.so.1");
    return sLibrary->GetFunctions();
}

} // namespace ZV::Platform
