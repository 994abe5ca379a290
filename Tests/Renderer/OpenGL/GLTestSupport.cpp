#include "Renderer/OpenGL/GLTestSupport.h"

#include <GL/gl.h>

namespace ZV::Testing
{

CEglPlatform& SurfacelessPlatform()
{
    static CEglPlatform platform(CEglPlatform::Kind::Surfaceless);
    static CGLPlatformScope scope(platform);
    return platform;
}

CurrentGLContext::CurrentGLContext(std::int32_t width, std::int32_t height)
    : mWindow(width, height), mWidth(width), mHeight(height)
{
    IGLPlatform& platform = SurfacelessPlatform();
    mDC = platform.GetDC(&mWindow);
    PixelFormatDescriptor wanted;
    wanted.flags = kPfdDrawToWindow | kPfdSupportOpenGL;
    wanted.colorBits = 32;
    const std::int32_t format = platform.ChoosePixelFormat(mDC, wanted);
    if (format && platform.SetPixelFormat(mDC, format, wanted))
        mContext = platform.CreateContext(mDC);
    mCurrent = mContext && platform.MakeCurrent(mDC, mContext);
    if (mCurrent)
    {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

CurrentGLContext::~CurrentGLContext()
{
    IGLPlatform& platform = SurfacelessPlatform();
    platform.MakeCurrent(nullptr, nullptr);
    if (mContext)
        platform.DeleteContext(mContext);
    platform.ReleaseDC(mDC);
}

void CurrentGLContext::UsePixelProjection() const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, mWidth, mHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::uint32_t ReadPixel(std::int32_t x, std::int32_t y, std::int32_t surfaceHeight)
{
    std::uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, surfaceHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
}

std::string ReadPixelText(std::int32_t width, std::int32_t height, std::int32_t surfaceHeight,
                          std::uint32_t background)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, surfaceHeight - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::string text;
    for (std::int32_t y = 0; y < height; ++y)
    {
        for (std::int32_t x = 0; x < width; ++x)
        {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
            const std::uint32_t argb = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 |
                                       std::uint32_t(p[1]) << 8 | p[2];
            text += argb != background ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

} // namespace ZV::Testing
