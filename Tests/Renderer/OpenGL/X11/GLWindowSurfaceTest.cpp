#include "ZVFramework/Platform/GL/EglPlatform.h"
#include "ZVFramework/Platform/GL/GLWindowSurface.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

#include <gtest/gtest.h>

#include <memory>

// Xlib's macros (None, Bool, Status) must come after every C++ header.
#include <GL/gl.h>
#include <X11/Xlib.h>

namespace ZV
{
namespace
{

constexpr std::int32_t kSize = 32;

// A plain X11 window on the test display, offered to GL as a window surface.
class X11GLWindow final : public PlatformWindow, public IGLWindowSurface
{
public:
    explicit X11GLWindow(Display* display) : mDisplay(display)
    {
        mWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kSize, kSize, 0, 0, 0);
        XMapWindow(display, mWindow);
        XSync(display, False);
    }
    ~X11GLWindow() { XDestroyWindow(mDisplay, mWindow); }

    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override {}
    std::uint64_t GetX11Window() const override { return mWindow; }
    SizeT<std::int32_t> GetSurfaceSize() const override { return {kSize, kSize}; }

private:
    Display* mDisplay;
    Window mWindow = 0;
};

class GLWindowSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display) << "needs the test display";
        ASSERT_TRUE(platform.IsOpen());
    }

    std::unique_ptr<Display, int (*)(Display*)> display{XOpenDisplay(nullptr), &XCloseDisplay};
    CEglPlatform platform{CEglPlatform::Kind::X11};
};

TEST_F(GLWindowSurfaceTest, AWindowGetsADoubleBufferedCopyingFormatAndFramesSwap)
{
    CGLPlatformScope scope(platform);
    X11GLWindow window(display.get());
    const RCPtr<LGLRenderer> renderer = MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), &window);
    EXPECT_TRUE(renderer->IsDoubleBuffered());
    EXPECT_TRUE(renderer->IsSwapCopy()) << "the back buffer is preserved, so a swap copies";

    RCPtr<LRenderContextInfo> context;
    ASSERT_EQ(renderer->InitRenderContextInfo({0, 0, kSize, kSize}, &window, false, context), S_OK);
    renderer->RenderStart(context);
    renderer->FillRect({0, 0, kSize, kSize}, {0, 1, 0, 1}, false);
    renderer->RenderFinish(context);
    EXPECT_EQ(platform.GetCurrentContext(), nullptr);

    // The preserved back buffer still holds the frame.
    renderer->RenderStart(context);
    std::uint8_t rgba[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[0], 0);
    renderer->RenderFinish(context);
}

} // namespace
} // namespace ZV
