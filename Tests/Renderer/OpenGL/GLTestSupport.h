#pragma once
// An off-screen GL context for tests: the EGL back end on Mesa's surfaceless
// platform (no display server), installed as the process's GL context service,
// a window that stands for a client area of a given size, and pixel reading
// with y growing downwards from the top-left corner.

#include "ZVFramework/Platform/GL/EglPlatform.h"
#include "ZVFramework/Platform/GL/GLWindowSurface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZV::Testing
{

// The shared surfaceless back end, installed for the whole test program.
CEglPlatform& SurfacelessPlatform();

// A window drawn off-screen: GL gives it a pbuffer of its size.
class GLTestWindow final : public PlatformWindow, public IGLWindowSurface
{
public:
    GLTestWindow(std::int32_t width, std::int32_t height) : mSize{width, height} {}

    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override {}
    std::uint64_t GetX11Window() const override { return 0; }
    SizeT<std::int32_t> GetSurfaceSize() const override { return mSize; }

private:
    SizeT<std::int32_t> mSize;
};

// A GL context current on a window's drawable for the object's life.
class CurrentGLContext final
{
public:
    CurrentGLContext(std::int32_t width, std::int32_t height);
    ~CurrentGLContext();
    CurrentGLContext(const CurrentGLContext&) = delete;
    CurrentGLContext& operator=(const CurrentGLContext&) = delete;

    bool IsCurrent() const { return mCurrent; }
    // Pixel-unit projection with y downwards, as the renderer sets it.
    void UsePixelProjection() const;

private:
    GLTestWindow mWindow;
    GLDeviceContext mDC = nullptr;
    GLContextHandle mContext = nullptr;
    bool mCurrent = false;
    std::int32_t mWidth;
    std::int32_t mHeight;
};

// The pixel at (x, y), y from the top of a surface `surfaceHeight` high, as
// 0xAARRGGBB, read from the current read buffer.
std::uint32_t ReadPixel(std::int32_t x, std::int32_t y, std::int32_t surfaceHeight);
// For the top-left width x height pixels of a surface `surfaceHeight` high: '#'
// where the pixel differs from `background`, '.' elsewhere, row by row from the top.
std::string ReadPixelText(std::int32_t width, std::int32_t height, std::int32_t surfaceHeight,
                          std::uint32_t background = 0);

} // namespace ZV::Testing
