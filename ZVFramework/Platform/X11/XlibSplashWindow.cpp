#include "ZVFramework/Platform/X11/XlibSplashWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace ZV::Platform
{

namespace
{

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct ImageDestroyer
{
    void operator()(XImage* image) const { XDestroyImage(image); }
};

constexpr unsigned long kBarColour = 0x3C78D8;
constexpr unsigned long kTroughColour = 0xE6E6E6;
constexpr unsigned long kBackground = 0xFFFFFF;

// The straight-alpha picture over the window's white background, as 0x00RRGGBB.
unsigned long OverWhite(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    unsigned long pixel = 0;
    for (int shift = 0; shift != 24; shift += 8)
    {
        const std::uint32_t channel = (argb >> shift) & 0xFF;
        pixel |= static_cast<unsigned long>((channel * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return pixel;
}

class CXlibSplashWindow final : public ISplashWindow
{
public:
    CXlibSplashWindow(std::unique_ptr<Display, DisplayCloser> display, const SplashPicture& picture)
        : mDisplay(std::move(display)), mWidth(picture.Width), mHeight(picture.Height)
    {
        Display* d = mDisplay.get();
        const int screen = DefaultScreen(d);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = kBackground;
        mWindow = XCreateWindow(d, RootWindow(d, screen), (DisplayWidth(d, screen) - mWidth) / 2,
                                (DisplayHeight(d, screen) - mHeight) / 2, static_cast<unsigned>(mWidth),
                                static_cast<unsigned>(mHeight), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        mGc = XCreateGC(d, mWindow, 0, nullptr);
        MakeImage(picture, screen);
        XSelectInput(d, mWindow, ExposureMask);
        XMapRaised(d, mWindow);
        Redraw();
    }

    ~CXlibSplashWindow() override
    {
        XFreeGC(mDisplay.get(), mGc);
        XDestroyWindow(mDisplay.get(), mWindow);
        XFlush(mDisplay.get());
    }

    void SetProgress(std::int32_t position) override
    {
        mBar = true;
        mPosition = std::clamp(position, 0, 100);
        DrawBar();
        XFlush(mDisplay.get());
    }

    void ProcessEvents() override
    {
        bool exposed = false;
        while (XPending(mDisplay.get()) > 0)
        {
            XEvent event;
            XNextEvent(mDisplay.get(), &event);
            exposed = exposed || event.type == Expose;
        }
        if (exposed)
            Redraw();
    }

private:
    void MakeImage(const SplashPicture& picture, int screen)
    {
        Display* d = mDisplay.get();
        auto* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(mWidth) * mHeight * 4));
        mImage.reset(XCreateImage(d, DefaultVisual(d, screen), 24, ZPixmap, 0, data,
                                  static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), 32, 0));
        if (!mImage)
        {
            std::free(data);
            return;
        }
        for (int y = 0; y != mHeight; ++y)
            for (int x = 0; x != mWidth; ++x)
                XPutPixel(mImage.get(), x, y,
                          OverWhite(picture.Pixels[static_cast<std::size_t>(y) * mWidth + x]));
    }

    void Redraw()
    {
        if (mImage)
            XPutImage(mDisplay.get(), mWindow, mGc, mImage.get(), 0, 0, 0, 0, static_cast<unsigned>(mWidth),
                      static_cast<unsigned>(mHeight));
        DrawBar();
        XFlush(mDisplay.get());
    }

    // The bar: x 4, 20 pixels above the bottom, the width less 8, 16 high.
    void DrawBar()
    {
        if (!mBar || mWidth <= 8)
            return;
        const int width = mWidth - 8;
        const int filled = width * mPosition / 100;
        XSetForeground(mDisplay.get(), mGc, kTroughColour);
        XFillRectangle(mDisplay.get(), mWindow, mGc, 4, mHeight - 20, static_cast<unsigned>(width), 16);
        XSetForeground(mDisplay.get(), mGc, kBarColour);
        if (filled > 0)
            XFillRectangle(mDisplay.get(), mWindow, mGc, 4, mHeight - 20, static_cast<unsigned>(filled), 16);
    }

    std::unique_ptr<Display, DisplayCloser> mDisplay;
    std::unique_ptr<XImage, ImageDestroyer> mImage;
    int mWidth;
    int mHeight;
    Window mWindow = 0;
    GC mGc = nullptr;
    bool mBar = false;
    std::int32_t mPosition = 0;
};

bool IsTrueColour24(Display* display)
{
    XVisualInfo wanted{};
    return XMatchVisualInfo(display, DefaultScreen(display), 24, TrueColor, &wanted) &&
           DefaultVisual(display, DefaultScreen(display))->red_mask == 0xFF0000 &&
           DefaultDepth(display, DefaultScreen(display)) == 24;
}

} // namespace

std::unique_ptr<ISplashWindow> MakeXlibSplashWindow(const SplashPicture& picture)
{
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() !=
            static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
        return nullptr;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || !IsTrueColour24(display.get()))
        return nullptr;
    return std::make_unique<CXlibSplashWindow>(std::move(display), picture);
}

} // namespace ZV::Platform
