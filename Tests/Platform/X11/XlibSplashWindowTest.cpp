// The Xlib splash window made and driven on a thread of its own, read back
// through a second display connection.

#include "ZVFramework/Platform/X11/XlibSplashWindow.h"
#include "ZVFramework/Application/SplashScreen.h"
#include "Tests/Support/DisplayWait.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros would otherwise replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <future>
#include <thread>

namespace
{

using namespace ZV::Platform;

// The colour at a screen point, as 0x00RRGGBB.
unsigned long ScreenPixel(Display* display, int x, int y)
{
    XSync(display, False);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
    if (image)
        XDestroyImage(image);
    return pixel;
}

// The colour at the screen point once it is the one wanted, or when the watchdog time passed.
unsigned long WaitForPixel(Display* display, int x, int y, unsigned long wanted)
{
    unsigned long pixel = 0;
    ZVTest::WaitFor([&] { return (pixel = ScreenPixel(display, x, y)) == wanted; });
    return pixel;
}

TEST(XlibSplashWindow, ShowsThePictureCentredWithTheBarOnItsOwnThread)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "this test needs a display";
    const int left = (DisplayWidth(display, 0) - 40) / 2;
    const int top = (DisplayHeight(display, 0) - 30) / 2;
    // Opaque red, and a half-transparent blue row at the top over the white background.
    SplashPicture picture{40, 30, std::vector<std::uint32_t>(40 * 30, 0xFFFF0000)};
    std::fill_n(picture.Pixels.begin(), 40, 0x800000FF);

    std::promise<void> shown;
    std::promise<void> checked;
    std::thread splash(
        [&]
        {
            std::unique_ptr<ISplashWindow> window = MakeXlibSplashWindow(picture);
            if (window)
            {
                window->SetProgress(50);
                window->ProcessEvents();
            }
            shown.set_value();
            checked.get_future().wait_for(ZVTest::kDisplayWatchdog);
        });
    shown.get_future().wait();
    // The window maps asynchronously.
    EXPECT_EQ(WaitForPixel(display, left + 20, top + 5, 0xFF0000), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(display, left + 20, top), 0x7F7FFFu);
    EXPECT_EQ(ScreenPixel(display, left + 5, top + 30 - 12), 0x3C78D8u);  // filled half of the bar
    EXPECT_EQ(ScreenPixel(display, left + 34, top + 30 - 12), 0xE6E6E6u); // its trough
    checked.set_value();
    splash.join();
    XCloseDisplay(display);
}

TEST(XlibSplashWindow, TheSplashScreenStepsItsBarAndCloses)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "this test needs a display";
    const int left = (DisplayWidth(display, 0) - 60) / 2;
    const int top = (DisplayHeight(display, 0) - 40) / 2;
    {
        ZV::LSplashScreen splash(&MakeXlibSplashWindow, {std::chrono::milliseconds(1)});
        splash.SetPicture({60, 40, std::vector<std::uint32_t>(60 * 40, 0xFF00FF00)});
        splash.Start();
        EXPECT_TRUE(splash.IsRunning());
        splash.PostStartStepping(0, 100, 8);
        splash.PostSetPosition(100);
        EXPECT_EQ(WaitForPixel(display, left + 55, top + 40 - 12, 0x3C78D8), 0x3C78D8u);
        EXPECT_EQ(ScreenPixel(display, left + 30, top + 5), 0x00FF00u);
        splash.Stop();
        EXPECT_FALSE(splash.IsRunning());
    }
    EXPECT_NE(WaitForPixel(display, left + 30, top + 5, 0), 0x00FF00u);
    XCloseDisplay(display);
}

TEST(XlibSplashWindow, APictureWhosePixelsDoNotFitItsSizeGivesNoWindow)
{
    EXPECT_EQ(MakeXlibSplashWindow({4, 4, std::vector<std::uint32_t>(3)}), nullptr);
    EXPECT_EQ(MakeXlibSplashWindow({0, 4, {}}), nullptr);
}

} // namespace
