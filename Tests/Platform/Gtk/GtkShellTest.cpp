// The GTK back end of the shell services on a real display (label "display").

#include "Tests/Platform/Gtk/GtkTestLoop.h"
#include "Tests/Support/DisplayWait.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ZV::Platform;

class CRecordingIdle final : public IIdleHandler
{
public:
    explicit CRecordingIdle(std::int32_t passes) : mPasses(passes) {}
    bool OnIdle(std::int32_t idleCount) override
    {
        Counts.push_back(idleCount);
        return idleCount + 1 < mPasses;
    }
    std::vector<std::int32_t> Counts;

private:
    std::int32_t mPasses;
};

// Ends a loop run after a watchdog time, whatever happens.
class CWatchdog final
{
public:
    explicit CWatchdog(CGtkMessageLoop& loop)
        : mLoop(loop), mTimer(loop.AddTimer(static_cast<std::uint32_t>(ZVTest::kDisplayWatchdog.count()),
                                            [this]
                                            {
                                                Fired = true;
                                                mLoop.PostQuit();
                                            }))
    {
    }
    ~CWatchdog() { mLoop.Remove(mTimer); }
    bool Fired = false;

private:
    CGtkMessageLoop& mLoop;
    std::uint32_t mTimer;
};

TEST(GtkMessageLoop, PostedMessagesRunInOrderAndTheIdleCountRestartsAfterThem)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    std::vector<std::string> log;
    loop.Post([&] { log.push_back("first"); });
    loop.Post([&] { log.push_back("second"); });
    loop.PostQuit();
    CRecordingIdle idle(3);
    loop.Run(idle);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// The idle handler's first call starts a thread that wakes the loop, which has
// nothing else that could ever end its wait; the wake runs the handler again.
TEST(GtkMessageLoop, AWakeFromAnotherThreadRunsTheIdleHandlerAgain)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    std::thread waker;
    class CWakingIdle final : public IIdleHandler
    {
    public:
        CWakingIdle(CGtkMessageLoop& loop, std::thread& waker) : mLoop(loop), mWaker(waker) {}
        bool OnIdle(std::int32_t idleCount) override
        {
            Counts.push_back(idleCount);
            if (Counts.size() == 1)
                mWaker = std::thread([this] { mLoop.Wake(); });
            else
                mLoop.PostQuit();
            return false;
        }
        std::vector<std::int32_t> Counts;

    private:
        CGtkMessageLoop& mLoop;
        std::thread& mWaker;
    } idle(loop, waker);
    loop.Run(idle);
    waker.join();
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(idle.Counts, (std::vector<std::int32_t>{0, 0}));
}

TEST(GtkMessageLoop, TimersAndWatchesAreMessages)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int ticks = 0;
    const std::uint32_t timer = loop.AddTimer(1,
                                              [&]
                                              {
                                                  if (++ticks == 3)
                                                  {
                                                      ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
                                                  }
                                              });
    char received = 0;
    const std::uint32_t watch = loop.AddReadWatch(pipeEnds[0],
                                                  [&]
                                                  {
                                                      ASSERT_EQ(read(pipeEnds[0], &received, 1), 1);
                                                      loop.PostQuit();
                                                  });
    CRecordingIdle idle(1);
    loop.Run(idle);
    loop.Remove(timer);
    loop.Remove(watch);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(received, 'x');
    EXPECT_FALSE(idle.Counts.empty());
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

// GLib gives a signal its default action back once its last watch is gone: a signal ignored from now on
// must stay ignored all the same, and its watches run no more.
TEST(GtkMessageLoop, AnIgnoredSignalEndsItsWatchesAndStaysIgnored)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    int received = 0;
    loop.AddSignalWatch(SIGUSR2, [&] { ++received; });
    loop.AddSignalWatch(SIGUSR2, [&] { ++received; });
    loop.IgnoreSignal(SIGUSR2);
    struct sigaction action = {};
    ASSERT_EQ(sigaction(SIGUSR2, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    raise(SIGUSR2);
    loop.PostQuit();
    CRecordingIdle idle(1);
    loop.Run(idle);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(received, 0);
}

TEST(GtkMessageLoop, AnExceptionInACallbackLeavesRunAfterGLibReturned)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    loop.Post([] { throw std::runtime_error("handler"); });
    CRecordingIdle idle(1);
    EXPECT_THROW(loop.Run(idle), std::runtime_error);
    loop.PostQuit();
    loop.Run(idle);
    EXPECT_FALSE(watchdog.Fired);
}

TEST(GtkMessageBox, ShowsTheTextAndAnswersTheButtonChosenWithoutIdlePasses)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    CGtkMessageBoxService boxes;
    std::string seenTitle;
    std::string seenText;
    std::int32_t result = -1;
    CRecordingIdle idle(1);
    std::size_t idleCallsAtShow = 0;
    std::size_t idleCallsInBox = 0;
    // Runs in the box's nested loop: reads the box and presses No.
    const auto answer = [&]
    {
        idleCallsInBox = idle.Counts.size();
        for (GList* item = gtk_window_list_toplevels(); item; item = item->next)
        {
            if (!GTK_IS_MESSAGE_DIALOG(item->data))
                continue;
            seenTitle = gtk_window_get_title(GTK_WINDOW(item->data));
            gchar* text = nullptr;
            g_object_get(item->data, "text", &text, nullptr);
            seenText = text ? text : "";
            g_free(text);
            gtk_button_clicked(
                GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(item->data), MessageBoxResultNo)));
        }
    };
    loop.Post(
        [&]
        {
            loop.Post(answer);
            idleCallsAtShow = idle.Counts.size();
            result = boxes.Show(nullptr, "Overwrite \xC3\xBC?", "Veltra",
                                MessageBoxYesNo | MessageBoxIconQuestion);
            loop.PostQuit();
        });
    loop.Run(idle);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(result, MessageBoxResultNo);
    EXPECT_EQ(idleCallsInBox, idleCallsAtShow);
    EXPECT_EQ(seenTitle, "Veltra");
    EXPECT_EQ(seenText, "Overwrite \xC3\xBC?");
}

// The icon style of the type shows the theme's icon of that name on the box ("" for none).
struct IconCase
{
    std::uint32_t Type;
    std::string IconName;
};

// How a case reads in test names and failures: the style and its icon, not the struct's raw bytes.
void PrintTo(const IconCase& icon, std::ostream* out)
{
    *out << "style " << icon.Type << ", " << (icon.IconName.empty() ? "no icon" : icon.IconName);
}

class GtkMessageBoxIcon : public testing::TestWithParam<IconCase>
{
};

// The theme icon a shown message box carries; "" when it shows none.
std::string ShownIcon(GtkWidget* dialog)
{
    GtkWidget* image = nullptr;
    g_object_get(dialog, "image", &image, nullptr);
    std::string name;
    if (image && GTK_IS_IMAGE(image) && gtk_widget_get_mapped(image))
    {
        const gchar* icon = nullptr;
        gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
        name = icon ? icon : "";
    }
    if (image)
        g_object_unref(image);
    return name;
}

TEST_P(GtkMessageBoxIcon, ShowsTheIconOfItsStyle)
{
    CGtkMessageLoop& loop = ZVTest::GtkTestLoop();
    CWatchdog watchdog(loop);
    CGtkMessageBoxService boxes;
    std::string seenIcon = "(box never shown)";
    // Polls in the box's nested loop until the box is on screen, then reads its icon and presses OK.
    const std::uint32_t answer =
        loop.AddTimer(5,
                      [&]
                      {
                          for (GList* item = gtk_window_list_toplevels(); item; item = item->next)
                          {
                              auto* box = static_cast<GtkWidget*>(item->data);
                              if (!GTK_IS_MESSAGE_DIALOG(box) || !gtk_widget_get_mapped(box))
                                  continue;
                              seenIcon = ShownIcon(box);
                              gtk_button_clicked(GTK_BUTTON(
                                  gtk_dialog_get_widget_for_response(GTK_DIALOG(box), MessageBoxResultOk)));
                          }
                      });
    std::int32_t result = -1;
    loop.Post(
        [&]
        {
            result = boxes.Show(nullptr, "A refused file", "Veltra", MessageBoxOk | GetParam().Type);
            loop.PostQuit();
        });
    CRecordingIdle idle(1);
    loop.Run(idle);
    loop.Remove(answer);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(result, MessageBoxResultOk);
    EXPECT_EQ(seenIcon, GetParam().IconName);
}

INSTANTIATE_TEST_SUITE_P(Styles, GtkMessageBoxIcon,
                         testing::Values(IconCase{MessageBoxIconError, "dialog-error"},
                                         IconCase{MessageBoxIconWarning, "dialog-warning"},
                                         IconCase{MessageBoxIconQuestion, "dialog-question"},
                                         IconCase{MessageBoxIconInformation, "dialog-information"},
                                         IconCase{0, ""}));

TEST(GtkDesktop, AnswersFromTheDisplay)
{
    ZVTest::GtkTestLoop();
    CGtkDesktop desktop;
    desktop.PrepareDrawing();
    LogicalFont font;
    ASSERT_TRUE(desktop.GetIconTitleFont(font));
    EXPECT_FALSE(font.Face.empty());
    EXPECT_LT(font.Height, 0);
    const WorkArea area = desktop.GetWorkArea();
    EXPECT_GT(area.Width, 0);
    EXPECT_GT(area.Height, 0);
    EXPECT_NE(desktop.LoadSystemCursor(SystemCursor::IBeam), nullptr);
    EXPECT_EQ(desktop.LoadSystemCursor(SystemCursor::Wait), desktop.LoadSystemCursor(SystemCursor::Wait));
    ASSERT_TRUE(desktop.SetPointerPosition(12, 34));
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(desktop.GetPointerPosition(x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    bool down = true;
    bool toggled = true;
    desktop.GetKeyState(VirtualKeyShift, down, toggled);
    EXPECT_FALSE(down);
    EXPECT_FALSE(toggled);
}

// Icons and cursor pictures keep the PNG's straight colours and alpha, one
// picture per resource; bytes that are no PNG give none.
TEST(GtkDesktop, LoadsAnIconPictureWithItsStraightColoursOnce)
{
    ZVTest::GtkTestLoop();
    std::ifstream file(std::string(ZV_PLATFORM_FIXTURES) + "/Rgba.png", std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    CGtkDesktop desktop;
    const IconHandle icon = desktop.LoadIconPicture(png);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(desktop.LoadIconPicture(png), icon);
    auto* picture = reinterpret_cast<GdkPixbuf*>(icon);
    ASSERT_EQ(gdk_pixbuf_get_width(picture), 3);
    ASSERT_EQ(gdk_pixbuf_get_height(picture), 2);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(picture));
    const guchar* pixels = gdk_pixbuf_get_pixels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    // 0xFF123456 first in the top row, 0x7F00FF00 last in the bottom row.
    EXPECT_EQ(std::vector<guchar>(pixels, pixels + 4), (std::vector<guchar>{0x12, 0x34, 0x56, 0xFF}));
    EXPECT_EQ(std::vector<guchar>(pixels + stride + 8, pixels + stride + 12),
              (std::vector<guchar>{0x00, 0xFF, 0x00, 0x7F}));
    const std::vector<unsigned char> notPng(png.begin() + 1, png.end());
    EXPECT_EQ(desktop.LoadIconPicture(notPng), nullptr);
    EXPECT_EQ(desktop.LoadCursorPicture(notPng), nullptr);
    EXPECT_NE(desktop.LoadCursorPicture(png), nullptr);
}

} // namespace
