// The platform application's modal windows and message boxes over the GTK
// back end on a real display: a modal window opens at its control's place in
// its owner, modal above it, and ends with the loop's result; a message box belongs
// to the active window and shows the buttons of its type; message boxes and
// the file chooser are modal above their window alone and carry its icon.

#include "ZVFramework/Application/ApplicationBase.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlCreators.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkFileChooser.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include "Platform/GtkWindow/GtkWindowTestSupport.h"

#include <gtest/gtest.h>
// After GoogleTest, whose templates Xlib's macros (None, Bool) would break.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>


#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

class LDisplayApplication final : public LApplicationBase
{
public:
    explicit LDisplayApplication(const RCPtr<LControlFactory>& factory) : LApplicationBase(factory, nullptr, u"test")
    {
    }
    String GetCompanyName() override { return u"Havrel"; }
    String GetProductName() override { return u"Veltra Editor"; }
    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
};

using ZVTest::PumpUntil;

std::string Place(const char* name, int x, int y, int width, int height)
{
    return std::string("<SubControl Name=\"") + name + "\" Class=\"Test.Plain\" XPositionAbs=\"" + std::to_string(x) +
           "\" YPositionAbs=\"" + std::to_string(y) + "\" XSizeAbs=\"" + std::to_string(width) + "\" YSizeAbs=\"" +
           std::to_string(height) + "\"><Skin Name=\"" + name + "\"/></SubControl>";
}

Platform::CGtkMessageLoop& Loop()
{
    return ZVTest::GtkTestLoop();
}

// A window's 32-bit property as the server holds it now, whatever its length; empty when it has none.
// Atoms come as GDK's atoms.
std::vector<unsigned long> LongProperty(GdkWindow* window, const char* name, const char* type)
{
    GdkAtom actual = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    std::vector<unsigned long> values;
    if (gdk_property_get(window, gdk_atom_intern(name, FALSE), gdk_atom_intern(type, FALSE), 0, G_MAXLONG,
                         FALSE, &actual, &format, &length, &data) &&
        data && format == 32)
    {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + static_cast<std::size_t>(length) / sizeof(unsigned long));
    }
    g_free(data);
    return values;
}

// The names of the window manager's states of the window (_NET_WM_STATE).
std::set<std::string> WindowStates(GdkWindow* window)
{
    std::set<std::string> names;
    for (const unsigned long atom : LongProperty(window, "_NET_WM_STATE", "ATOM"))
    {
        gchar* name = gdk_atom_name(reinterpret_cast<GdkAtom>(atom));
        names.insert(name ? name : "");
        g_free(name);
    }
    return names;
}

// A PNG picture of 24 by 24 pixels, made once.
std::span<const unsigned char> IconPicture()
{
    static const std::vector<unsigned char> bytes = []
    {
        GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 24, 24);
        gdk_pixbuf_fill(picture, 0x3399ccff);
        gchar* data = nullptr;
        gsize size = 0;
        gdk_pixbuf_save_to_buffer(picture, &data, &size, "png", nullptr, nullptr);
        g_object_unref(picture);
        std::vector<unsigned char> png(data, data + size);
        g_free(data);
        return png;
    }();
    return bytes;
}

// What the window manager reads of a dialog.
struct SDialogLook
{
    unsigned long TransientFor = 0;
    std::set<std::string> States;
    std::vector<unsigned long> Icon;
};

class GtkSecondaryWindow : public testing::Test
{
protected:
    static void SetUpTestSuite() { ZVTest::OpenDisplayWithWindowManager(); }

    GtkSecondaryWindow()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Plain"), &CreateControlInstance<LControl>);
        const std::string skin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application "
                                 "Name=\"Kestrane\"><Skins><Skin Name=\"Skin1\">" +
                                 Place("mainControl", 200, 150, 400, 300) + Place("dialog", 30, 20, 160, 90) +
                                 Place("farDialog", 1200, 950, 160, 90) +
                                 "</Skin></Skins></Application></Zavora_Skin_Definitions>";
        EXPECT_EQ(mFactory->ParseXml(skin.data(), static_cast<std::uint32_t>(skin.size())), S_OK);
        EXPECT_EQ(mApplication->CreateMainWindow(1), S_OK);
        mMain = dynamic_cast<OSWindow*>(Root(0)->GetWindowServices());
        Root(0)->SetRootControl(u"mainControl");
        mMain->ShowWindow(true);
        mMain->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return mMain->IsActive() && ZVTest::IsFramed(Toplevel(*mMain)); }));
    }
    ~GtkSecondaryWindow() override
    {
        mMain->DestroyWindow();
        delete mMain;
        ZVTest::PumpPending();
    }

    RCPtr<LRootWindow> Root(std::uint32_t index) const { return *mApplication->GetRootWindows().GetAtConst(index); }
    GdkWindow* Toplevel(OSWindow& window)
    {
        return static_cast<Platform::CGtkNativeWindow&>(window.GetNative()).GetGdkWindow();
    }
    RCPtr<LControl> MakeControl(const char16_t* name)
    {
        RCPtr<LControl> control;
        mApplication->CreateControl(control, name);
        EXPECT_NE(control, nullptr);
        return control;
    }
    // Runs the control modally; once the window manager has framed its window, it is active and settled,
    // look reads it and the loop ends with 3. Once the watchdog time passed, look reads it as it is and
    // the loop ends with -99.
    std::int32_t RunModalAndLook(const RCPtr<LControl>& control, const std::function<void(OSWindow&)>& look,
                                 const std::function<bool(OSWindow&)>& settled = [](OSWindow&) { return true; })
    {
        const ZVTest::CDeadline deadline;
        const std::uint32_t timer = Loop().AddTimer(
            50,
            [&]
            {
                if (mApplication->GetRootWindows().GetCount() != 2)
                    return;
                auto* window = dynamic_cast<OSWindow*>(Root(1)->GetWindowServices());
                if (!window)
                    return;
                const bool ready = ZVTest::IsFramed(Toplevel(*window)) && window->IsActive() && settled(*window);
                if (ready || deadline.Passed())
                {
                    look(*window);
                    Root(1)->EndModal(ready ? 3 : -99);
                }
            });
        const std::int32_t result = mApplication->RunModal(control, true);
        Loop().Remove(timer);
        return result;
    }

    // Runs a GTK dialog; once the window manager has framed it and it is active (or the watchdog time
    // passed), reads how the window manager sees it and cancels it.
    static SDialogLook LookAtDialog(const std::function<void()>& run)
    {
        SDialogLook look;
        const ZVTest::CDeadline deadline;
        const std::uint32_t timer = Loop().AddTimer(
            50,
            [&]
            {
                GList* windows = gtk_window_list_toplevels();
                for (GList* item = windows; item; item = item->next)
                {
                    if (!GTK_IS_DIALOG(item->data) || !gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                        continue;
                    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(item->data));
                    const bool settled =
                        ZVTest::IsFramed(window) && gtk_window_is_active(GTK_WINDOW(item->data));
                    if (settled || deadline.Passed())
                    {
                        look = {ZVTest::TransientFor(window), WindowStates(window),
                                LongProperty(window, "_NET_WM_ICON", "CARDINAL")};
                        gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
                    }
                }
                g_list_free(windows);
            });
        run();
        Loop().Remove(timer);
        return look;
    }

    Platform::CGtkMessageBoxService mBoxes;
    Platform::CGtkDesktop mDesktop;
    Platform::CSystemClock mClock;
    Platform::CShellServicesScope mServices{{&Loop(), &mBoxes, &mDesktop, &mClock}};
    Platform::CGtkWindowSystem mSystem;
    Platform::CWindowSystemScope mSystemScope{mSystem};
    RCPtr<LControlFactory> mFactory = MakeRC<LControlFactory>(String(u"Kestrane"));
    RCPtr<LDisplayApplication> mApplication = MakeRC<LDisplayApplication>(mFactory);
    OSWindow* mMain = nullptr;
};

TEST_F(GtkSecondaryWindow, AModalWindowOpensAtItsControlsPlaceModalAboveItsOwnerAndEndsWithTheResult)
{
    const PointT<std::int32_t> ownerOrigin = mMain->GetNative().GetClientOrigin();
    PointT<std::int32_t> origin;
    RectT<std::int32_t> client;
    unsigned long parent = 0;
    std::set<std::string> states;
    bool ownerEnabled = true;
    const PointT<std::int32_t> expected{ownerOrigin.x + 30, ownerOrigin.y + 20};
    const std::int32_t result = RunModalAndLook(
        MakeControl(u"dialog"),
        [&](OSWindow& window)
        {
            origin = window.GetNative().GetClientOrigin();
            client = window.GetNative().GetClientRect();
            parent = ZVTest::TransientFor(Toplevel(window));
            states = WindowStates(Toplevel(window));
            ownerEnabled = mMain->GetNative().IsEnabled();
        },
        [&](OSWindow& window) { return window.GetNative().GetClientOrigin() == expected; });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(origin, expected);
    EXPECT_EQ(client, (RectT<std::int32_t>{0, 0, 160, 90}));
    EXPECT_EQ(parent, gdk_x11_window_get_xid(Toplevel(*mMain)));
    // Modal for its owner as GTK's boxes are: the window manager gives the owner's keys to it.
    EXPECT_EQ(states.count("_NET_WM_STATE_MODAL"), 1u);
    EXPECT_EQ(states.count("_NET_WM_STATE_ABOVE"), 0u);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(mMain->GetNative().IsEnabled());
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 1u);
}

TEST_F(GtkSecondaryWindow, AWindowThatWouldLeaveTheWorkAreaStaysOnIt)
{
    const RectT<std::int32_t> area = mApplication->GetWorkArea();
    RectT<std::int32_t> frame;
    EXPECT_EQ(RunModalAndLook(MakeControl(u"farDialog"), [&](OSWindow& window)
                              { frame = window.GetNative().GetFrameRect(); }),
              3);
    EXPECT_GE(frame.x, area.x);
    EXPECT_GE(frame.y, area.y);
    EXPECT_LE(frame.x + frame.width, area.x + area.width);
    EXPECT_LE(frame.y + frame.height, area.y + area.height);
}

TEST_F(GtkSecondaryWindow, AMessageBoxBelongsToTheActiveWindowAndOnlyItsButtonsEndIt)
{
    unsigned long parent = 0;
    std::string labels;
    bool closedByWindow = false;
    // In the box's nested loop: try to close it as the window manager would, then press Retry.
    const auto press = [&]
    {
        for (GList* item = gtk_window_list_toplevels(); item; item = item->next)
        {
            if (!GTK_IS_MESSAGE_DIALOG(item->data))
                continue;
            GtkDialog* box = GTK_DIALOG(item->data);
            parent = ZVTest::TransientFor(gtk_widget_get_window(GTK_WIDGET(box)));
            for (const std::int32_t result : {Platform::MessageBoxResultAbort, Platform::MessageBoxResultRetry,
                                              Platform::MessageBoxResultIgnore})
                if (GtkWidget* button = gtk_dialog_get_widget_for_response(box, result))
                    labels += std::string(gtk_button_get_label(GTK_BUTTON(button))) + " ";
            gtk_window_close(GTK_WINDOW(box));
            Loop().Post(
                [&closedByWindow, box]
                {
                    closedByWindow = !gtk_widget_get_visible(GTK_WIDGET(box));
                    gtk_button_clicked(GTK_BUTTON(gtk_dialog_get_widget_for_response(box, Platform::MessageBoxResultRetry)));
                });
        }
    };
    Loop().Post(press);
    // Whatever happens, the box ends within the watchdog time.
    const std::uint32_t watchdog = Loop().AddTimer(static_cast<std::uint32_t>(ZVTest::kDisplayWatchdog.count()),
                                                   []
                                                   {
                                                       for (GList* item = gtk_window_list_toplevels(); item; item = item->next)
                                                           if (GTK_IS_MESSAGE_DIALOG(item->data))
                                                               gtk_dialog_response(GTK_DIALOG(item->data), 99);
                                                   });
    const std::int32_t result =
        mApplication->ShowMessageBox(u"Device busy", u"Veltra", Platform::MessageBoxAbortRetryIgnore | Platform::MessageBoxIconWarning);
    Loop().Remove(watchdog);
    EXPECT_EQ(result, Platform::MessageBoxResultRetry);
    EXPECT_EQ(parent, gdk_x11_window_get_xid(Toplevel(*mMain)));
    EXPECT_EQ(labels, "_Abort _Retry _Ignore ");
    EXPECT_FALSE(closedByWindow);
}

// Owned by their window as GTK's dialogs are by a GTK window: modal and transient for it (so kept
// above it, but not above other programs' windows) and showing its icon.
TEST_F(GtkSecondaryWindow, MessageBoxesAndTheFileChooserAreModalAboveTheirWindowOnlyWithItsIcon)
{
    mMain->GetNative().SetIcon(mDesktop.LoadIconPicture(IconPicture()));
    const std::vector<unsigned long> icon = LongProperty(Toplevel(*mMain), "_NET_WM_ICON", "CARDINAL");
    ASSERT_EQ(icon.size(), 2u + 24 * 24) << "the main window shows no icon of its own";
    const unsigned long owner = gdk_x11_window_get_xid(Toplevel(*mMain));
    struct Case
    {
        const char* Name;
        std::function<void()> Run;
    };
    Platform::FileChooserRequest request;
    request.Owner = mMain->GetNativeWindow();
    const Case cases[] = {
        {"message box",
         [&] { mApplication->ShowMessageBox(u"Program sent", u"Send", Platform::MessageBoxOk); }},
        {"file chooser", [&] { Platform::CGtkFileChooser().Run(request); }},
    };
    for (const Case& c : cases)
    {
        const SDialogLook look = LookAtDialog(c.Run);
        EXPECT_EQ(look.TransientFor, owner) << c.Name;
        EXPECT_EQ(look.States.count("_NET_WM_STATE_MODAL"), 1u) << c.Name;
        EXPECT_EQ(look.States.count("_NET_WM_STATE_ABOVE"), 0u) << c.Name;
        EXPECT_EQ(look.Icon, icon) << c.Name;
    }
}

} // namespace
