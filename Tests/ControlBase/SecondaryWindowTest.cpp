// Modal and modeless windows, message boxes and pointer queries of the
// platform application, on a fake window system.

#include "ControlBase/WindowApplication.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using namespace ZVTest;

std::string Placed(const char* name, int x, int y, int width, int height)
{
    return std::string("<SubControl Name=\"") + name + "\" Class=\"Test.Panel\" XPositionAbs=\"" +
           std::to_string(x) + "\" YPositionAbs=\"" + std::to_string(y) + "\" XSizeAbs=\"" + std::to_string(width) +
           "\" YSizeAbs=\"" + std::to_string(height) + "\"><Skin Name=\"" + name + "\"/></SubControl>";
}

class SecondaryWindows : public WindowApplicationTest
{
protected:
    SecondaryWindows()
        : WindowApplicationTest(Placed("mainControl", 0, 0, 200, 100) + Placed("dialog", 30, 20, 120, 80) +
                                Placed("farDialog", 150, 100, 120, 80) + Placed("leftDialog", -200, -100, 120, 80))
    {
    }
};

// The fake main window's client area is at 100, 50 (200 by 100); its frame
// adds 4 pixels left and right, 24 on top and 4 below.
TEST_F(SecondaryWindows, AModalWindowShowsTheControlAtItsPlaceInTheOwnerAndAnswersTheEndResult)
{
    FakeNativeWindow& main = MakeMainWindow();
    const RCPtr<LControl> dialog = MakeControl(u"dialog");
    dialog->ApplyText(u"Settings", false);
    // What the window showed, copied while it exists.
    std::optional<FakeNativeWindow::State> shown;
    bool ownerEnabled = true;
    Then(
        [&]
        {
            ASSERT_NE(mSystem.Last, &main);
            shown = mSystem.Last->Copy();
            ownerEnabled = main.Enabled;
            ASSERT_EQ(mApplication->GetRootWindows().GetCount(), 2u);
            EXPECT_EQ(Root(1)->GetRootControl(), dialog);
            Root(1)->EndModal(7);
        });

    EXPECT_EQ(mApplication->RunModal(dialog, true), 7);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Client, (RectT<std::int32_t>{130, 70, 120, 80}));
    EXPECT_EQ(shown->Style.Parent, &main);
    EXPECT_TRUE(shown->Style.ModalFrame);
    EXPECT_TRUE(shown->Style.SystemMenu);
    EXPECT_FALSE(shown->Style.Resizable || shown->Style.MinimizeBox || shown->Style.MaximizeBox);
    EXPECT_EQ(shown->Title, "Settings");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(main.Enabled);
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 1u) << "the window went with its loop";
    EXPECT_EQ(mSystem.Destroyed, 1);
}

TEST_F(SecondaryWindows, AFrameReachingOutOfTheWorkAreaIsMovedBackWithItsSize)
{
    MakeMainWindow();
    mShell.Desktop.Area = {0, 0, 300, 200};
    struct Case
    {
        const char16_t* Control;
        RectT<std::int32_t> Client;
    };
    // farDialog's frame would be 246, 126 to 374, 234; leftDialog's -104, -74.
    for (const Case& c : {Case{u"farDialog", {176, 116, 120, 80}}, Case{u"leftDialog", {4, 24, 120, 80}}})
    {
        RectT<std::int32_t> client;
        Then(
            [&]
            {
                client = mSystem.Last->Client;
                Root(1)->EndModal(1);
            });
        EXPECT_EQ(mApplication->RunModal(MakeControl(c.Control), false), 1);
        EXPECT_EQ(client, c.Client) << Narrow(c.Control);
    }
}

TEST_F(SecondaryWindows, AModalWindowOpenedFromAModalWindowBelongsToItAndEndsFirst)
{
    MakeMainWindow();
    FakeNativeWindow* outer = nullptr;
    std::optional<FakeNativeWindow::State> inner;
    bool outerEnabledInside = true;
    std::int32_t innerResult = 0;
    Then(
        [&]
        {
            outer = mSystem.Last;
            innerResult = mApplication->RunModal(MakeControl(u"farDialog"), true);
        });
    Then(
        [&]
        {
            inner = mSystem.Last->Copy();
            outerEnabledInside = outer->Enabled;
            ASSERT_EQ(mApplication->GetRootWindows().GetCount(), 3u);
            Root(2)->EndModal(5);
        });
    Then([&] { Root(1)->EndModal(9); });

    EXPECT_EQ(mApplication->RunModal(MakeControl(u"dialog"), true), 9);
    EXPECT_EQ(innerResult, 5);
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->Style.Parent, outer);
    EXPECT_FALSE(outerEnabledInside);
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 1u);
}

TEST_F(SecondaryWindows, WithoutARootWindowToOwnItNoWindowIsMade)
{
    EXPECT_EQ(mApplication->RunModal(MakeControl(u"dialog"), true), E_FAIL);
    EXPECT_EQ(mApplication->OpenWindow(MakeControl(u"dialog"), true, true, true), E_FAIL);
    EXPECT_EQ(mSystem.Last, nullptr);
}

TEST_F(SecondaryWindows, AModelessWindowIsShownUnownedWithTheAskedBoxes)
{
    MakeMainWindow();
    EXPECT_EQ(mApplication->OpenWindow(MakeControl(u"dialog"), false, true, false), 1);
    const FakeNativeWindow& window = *mSystem.Last;
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.Style.Parent, nullptr);
    EXPECT_FALSE(window.Style.ModalFrame);
    // A control without size limits sizes freely; a minimise box brings the system menu.
    EXPECT_TRUE(window.Style.Resizable);
    EXPECT_TRUE(window.Style.MinimizeBox);
    EXPECT_TRUE(window.Style.SystemMenu);
    EXPECT_FALSE(window.Style.MaximizeBox);
    EXPECT_EQ(window.Client, (RectT<std::int32_t>{130, 70, 120, 80}));
}

TEST_F(SecondaryWindows, AModelessWindowNeedsTheControlsSkinDescriptor)
{
    MakeMainWindow();
    const RCPtr<LControl> bare = MakeRC<FakePanel>(nullptr, String(u"bare"));
    try
    {
        mApplication->OpenWindow(bare, true, false, false);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("Null Pointer : Control descriptor is null"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 1u);
}

TEST_F(SecondaryWindows, MessageBoxesBelongToTheActiveWindowOnceThereIsOne)
{
    mApplication->ShowMessageBox(u"early", u"Veltra", 0);
    FakeNativeWindow& main = MakeMainWindow();
    main.Active = false;
    mApplication->ShowMessageBox(u"first window", u"Veltra", 0);
    ASSERT_EQ(mShell.MessageBoxes.Boxes.size(), 2u);
    EXPECT_EQ(mShell.MessageBoxes.Boxes[0].Owner, nullptr);
    EXPECT_EQ(mShell.MessageBoxes.Boxes[1].Owner, static_cast<WindowHandle>(&main));

    WindowHandle dialogWindow = nullptr;
    Then(
        [&]
        {
            dialogWindow = mSystem.Last;
            mApplication->ShowMessageBox(u"in the dialog", u"Veltra", Platform::MessageBoxYesNo);
            Root(1)->EndModal(1);
        });
    mApplication->RunModal(MakeControl(u"dialog"), true);
    ASSERT_EQ(mShell.MessageBoxes.Boxes.size(), 3u);
    EXPECT_EQ(mShell.MessageBoxes.Boxes[2].Owner, dialogWindow);
}

TEST_F(SecondaryWindows, PointerQueriesAskTheActiveWindowElseTheDesktop)
{
    FakeNativeWindow& main = MakeMainWindow();
    mShell.Desktop.PointerX = 1;
    mShell.Desktop.PointerY = 2;
    mShell.Desktop.Keys[Platform::VirtualKeyRightButton] = {true, false};
    main.Pointer = {140, 90};
    EXPECT_EQ(mApplication->GetCursorPos(), (PointT<std::int32_t>{140, 90}));
    EXPECT_EQ(mApplication->GetMouseButtonState(), 0);

    main.Active = false;
    EXPECT_EQ(mApplication->GetCursorPos(), (PointT<std::int32_t>{1, 2}));
    EXPECT_EQ(mApplication->GetMouseButtonState(), 4);
}

} // namespace
