// GTK's clipboard on a real display (label "display"), alone and under the
// clipboard service.

#include "ZVFramework/Platform/Gtk/GtkClipboard.h"
#include "Tests/Platform/Gtk/GtkTestLoop.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace
{

using namespace ZV;

bool DisplayOpened()
{
    ZVTest::GtkTestLoop();
    return gdk_display_get_default() != nullptr;
}

// What another program does: it takes the clipboard with text of its own.
void CopyElsewhere(const char* text)
{
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text, -1);
}

class GtkClipboard : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(DisplayOpened()) << "these tests need a display"; }
};

TEST_F(GtkClipboard, TextWrittenHereIsReadBackAsUtf16)
{
    Platform::CGtkClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.Empty());
    ASSERT_TRUE(clipboard.WriteText(u"Gr\u00FC\u00DFe \u266B"));
    clipboard.Close();

    ASSERT_TRUE(clipboard.HasText());
    ASSERT_TRUE(clipboard.Open());
    EXPECT_EQ(clipboard.ReadText(), std::u16string(u"Gr\u00FC\u00DFe \u266B"));
    clipboard.Close();
    EXPECT_FALSE(clipboard.HoldsOwnPrivateContent());
}

TEST_F(GtkClipboard, PrivateContentCountsOnlyUntilAnotherOwnerTakesTheClipboard)
{
    Platform::CGtkClipboard clipboard;
    int lost = 0;
    clipboard.SetOwnershipLostHandler([&] { ++lost; });
    ASSERT_TRUE(clipboard.Open());
    ASSERT_TRUE(clipboard.WritePrivate());
    clipboard.Close();
    const std::uint32_t sequence = clipboard.GetSequenceNumber();
    EXPECT_TRUE(clipboard.HoldsOwnPrivateContent());
    EXPECT_FALSE(clipboard.HasText());

    CopyElsewhere("theirs");
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(clipboard.HoldsOwnPrivateContent());
    EXPECT_NE(clipboard.GetSequenceNumber(), sequence);
    ASSERT_TRUE(clipboard.Open());
    EXPECT_EQ(clipboard.ReadText(), std::u16string(u"theirs"));
    clipboard.Close();
}

// A text box as far as the clipboard sees it: copy puts its text, paste takes the clipboard's.
class EditBox final : public LControl
{
public:
    EditBox() : LControl(nullptr, String(u"box")) {}
    bool IsEditTarget() override { return true; }
    bool CanPerformEdit(std::int32_t) override { return true; }
    ZVRESULT PerformEdit(std::int32_t operation) override
    {
        LClipboard& clipboard = *Clipboard;
        if (operation == EditCopy)
            return clipboard.SetText(ConstRCPtr<LRefCountedObject>(LClipboard::Text::Create(Content).Get()));
        if (const auto* text = dynamic_cast<const LClipboard::Text*>(clipboard.GetText().Get()))
            Content = *text;
        return 0;
    }
    String Content;
    RCPtr<LClipboard> Clipboard;
};

class ActiveWindow final : public LRootWindow
{
public:
    bool IsActive() const override { return true; }
};

TEST_F(GtkClipboard, CopyAndPasteRequestsMoveTextThroughTheSystemClipboard)
{
    Platform::CGtkClipboard system;
    const Platform::CShellServicesScope services({nullptr, nullptr, nullptr, nullptr, &system});
    const RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    const RCPtr<ActiveWindow> window = MakeRC<ActiveWindow>();
    application->AddRootWindow(window);
    const RCPtr<LClipboard> clipboard = LClipboard::Create();
    ASSERT_EQ(clipboard->Initialize(), 0);
    const RCPtr<EditBox> box = MakeRC<EditBox>();
    box->Clipboard = clipboard;
    window->SetFocusedControl(box);

    box->Content = u"copied";
    PostNotification(GetApplicationNotificationCenter(), u"NID_EDIT_COPY_REQ", nullptr);
    application->ProcessIdle(false);
    const std::unique_ptr<gchar, decltype(&g_free)> seen(
        gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)), &g_free);
    ASSERT_TRUE(seen);
    EXPECT_STREQ(seen.get(), "copied");

    CopyElsewhere("pasted");
    PostNotification(GetApplicationNotificationCenter(), u"NID_EDIT_PASTE_REQ", nullptr);
    application->ProcessIdle(false);
    EXPECT_EQ(box->Content.ToNarrow().GetString(), std::string("pasted"));
}

} // namespace
