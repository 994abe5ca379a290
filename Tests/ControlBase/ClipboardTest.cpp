#include "ZVFramework/ControlBase/Clipboard.h"
#include "Tests/Support/HeadlessShell.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

// A text box as far as the clipboard sees it: it edits, and does what it was told it can.
class EditBox final : public LControl
{
public:
    EditBox(const RCPtr<LControl>& parent, const char16_t* name) : LControl(parent, String(name)) {}
    bool IsEditTarget() override { return true; }
    bool CanPerformEdit(std::int32_t operation) override { return Allowed.contains(operation); }
    ZVRESULT PerformEdit(std::int32_t operation) override
    {
        Performed.push_back(operation);
        return 0;
    }

    std::set<std::int32_t> Allowed{EditDelete, EditCut, EditCopy, EditPaste};
    std::vector<std::int32_t> Performed;
};

class ActiveWindow final : public LRootWindow
{
public:
    bool IsActive() const override { return true; }
};

class ClipboardTest : public testing::Test
{
protected:
    ClipboardTest()
    {
        application->AddRootWindow(window);
        EXPECT_EQ(clipboard->Initialize(), 0);
    }

    void Post(const char16_t* request)
    {
        PostNotification(GetApplicationNotificationCenter(), request, nullptr);
        application->ProcessIdle(false);
    }

    static std::string TextOf(const ConstRCPtr<LRefCountedObject>& content)
    {
        const auto* text = dynamic_cast<const LClipboard::Text*>(content.Get());
        return text ? text->ToNarrow().GetString() : std::string("(no text)");
    }

    Testing::CHeadlessShell shell;
    Testing::CFakeClipboard& system = shell.Clipboard;
    RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    RCPtr<ActiveWindow> window = MakeRC<ActiveWindow>();
    RCPtr<LClipboard> clipboard = LClipboard::Create();
};

TEST_F(ClipboardTest, EachRequestReachesTheEditTargetAboveTheFocusedControl)
{
    const auto box = MakeRC<EditBox>(nullptr, u"box");
    window->SetFocusedControl(MakeRC<LControl>(box, String(u"caret")));

    Post(u"NID_EDIT_CUT_REQ");
    Post(u"NID_EDIT_COPY_REQ");
    Post(u"NID_EDIT_PASTE_REQ");
    Post(u"NID_EDIT_DELETE_REQ");

    EXPECT_EQ(box->Performed, (std::vector<std::int32_t>{EditCut, EditCopy, EditPaste, EditDelete}));
}

TEST_F(ClipboardTest, ATargetThatCannotDoTheOperationNowIsLeftAlone)
{
    const auto box = MakeRC<EditBox>(nullptr, u"box");
    box->Allowed = {EditCopy};
    window->SetFocusedControl(box);

    Post(u"NID_EDIT_DELETE_REQ");
    EXPECT_TRUE(box->Performed.empty());
    EXPECT_FALSE(clipboard->CanPerformEdit(EditDelete));
    EXPECT_TRUE(clipboard->CanPerformEdit(EditCopy));
}

TEST_F(ClipboardTest, WithoutAnEditTargetOrAFocusedControlNothingHappens)
{
    const auto panel = MakeRC<LControl>(nullptr, String(u"panel"));
    window->SetFocusedControl(MakeRC<LControl>(panel, String(u"button")));
    Post(u"NID_EDIT_PASTE_REQ");
    EXPECT_FALSE(clipboard->CanPerformEdit(EditPaste));

    window->SetFocusedControl(nullptr);
    Post(u"NID_EDIT_PASTE_REQ");
    EXPECT_FALSE(clipboard->CanPerformEdit(EditPaste));
}

TEST_F(ClipboardTest, RepeatedReadsWithoutAChangeGiveTheSameObjectWithoutOpeningTheClipboard)
{
    system.CopyTextElsewhere(u"abc");
    const ConstRCPtr<LRefCountedObject> first = clipboard->GetText();
    const int opened = system.OpenCount;

    EXPECT_EQ(clipboard->GetText().Get(), first.Get());
    EXPECT_EQ(system.OpenCount, opened);
    EXPECT_EQ(TextOf(first), "abc");
}

TEST_F(ClipboardTest, WrittenTextIsReadBackAsTheSameObject)
{
    const ConstRCPtr<LRefCountedObject> text(
        LClipboard::Text::Create(String(u"Gr\u00FC\u00DFe \u266B")).Get());
    ASSERT_EQ(clipboard->SetText(text), 0);
    const int opened = system.OpenCount;

    EXPECT_EQ(clipboard->GetText().Get(), text.Get());
    EXPECT_EQ(system.OpenCount, opened);
    EXPECT_EQ(system.Utf16, u"Gr\u00FC\u00DFe \u266B");
    // Other programs read it as UTF-8, whole, with its terminating zero byte.
    EXPECT_EQ(system.Utf8, std::string("Gr\xC3\xBC\xC3\x9F"
                                       "e \xE2\x99\xAB",
                                       11) +
                               '\0');
}

TEST_F(ClipboardTest, AnotherProgramsCopyOrClearIsSeenAtTheNextRead)
{
    clipboard->SetText(ConstRCPtr<LRefCountedObject>(LClipboard::Text::Create(String(u"mine")).Get()));

    system.CopyTextElsewhere(u"theirs");
    EXPECT_EQ(TextOf(clipboard->GetText()), "theirs");

    system.ClearElsewhere();
    EXPECT_FALSE(clipboard->GetText());
}

TEST_F(ClipboardTest, OwnContentIsReadBackOnlyWhileThisProcessOwnsTheClipboard)
{
    const auto own = MakeRC<LRefCountedObject>();
    ASSERT_EQ(clipboard->SetText(ConstRCPtr<LRefCountedObject>(own.Get())), 0);
    system.Sequence += 5; // the clipboard changed in a way this service did not see
    EXPECT_EQ(clipboard->GetText().Get(), own.Get());

    // Another program's private data is no content of this process.
    system.PutPrivateElsewhere();
    EXPECT_FALSE(clipboard->GetText());
}

TEST_F(ClipboardTest, LosingTheClipboardForgetsTheStoredContent)
{
    const auto own = MakeRC<LRefCountedObject>();
    clipboard->SetText(ConstRCPtr<LRefCountedObject>(own.Get()));
    system.ClearElsewhere();
    system.Sequence = 0; // even a counter that came round again does not bring it back
    EXPECT_FALSE(clipboard->GetText());
}

TEST_F(ClipboardTest, ReplacingItsOwnContentDoesNotForgetTheNewOne)
{
    clipboard->SetText(ConstRCPtr<LRefCountedObject>(MakeRC<LRefCountedObject>().Get()));
    const ConstRCPtr<LRefCountedObject> text(LClipboard::Text::Create(String(u"next")).Get());
    // Emptying the clipboard tells this process it lost its content, inside SetText.
    ASSERT_EQ(clipboard->SetText(text), 0);
    EXPECT_EQ(clipboard->GetText().Get(), text.Get());
}

TEST_F(ClipboardTest, AClipboardThatCannotBeOpenedKeepsWhatWasThere)
{
    system.CopyTextElsewhere(u"before");
    const ConstRCPtr<LRefCountedObject> before = clipboard->GetText();
    system.OpenRefused = true;

    system.CopyTextElsewhere(u"after");
    EXPECT_EQ(clipboard->GetText().Get(), before.Get());

    const ConstRCPtr<LRefCountedObject> text(LClipboard::Text::Create(String(u"new")).Get());
    EXPECT_EQ(clipboard->SetText(text), E_FAIL);
    EXPECT_EQ(system.Utf16, u"after");
    EXPECT_EQ(clipboard->GetText().Get(), text.Get());
}

} // namespace
