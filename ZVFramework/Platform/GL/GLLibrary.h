#pragma once
// The EGL, OpenGL and GLU functions the GL context service and the OpenGL renderer call, loaded from the
// system's libraries when the OpenGL renderer first needs them: a program that draws with the picture
// renderer does not load them as it starts.

#include "ZVFramework/Platform/DynamicLibrary.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glu.h>

namespace ZV::Platform
{

#define ZV_EGL_FUNCTIONS(X)                                                                                  \
    X(eglBindAPI)                                                                                            \
    X(eglChooseConfig)                                                                                       \
    X(eglCreateContext)                                                                                      \
    X(eglCreatePbufferSurface)                                                                               \
    X(eglCreatePlatformWindowSurface)                                                                        \
    X(eglDestroyContext)                                                                                     \
    X(eglDestroySurface)                                                                                     \
    X(eglGetConfigAttrib)                                                                                    \
    X(eglGetCurrentContext)                                                                                  \
    X(eglGetError)                                                                                           \
    X(eglGetProcAddress)                                                                                     \
    X(eglInitialize)                                                                                         \
    X(eglMakeCurrent)                                                                                        \
    X(eglQueryString)                                                                                        \
    X(eglSurfaceAttrib)                                                                                      \
    X(eglSwapBuffers)

#define ZV_GL_FUNCTIONS(X)                                                                                   \
    X(glAlphaFunc)                                                                                           \
    X(glBegin)                                                                                               \
    X(glBindTexture)                                                                                         \
    X(glBlendFunc)                                                                                           \
    X(glCallList)                                                                                            \
    X(glClear)                                                                                               \
    X(glClearColor)                                                                                          \
    X(glColor4f)                                                                                             \
    X(glCopyPixels)                                                                                          \
    X(glDeleteLists)                                                                                         \
    X(glDeleteTextures)                                                                                      \
    X(glDisable)                                                                                             \
    X(glDisableClientState)                                                                                  \
    X(glDrawArrays)                                                                                          \
    X(glDrawBuffer)                                                                                          \
    X(glEnable)                                                                                              \
    X(glEnableClientState)                                                                                   \
    X(glEnd)                                                                                                 \
    X(glEndList)                                                                                             \
    X(glFlush)                                                                                               \
    X(glGenLists)                                                                                            \
    X(glGenTextures)                                                                                         \
    X(glGetDoublev)                                                                                          \
    X(glGetError)                                                                                            \
    X(glGetFloatv)                                                                                           \
    X(glGetIntegerv)                                                                                         \
    X(glGetTexLevelParameteriv)                                                                              \
    X(glHint)                                                                                                \
    X(glIsList)                                                                                              \
    X(glIsTexture)                                                                                           \
    X(glLineWidth)                                                                                           \
    X(glLoadIdentity)                                                                                        \
    X(glLogicOp)                                                                                             \
    X(glMatrixMode)                                                                                          \
    X(glNewList)                                                                                             \
    X(glOrtho)                                                                                               \
    X(glPixelStorei)                                                                                         \
    X(glPopAttrib)                                                                                           \
    X(glPopMatrix)                                                                                           \
    X(glPushAttrib)                                                                                          \
    X(glPushMatrix)                                                                                          \
    X(glRasterPos4d)                                                                                         \
    X(glRasterPos4dv)                                                                                        \
    X(glReadBuffer)                                                                                          \
    X(glScalef)                                                                                              \
    X(glScissor)                                                                                             \
    X(glShadeModel)                                                                                          \
    X(glTexCoord2f)                                                                                          \
    X(glTexEnvi)                                                                                             \
    X(glTexImage2D)                                                                                          \
    X(glTexParameteri)                                                                                       \
    X(glTexSubImage2D)                                                                                       \
    X(glTranslatef)                                                                                          \
    X(glVertex2d)                                                                                            \
    X(glVertex2f)                                                                                            \
    X(glVertex3dv)                                                                                           \
    X(glVertexPointer)                                                                                       \
    X(glViewport)

#define ZV_GLU_FUNCTIONS(X)                                                                                  \
    X(gluBuild2DMipmaps)                                                                                     \
    X(gluNewTess)                                                                                            \
    X(gluOrtho2D)                                                                                            \
    X(gluScaleImage)                                                                                         \
    X(gluTessBeginContour)                                                                                   \
    X(gluTessBeginPolygon)                                                                                   \
    X(gluTessCallback)                                                                                       \
    X(gluTessEndContour)                                                                                     \
    X(gluTessEndPolygon)                                                                                     \
    X(gluTessNormal)                                                                                         \
    X(gluTessProperty)                                                                                       \
    X(gluTessVertex)

// One pointer per function, named as the libraries name it.
struct SGLFunctions
{
#define ZV_GL_POINTER(name) decltype(&::name) name = nullptr;
    ZV_EGL_FUNCTIONS(ZV_GL_POINTER)
    ZV_GL_FUNCTIONS(ZV_GL_POINTER)
    ZV_GLU_FUNCTIONS(ZV_GL_POINTER)
#undef ZV_GL_POINTER
};

// The loaded EGL, OpenGL and GLU libraries with their functions.
class CGLLibrary final
{
public:
    // Loads the three libraries of those file names through the system's library search.
    CGLLibrary(const char* egl, const char* gl, const char* glu);

    // The functions; null when a library or any of the functions is missing.
    const SGLFunctions* GetFunctions() const { return mComplete ? &mFunctions : nullptr; }

private:
    DynamicLibrary mEgl;
    DynamicLibrary mGl;
    DynamicLibrary mGlu;
    SGLFunctions mFunctions;
    bool mComplete = false;
};

// The system's functions, loaded by the first call (any thread) and kept to the end of the process; null
// when the system lacks one of the libraries, which counts as a system without EGL.
const SGLFunctions* GL();

} // namespace ZV::Platform
