// The operating-system window over the GTK back end on a real display: it
// reports its size once shown, paints what the renderer drew, takes
// pointer, wheel and key input injected through XTEST (xdotool), resizes, and
// closes into an exit request. A window manager (openbox) gives the window its
// focus, as on a desktop.

#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Support/TestApplication.h"
#include "Support/TestHelpers.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Notification/NotificationClient.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using ZVTest::PumpUntil;
using ZVTest::RunCommand;

using ZVTest::Narrow;

std::string KeyText(const ZV::KeyCode& key)
{
    return "key " + Narrow(key.ToString());
}

constexpr std::uint32_t kLeftColour = 0xFFC03020;
constexpr std::uint32_t kRightColour = 0xFF2040D0;

// Fills its left half and its right half with two colours and records its input.
class PaintedControl final : public LControl
{
public:
    PaintedControl() : LControl(nullptr, u"painted") {}

    ZVRESULT DrawContent(const RCPtr<LRenderer>& renderer) override
    {
        ++Paints;
        const auto width = static_cast<std::int32_t>(GetRect().width);
        const auto height = static_cast<std::int32_t>(GetRect().height);
        renderer->FillRect({0, 0, width / 2, height}, Color().SetARGB(kLeftColour), true);
        renderer->FillRect({width / 2, 0, width - width / 2, height}, Color().SetARGB(kRightColour), true);
        return S_OK;
    }
    // The whole control is its own hit area: it has no looks to hit-test.
    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point, bool,
                                   PointT<std::int32_t>& hitPoint, std::int32_t&) override
    {
        found = RCPtr<LControl>(this);
        hitPoint = point;
        return found;
    }
    std::int32_t OnLayoutRequest() override
    {
        const SizeT<double> size = GetRootWindow()->GetClientSize();
        SetRectangle({0, 0, size.width, size.height});
        Log.push_back("layout " + std::to_string(static_cast<int>(size.width)));
        return S_OK;
    }
    // A press captures the pointer, as controls do, so that its release comes back here.
    void OnMouseDown(const RCPtr<LMouseButtonParam>& p) override
    {
        GetRootWindow()->SetCaptureControl(RCPtr<LControl>(this));
        Log.push_back("down " + std::to_string(p->GetButton()) + " " + std::to_string(p->GetPoint().x) + "," +
                      std::to_string(p->GetPoint().y) + " d" + std::to_string(p->GetDoubleClick()));
    }
    void OnMouseUp(const RCPtr<LMouseButtonParam>& p) override
    {
        GetRootWindow()->ReleaseCaptureControl();
        Log.push_back("up " + std::to_string(p->GetButton()));
    }
    std::int32_t OnMouseWheel(const RCPtr<LMouseWheelParam>& p) override
    {
        Log.push_back("wheel " + std::to_string(p->GetDirection()));
        return 0;
    }
    void OnKey(const RCPtr<LKeyParam>& p) override { Log.push_back("key " + Narrow(p->GetKey().ToString())); }
    std::int32_t SetFocus(bool) override
    {
        GetRootWindow()->SetFocusedControl(RCPtr<LControl>(this));
        return S_OK;
    }

    std::vector<std::string> Log;
    int Paints = 0;
};

RCPtr<LRenderer> MakePictureRenderer()
{
    RCPtr<LRenderer> renderer;
    return LRenderer::Create(renderer, 1, {0, 0, 320, 200}, nullptr);
}

class GtkWindowTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ZVTest::OpenDisplayWithWindowManager()) << "these tests need a display";
    }

    GtkWindowTest()
    {
        mApplication->SetRenderer(mRenderer);
        mWindow = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Title = "Window test";
        style.ClientRect = {60, 80, 320, 200};
        EXPECT_TRUE(mWindow->Create(style));
        mWindow->AttachRenderer(mRenderer);
        mWindow->GetRootWindow()->AttachRootControl(mControl);
        mControl->SetRectangle({0, 0, 320, 200});
        mWindow->ShowWindow(true);
        mWindow->SetFocus();
        // Input aims at the window only once the window manager framed, placed and focused it and it
        // painted: a pointer aimed at a window that is framed meanwhile lands elsewhere.
        EXPECT_TRUE(
            PumpUntil([&] { return mWindow->IsActive() && ZVTest::IsFramed(Native().GetGdkWindow()); }));
        mWindow->GetRootWindow()->RedrawAll();
        EXPECT_TRUE(PumpUntil([&] { return mControl->Paints > 0; }));
        mControl->Log.clear();
    }
    ~GtkWindowTest() override
    {
        delete mWindow;
        ZVTest::PumpPending();
    }

    Platform::CGtkNativeWindow& Native()
    {
        return static_cast<Platform::CGtkNativeWindow&>(mWindow->GetNative());
    }
    // Injects input through XTEST at a client point and waits until the control logs entries.
    bool Inject(const std::string& xdotoolArguments, std::size_t entries)
    {
        EXPECT_EQ(RunCommand("xdotool " + xdotoolArguments), 0);
        return PumpUntil([&] { return mControl->Log.size() >= entries; });
    }
    std::string ClickAt(int x, int y, int button)
    {
        const PointT<std::int32_t> origin = Native().GetClientOrigin();
        return "mousemove " + std::to_string(origin.x + x) + " " + std::to_string(origin.y + y) + " click " +
               std::to_string(button);
    }

    Platform::CGtkWindowSystem mSystem;
    Platform::CWindowSystemScope mScope{mSystem};
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    RCPtr<LRenderer> mRenderer = MakePictureRenderer();
    RCPtr<PaintedControl> mControl = MakeRC<PaintedControl>();
    OSWindow* mWindow = nullptr;
};

std::uint32_t PixelAt(GdkPixbuf* picture, int x, int y)
{
    const guchar* pixel = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) +
                          x * gdk_pixbuf_get_n_channels(picture);
    return 0xFF000000u | static_cast<std::uint32_t>(pixel[0]) << 16 |
           static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
}

TEST_F(GtkWindowTest, TheScreenShowsWhatTheRendererDrew)
{
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(Native().GetGdkWindow(), 0, 0, 320, 200);
    ASSERT_TRUE(shot);
    for (const auto& [x, y] : {std::pair{0, 0}, {159, 199}, {80, 100}})
        EXPECT_EQ(PixelAt(shot, x, y), kLeftColour) << x << "," << y;
    for (const auto& [x, y] : {std::pair{160, 0}, {319, 199}, {240, 100}})
        EXPECT_EQ(PixelAt(shot, x, y), kRightColour) << x << "," << y;
    g_object_unref(shot);
}

// The renderer draws into an image the window made (one the X server shares);
// a new one is transparent, at the size asked for.
TEST_F(GtkWindowTest, APresentableImageIsANewTransparentImageOfTheSize)
{
    const std::unique_ptr<CDrawingImage> image = Native().CreatePresentableImage(30, 20);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 30);
    EXPECT_EQ(image->GetHeight(), 20);
    EXPECT_FALSE(image->IsOpaque());
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 19}})
        EXPECT_EQ(image->GetPixel(x, y), 0u) << x << "," << y;
}

TEST_F(GtkWindowTest, PointerWheelAndKeysReachTheControl)
{
    ASSERT_TRUE(Inject(ClickAt(30, 40, 1), 2));
    EXPECT_THAT(mControl->Log, testing::ElementsAre("down 1 30,40 d0", "up 1"));
    mControl->Log.clear();
    ASSERT_TRUE(Inject(ClickAt(200, 50, 4), 1));
    EXPECT_EQ(mControl->Log.front(), "wheel 1");
    mControl->Log.clear();
    ASSERT_TRUE(Inject("key a", 3));
    EXPECT_THAT(mControl->Log, testing::ElementsAre(KeyText(ZV::KeyCode(0x41u, true, false, 0)),
                                                    KeyText(ZV::KeyCode(u'a', 0)),
                                                    KeyText(ZV::KeyCode(0x41u, false, true, 0))));
}

TEST_F(GtkWindowTest, ADoubleClickIsCountedByOurOwnRule)
{
    ASSERT_TRUE(Inject(ClickAt(30, 40, 1) + " click 1", 4));
    EXPECT_THAT(mControl->Log, testing::ElementsAre("down 1 30,40 d0", "up 1", "down 1 30,40 d1", "up 1"));
}

TEST_F(GtkWindowTest, ResizingLaysTheControlOutAndRepaintsEverything)
{
    const int paints = mControl->Paints;
    mWindow->SetClientRect(60, 80, 400, 240);
    ASSERT_TRUE(PumpUntil([&] { return mControl->GetRect().width == 400 && mControl->Paints > paints; }));
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(Native().GetGdkWindow(), 0, 0, 400, 240);
    ASSERT_TRUE(shot);
    EXPECT_EQ(PixelAt(shot, 199, 239), kLeftColour);
    EXPECT_EQ(PixelAt(shot, 200, 0), kRightColour);
    g_object_unref(shot);
}

// Records the display changes and the sizes that reach a window's events; takes no other message.
class ScreenAndSizeRecorder final : public Platform::INativeWindowEvents
{
public:
    void OnPaint(const RectT<std::int32_t>&) override {}
    void OnPointerMove(const PointT<std::int32_t>&, std::uint32_t) override {}
    void OnButton(Platform::ButtonAction, std::int32_t, const PointT<std::int32_t>&, std::uint32_t) override
    {
    }
    void OnFrameButton() override {}
    void OnWheel(bool, std::int32_t, const PointT<std::int32_t>&, std::uint32_t) override {}
    void OnKey(bool, std::uint32_t, bool, bool, std::uint32_t) override {}
    void OnCharacter(char16_t, std::uint32_t) override {}
    void OnFocusIn() override {}
    void OnFocusOut() override {}
    void OnSize(Platform::SizeKind kind, std::int32_t width, std::int32_t height) override
    {
        const char* name = kind == Platform::SizeKind::Restored    ? "restored "
                           : kind == Platform::SizeKind::Maximized ? "maximized "
                                                                   : "minimized ";
        Sizes.push_back(name + std::to_string(width) + "x" + std::to_string(height));
    }
    void OnMove() override {}
    void OnCloseRequest() override {}
    void OnCaptureLost() override {}
    void OnDisplayChange() override { ++Changes; }

    int Changes = 0;
    std::vector<std::string> Sizes;
};

// The screen's size changes (xrandr, as a person's display settings do) and changes back, and its
// monitors change: each change reaches the window as a display change.
TEST(GtkScreenChange, AChangeOfTheScreenReachesTheWindow)
{
    ASSERT_TRUE(ZVTest::OpenDisplayWithWindowManager()) << "this test needs a display";
    ScreenAndSizeRecorder counter;
    Platform::CGtkNativeWindow window(counter);
    ASSERT_TRUE(window.Create({}));
    // A smaller mode for the test display's only output; an earlier case may have added it.
    RunCommand("xrandr --newmode 1024x768_test 60 1024 1025 1026 1027 768 769 770 771 2>/dev/null");
    RunCommand("xrandr --addmode screen 1024x768_test 2>/dev/null");
    const auto reaches = [&](const std::function<bool()>& change)
    {
        ZVTest::PumpPending();
        const int changes = counter.Changes;
        return change() && PumpUntil([&] { return counter.Changes > changes; });
    };
    const auto setMode = [](const std::string& mode)
    { return [mode] { return RunCommand("xrandr --output screen --mode " + mode) == 0; }; };
    EXPECT_TRUE(reaches(setMode("1024x768_test")));
    EXPECT_TRUE(reaches(setMode("1280x1024")));
    EXPECT_TRUE(reaches(
        [&]
        {
            g_signal_emit_by_name(gdk_window_get_screen(window.GetGdkWindow()), "monitors-changed");
            return true;
        }));
    // A destroyed window hears no more of the screen.
    window.Destroy();
    const int changes = counter.Changes;
    g_signal_emit_by_name(gdk_screen_get_default(), "monitors-changed");
    EXPECT_EQ(counter.Changes, changes);
}

// A window reports its size once it is on the screen, as on a desktop's first showing, also when no window
// manager handles it (as none does without one) and so no configure event ever tells it; shown again, it
// reports nothing new.
TEST(GtkFirstShow, AWindowNoWindowManagerHandlesReportsItsSizeOnceShown)
{
    ASSERT_TRUE(ZVTest::OpenDisplayWithWindowManager()) << "this test needs a display";
    ScreenAndSizeRecorder events;
    Platform::CGtkNativeWindow window(events);
    Platform::NativeWindowStyle style;
    style.ClientRect = {40, 50, 150, 90};
    ASSERT_TRUE(window.Create(style));
    GdkWindow* toplevel = window.GetGdkWindow();
    gdk_window_set_override_redirect(toplevel, TRUE);
    const auto mapped = [&] { return (gdk_window_get_state(toplevel) & GDK_WINDOW_STATE_WITHDRAWN) == 0; };
    window.Show(true);
    EXPECT_TRUE(PumpUntil([&] { return !events.Sizes.empty(); }));
    window.Show(false);
    ASSERT_TRUE(PumpUntil([&] { return !mapped(); }));
    window.Show(true);
    ASSERT_TRUE(PumpUntil(mapped));
    EXPECT_THAT(events.Sizes, testing::ElementsAre("restored 150x90"));
}

// The display change repaints the whole window.
TEST_F(GtkWindowTest, ADisplayChangeRepaintsTheWindow)
{
    ZVTest::PumpAllSent();
    const int paints = mControl->Paints;
    mWindow->OnDisplayChange();
    EXPECT_TRUE(PumpUntil([&] { return mControl->Paints > paints; }));
}

// The window manager puts the frame's corner where the program asked for the window.
TEST_F(GtkWindowTest, TheFrameIsWhereTheWindowWasMade)
{
    const RectT<std::int32_t> frame = Native().GetFrameRect();
    EXPECT_EQ((PointT<std::int32_t>{frame.x, frame.y}), (PointT<std::int32_t>{60, 80}));
}

// Another window given the placement of one that the window manager framed,
// before it is shown, gets the same frame and client size; a fixed-size window
// (framed without a resize handle) keeps its client size whatever frame size
// the placement names. Where the frame goes is the end-to-end test's.
TEST_F(GtkWindowTest, APlacementRoundTripsThroughTheWindowManagersFrame)
{
    const Platform::WindowPlacement saved = Native().GetPlacement();
    const RectT<std::int32_t> client = Native().GetClientRect();
    ASSERT_EQ(client, (RectT<std::int32_t>{0, 0, 320, 200}));
    ASSERT_GT(saved.NormalRect.height, client.height) << "no frame around the window";
    for (const bool resizable : {true, false})
    {
        Platform::WindowPlacement placement = saved;
        if (!resizable)
            placement.NormalRect.height += 100;
        OSWindow* next = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Title = "Placement test";
        style.ClientRect = {500, 400, 320, 200};
        style.Resizable = resizable;
        ASSERT_TRUE(next->Create(style));
        Platform::INativeWindow& native = next->GetNative();
        native.SetPlacement(placement);
        next->ShowWindow(true);
        next->SetFocus();
        GdkWindow* toplevel = static_cast<Platform::CGtkNativeWindow&>(native).GetGdkWindow();
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                const RectT<std::int32_t> frame = native.GetPlacement().NormalRect;
                return next->IsActive() && ZVTest::IsFramed(toplevel) && native.GetClientRect() == client &&
                       (!resizable ||
                        (frame.width == saved.NormalRect.width && frame.height == saved.NormalRect.height));
            }))
            << "resizable " << resizable << ", saved " << saved.NormalRect.x << "," << saved.NormalRect.y << " "
            << saved.NormalRect.width << "x" << saved.NormalRect.height << ": frame " << native.GetPlacement().NormalRect.x << ","
            << native.GetPlacement().NormalRect.y << " " << native.GetPlacement().NormalRect.width << "x"
            << native.GetPlacement().NormalRect.height << ", on screen " << native.GetFrameRect().x << ","
            << native.GetFrameRect().y << ", client " << native.GetClientRect().width << "x"
            << native.GetClientRect().height;
        delete next;
        ZVTest::PumpPending();
    }
}

// A window that is not shown is where it was last asked to be, and the display puts it there (the
// window manager handles the move, later); shown, its frame is there; hidden, it stays where it was.
TEST_F(GtkWindowTest, AWindowNotShownIsWhereItWasLastMoved)
{
    OSWindow* next = new OSWindow;
    Platform::NativeWindowStyle style;
    style.Title = "Position test";
    style.ClientRect = {500, 400, 320, 200};
    ASSERT_TRUE(next->Create(style));
    Platform::INativeWindow& native = next->GetNative();
    GdkWindow* toplevel = static_cast<Platform::CGtkNativeWindow&>(native).GetGdkWindow();
    const auto expectPosition = [&](std::int32_t x, std::int32_t y)
    {
        const RectT<std::int32_t> frame = native.GetFrameRect();
        EXPECT_EQ((PointT<std::int32_t>{frame.x, frame.y}), (PointT<std::int32_t>{x, y}));
        EXPECT_EQ(frame.width, 320);
        EXPECT_EQ(frame.height, 200);
        PointT<std::int32_t> onDisplay;
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                gdk_window_get_origin(toplevel, &onDisplay.x, &onDisplay.y);
                return onDisplay == PointT<std::int32_t>{x, y};
            }))
            << onDisplay.x << "," << onDisplay.y;
    };
    expectPosition(500, 400);
    native.SetClientRect({60, 70, 320, 200});
    expectPosition(60, 70);
    native.SetPlacement({0, Platform::WindowPlacement::kShowNormal, {-1, -1}, {-1, -1}, {90, 80, 320, 200}});
    expectPosition(90, 80);

    // Shown, the window manager puts the frame's corner there, as the program asked.
    next->ShowWindow(true);
    ASSERT_TRUE(PumpUntil([&] { return ZVTest::IsFramed(toplevel); }));
    const RectT<std::int32_t> shown = native.GetFrameRect();
    EXPECT_EQ((PointT<std::int32_t>{shown.x, shown.y}), (PointT<std::int32_t>{90, 80}));
    next->ShowWindow(false);
    const RectT<std::int32_t> hidden = native.GetFrameRect();
    EXPECT_EQ((PointT<std::int32_t>{hidden.x, hidden.y}), (PointT<std::int32_t>{shown.x, shown.y}));
    delete next;
    ZVTest::PumpPending();
}

// As past a GTK window: no pointer or key input reaches a disabled window (a request to close it still
// does), and nothing reaches it while a GTK dialog holds the modal grab.
TEST_F(GtkWindowTest, InputStopsWhileTheWindowIsDisabledOrADialogHoldsTheModalGrab)
{
    const RCPtr<ZVTest::CNotificationCounter> counter = MakeRC<ZVTest::CNotificationCounter>();
    counter->RegisterHandler(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()),
                             u"NID_APP_EXIT_REQ", 0);
    // Everything sent so far is handled: the display has it all, and the loop handled what it read.
    const auto handleAll = [&]
    {
        ZVTest::PumpAllSent();
        mApplication->ProcessIdle(true);
    };
    Native().SetEnabled(false);
    ASSERT_EQ(RunCommand("xdotool " + ClickAt(30, 40, 1) + " key a"), 0);
    ZVTest::AskToClose(Native().GetGdkWindow());
    handleAll();
    Native().SetEnabled(true);
    GtkWidget* dialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize(dialog);
    gtk_grab_add(dialog);
    ASSERT_EQ(RunCommand("xdotool " + ClickAt(50, 60, 1) + " key b"), 0);
    ZVTest::AskToClose(Native().GetGdkWindow());
    handleAll();
    gtk_grab_remove(dialog);
    gtk_widget_destroy(dialog);

    ASSERT_TRUE(Inject(ClickAt(70, 80, 1), 2));
    EXPECT_THAT(mControl->Log, testing::ElementsAre("down 1 70,80 d0", "up 1"));
    EXPECT_EQ(counter->Count, 1);
    counter->UnregisterNotification(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()),
                                    nullptr);
}

TEST_F(GtkWindowTest, ClosingTheMainWindowBecomesAnExitRequest)
{
    const RCPtr<ZVTest::CNotificationCounter> counter = MakeRC<ZVTest::CNotificationCounter>();
    counter->RegisterHandler(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()),
                             u"NID_APP_EXIT_REQ", 0);
    ZVTest::AskToClose(Native().GetGdkWindow());
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            mApplication->ProcessIdle(true);
            return counter->Count == 1;
        }));
    EXPECT_TRUE(Native().IsVisible());
    counter->UnregisterNotification(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()),
                                    nullptr);
}

} // namespace
