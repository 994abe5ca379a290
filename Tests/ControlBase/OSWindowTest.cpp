#include "ControlBase/FakeNativeWindow.h"
#include "ControlBase/WindowTestSupport.h"

#include "Support/HeadlessShell.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Notification/NotificationClient.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <utility>

namespace
{

using namespace ZV;
using namespace ZVTest;
using testing::ElementsAre;
using Platform::ButtonAction;

// The main window over a fake native window, with the two-button tree.
class OSWindowTest : public WindowTree
{
protected:
    OSWindowTest()
    {
        EXPECT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", TwoButtons())), S_OK);
        mMain = Open(nullptr);
        mNative = mSystem.Last;
        InputControl::Inputs().clear();
    }
    ~OSWindowTest() override { delete mMain; }

    OSWindow* Open(OSWindow* parent)
    {
        auto* window = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Parent = parent ? &parent->GetNative() : nullptr;
        window->Create(style);
        window->AttachRenderer(mRenderer);
        window->GetRootWindow()->SetRootControl(u"top");
        return window;
    }

    const RCPtr<LRootWindow>& Root() const { return mMain->GetRootWindow(); }
    // A control of the main window's tree by its path of names.
    RCPtr<LControl> Find(const std::string& path) const
    {
        RCPtr<LControl> control = Root()->GetRootControl();
        std::istringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return control;
    }

    FakeWindowSystem mSystem;
    Platform::CWindowSystemScope mSystemScope{mSystem};
    OSWindow* mMain = nullptr;
    FakeNativeWindow* mNative = nullptr;
};

TEST_F(OSWindowTest, TheWindowMakesItsRootWindowAndJoinsTheApplicationsList)
{
    ASSERT_EQ(mApplication->GetRootWindows().GetCount(), 2u);
    EXPECT_EQ(mApplication->GetRootWindows().GetAtConst(1)->Get(), Root().Get());
    EXPECT_EQ(Root()->GetWindowServices(), mMain);
    EXPECT_EQ(Root()->GetScreenBounds(), (RectT<std::int32_t>{100, 50, 200, 100}));
}

struct WheelCase
{
    std::vector<std::int32_t> Deltas;
    std::vector<std::int32_t> Directions;
    std::int32_t Remainder;
};

TEST_F(OSWindowTest, WheelDeltasBecomeOneCallPerMessageAndKeepTheirRemainder)
{
    // The pointer over "a", which leaves every step to the focus control.
    const std::vector<WheelCase> cases{{{40, 40, 40}, {1}, 0},
                                       {{360}, {1}, 0},
                                       {{-130}, {0}, -10},
                                       {{119, -240}, {0}, -1},
                                       {{-100, 220}, {1}, 0},
                                       // Deltas at the ends of the range add up without overflowing.
                                       {{INT32_MAX, INT32_MAX}, {1, 1}, 14},
                                       {{INT32_MIN, INT32_MIN}, {0, 0}, -16}};
    for (const WheelCase& wheel : cases)
    {
        OSWindow window;
        window.Create({});
        window.AttachRenderer(mRenderer);
        window.GetRootWindow()->SetRootControl(u"top");
        InputControl::Inputs().clear();
        for (std::int32_t delta : wheel.Deltas)
            window.OnWheel(false, delta, {112, 62}, 0);
        std::vector<std::int32_t> directions;
        for (const std::string& input : InputControl::Inputs())
            if (input.rfind("a wheel ", 0) == 0)
                directions.push_back(std::stoi(input.substr(8)));
        EXPECT_EQ(directions, wheel.Directions) << wheel.Deltas.front();
        EXPECT_EQ(window.GetWheelRemainders().x, wheel.Remainder) << wheel.Deltas.front();
    }
    mMain->OnWheel(true, 120, {112, 62}, 0);
    mMain->OnWheel(true, -120, {112, 62}, 0);
    EXPECT_THAT(TakeInputs(), testing::IsSupersetOf({"a wheel 3", "a wheel 2"}));
}

TEST_F(OSWindowTest, AReleaseOutsideTheWindowIsRoutedBeforeTheCaptureEnds)
{
    mMain->OnButton(ButtonAction::Press, 1, {20, 20}, 0);
    EXPECT_TRUE(mMain->HasOwnCapture());
    EXPECT_EQ(mMain->GetPressCount(), 1);
    Root()->SetCaptureControl(Find("a"));
    mMain->OnPointerMove({-50, -50}, 0);
    mNative->Pointer = {50, 0};
    mNative->Calls.clear();
    TakeInputs();
    mMain->OnButton(ButtonAction::Release, 1, {-50, -50}, 0);
    EXPECT_THAT(TakeInputs(), ElementsAre("a up b1 -60,-60 d0"));
    EXPECT_THAT(mNative->Calls, ElementsAre("release capture"));
    EXPECT_EQ(mMain->GetPressCount(), 0);
    EXPECT_FALSE(mMain->HasOwnCapture());
}

TEST_F(OSWindowTest, AReleaseInsideKeepsTheCaptureUntilThePointerLeavesWithNoButtonHeld)
{
    mMain->OnButton(ButtonAction::Press, 1, {20, 20}, 0);
    mMain->OnButton(ButtonAction::Release, 1, {20, 20}, 0);
    EXPECT_TRUE(mMain->HasOwnCapture());
    mMain->OnPointerMove({30, 30}, 0);
    EXPECT_TRUE(mMain->HasOwnCapture());
    mMain->OnPointerMove({201, 30}, 0);
    EXPECT_FALSE(mMain->HasOwnCapture());
}

// Ending the capture, when the window loses the focus or the pointer leaves it, ends the presses counted
// under it: the next press takes the capture again, so that a click too short for the pointer's state to
// still show its button reads the button from the press.
TEST_F(OSWindowTest, TheCaptureEndsWithTheFocusOrThePointerAndTheNextPressTakesItAgain)
{
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"focus lost", [&] { mMain->OnFocusOut(); }},
        {"pointer left",
         [&] {
             mMain->OnPointerMove({201, 30}, 0);
         }},
    };
    for (const auto& [name, end] : endings)
    {
        mMain->OnButton(ButtonAction::Press, 1, {20, 20}, 0);
        mMain->OnButton(ButtonAction::Release, 1, {20, 20}, 0);
        end();
        EXPECT_FALSE(mMain->HasOwnCapture()) << name;
        EXPECT_EQ(mMain->GetPressCount(), 0) << name;
        mMain->OnButton(ButtonAction::Press, 1, {20, 20}, 0);
        EXPECT_TRUE(mMain->HasOwnCapture()) << name;
        EXPECT_EQ(mMain->GetPressCount(), 1) << name;
        EXPECT_EQ(mMain->GetMouseButtons(), 1) << name;
        mMain->OnButton(ButtonAction::Release, 1, {20, 20}, 0);
        end();
    }
}

TEST_F(OSWindowTest, KeysBecomeKeyCodesAndModifierOnlyKeysNeedASystemKeyOrCtrlAndAlt)
{
    const std::int32_t ctrlAlt = KeyCode::ModCtrl | KeyCode::ModAlt;
    mMain->OnKey(true, 0x41, false, false, KeyCode::ModCtrl);
    mMain->OnKey(true, 0x41, true, false, 0);
    mMain->OnKey(false, 0x41, true, false, 0);
    mMain->OnKey(true, 0, false, true, KeyCode::ModAlt);
    mMain->OnKey(true, 0, false, false, KeyCode::ModCtrl);
    mMain->OnKey(true, 0, false, false, ctrlAlt);
    const auto text = [](const KeyCode& key) { return "top key " + Narrow(key.ToString()); };
    EXPECT_THAT(TakeInputs(), ElementsAre(text(KeyCode(0x41, true, false, KeyCode::ModCtrl)),
                                          text(KeyCode(0x41, true, true, 0)), text(KeyCode(0x41, false, true, 0)),
                                          text(KeyCode(char16_t(0), KeyCode::ModAlt)),
                                          text(KeyCode(char16_t(0), ctrlAlt))));
}

TEST_F(OSWindowTest, ACharacterTypedWithAWindowsKeyIsNotRouted)
{
    mMain->OnCharacter(u'x', KeyCode::ModWin | KeyCode::ModLeftWin);
    mMain->OnCharacter(u'x', KeyCode::ModShift | KeyCode::ModAlt);
    EXPECT_THAT(TakeInputs(), ElementsAre("top key " + Narrow(KeyCode(u'x', KeyCode::ModShift).ToString())));
}

TEST_F(OSWindowTest, ClosingTheMainWindowAsksTheApplicationToExitAndKeepsTheWindow)
{
    const RCPtr<CountingClient> client = MakeRC<CountingClient>();
    client->RegisterHandler(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()),
                            u"NID_APP_EXIT_REQ", 0);
    mApplication->RemoveRootWindow(mWindow);
    ASSERT_TRUE(mMain->IsMainWindow());
    mMain->OnCloseRequest();
    mApplication->ProcessIdle(true);
    EXPECT_EQ(client->Count, 1);
    EXPECT_TRUE(mNative->IsCreated());
    client->UnregisterNotification(RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()), nullptr);
}

TEST_F(OSWindowTest, ClosingAnotherWindowDestroysItOnceAtTheNextIdlePassAndDeletesItAfterwards)
{
    Testing::CHeadlessShell shell;
    Open(mMain)->OnCloseRequest();
    ASSERT_EQ(mApplication->GetRootWindows().GetCount(), 3u);
    mApplication->ProcessIdle(true);
    EXPECT_EQ(mSystem.Destroyed, 1);
    // Deleted once the pass has returned: the list keeps it until then.
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 3u);
    shell.Loop.PostQuit();
    struct NoIdle final : Platform::IIdleHandler
    {
        bool OnIdle(std::int32_t) override { return false; }
    } idle;
    shell.Loop.Run(idle);
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 2u);
    EXPECT_EQ(mSystem.Destroyed, 1);
}

TEST_F(OSWindowTest, TheCloseMessageDestroysOnceThenDeletes)
{
    Open(mMain)->Close();
    EXPECT_EQ(mSystem.Destroyed, 1);
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 2u);
}

TEST_F(OSWindowTest, AMoveAfterOneThatLeftTheWorkAreaRepaintsEverything)
{
    RectRegion region;
    Root()->TakeInvalidRegion(region);
    mApplication->SetWorkArea({0, 0, 300, 400});
    mMain->OnMove();
    Root()->TakeInvalidRegion(region);
    EXPECT_EQ(region.GetCount(), 0u);
    mMain->OnMove();
    Root()->TakeInvalidRegion(region);
    EdgeRect box;
    region.GetBounds(box);
    EXPECT_EQ(box, (EdgeRect{0, 0, 200, 100}));
}

TEST_F(OSWindowTest, TheModalIdleRoundAnswersFalseFromTheThirdRound)
{
    const RCPtr<CountingClient> client = MakeRC<CountingClient>();
    client->Repost = true;
    client->RegisterHandler(RCPtr<LNotificationDistributor>(Root()), u"NID_TEST_AGAIN", 0);
    PostNotification(RCPtr<LNotificationQueue>(Root()), u"NID_TEST_AGAIN", LNotification::GetEmptyPayload());
    EXPECT_TRUE(mMain->OnKickIdle(0));
    EXPECT_TRUE(mMain->OnKickIdle(1));
    EXPECT_FALSE(mMain->OnKickIdle(2));
    client->UnregisterNotification(RCPtr<LNotificationDistributor>(Root()), nullptr);
}

TEST_F(OSWindowTest, ModalLoopsNestAndEndWithTheirResults)
{
    OSWindow* dialog = Open(mMain);
    std::vector<std::int32_t> results;
    mSystem.Messages.push_back(
        [&]
        {
            OSWindow* inner = Open(dialog);
            mSystem.Messages.push_front([&, inner] {
                EXPECT_FALSE(dialog->GetNative().IsEnabled());
                inner->GetRootWindow()->EndModal(5);
            });
            results.push_back(inner->RunModalLoop());
            EXPECT_TRUE(dialog->GetNative().IsEnabled());
        });
    mSystem.Messages.push_back([&] { dialog->GetRootWindow()->EndModal(7); });
    results.push_back(dialog->RunModalLoop());
    EXPECT_THAT(results, ElementsAre(5, 7));
    EXPECT_EQ(mSystem.Destroyed, 2);
    EXPECT_EQ(mApplication->GetRootWindows().GetCount(), 2u);
}

TEST_F(OSWindowTest, DestroyingAWindowInItsModalLoopEndsTheLoopWithMinusOne)
{
    OSWindow* dialog = Open(mMain);
    mSystem.Messages.push_back([&] { dialog->Close(); });
    EXPECT_EQ(dialog->RunModalLoop(), -1);
    EXPECT_EQ(mSystem.Destroyed, 1);
}

TEST_F(OSWindowTest, TheApplicationsExitEndsAnOpenDialogWithZero)
{
    OSWindow* dialog = Open(mMain);
    mApplication->RemoveRootWindow(mWindow);
    mApplication->RegisterHandler(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", 0);
    mSystem.Messages.push_back(
        [&] { PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", LNotification::GetEmptyPayload()); });
    EXPECT_EQ(dialog->RunModalLoop(), 0);
    EXPECT_TRUE(mApplication->IsExitRequested());
}

class PlacementTest : public OSWindowTest
{
protected:
    PlacementTest() { std::filesystem::remove(mPath); }
    ~PlacementTest() override { std::filesystem::remove(mPath); }

    std::string mPath = Narrow(mFolder.Write("profile.ini", ""));
    Platform::CProfileStore mStore{mPath};
    Platform::CProfileStoreScope mStoreScope{mStore};
};

TEST_F(PlacementTest, TheMainWindowSavesItsPlacementWhenDestroyedAndAnotherWindowDoesNot)
{
    mApplication->RemoveRootWindow(mWindow);
    OSWindow* other = Open(mMain);
    other->DestroyWindow();
    EXPECT_FALSE(mStore.ReadBinary(OSWindow::kMainWindowClassName, "WP"));
    delete other;
    mNative->Placement.NormalRect = {10, 20, 300, 200};
    mNative->Placement.ShowCommand = Platform::WindowPlacement::kShowMaximized;
    mMain->DestroyWindow();
    const auto record = mStore.ReadBinary(OSWindow::kMainWindowClassName, "WP");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), 44u);
    mNative->Placement = {};
    EXPECT_TRUE(mMain->ApplyPlacementRecord(*record));
    EXPECT_EQ(mNative->Placement.NormalRect, (RectT<std::int32_t>{10, 20, 300, 200}));
    EXPECT_EQ(mNative->Placement.ShowCommand, Platform::WindowPlacement::kShowMaximized);
}

TEST_F(PlacementTest, AShortOrCorruptPlacementKeepsTheDefault)
{
    std::vector<std::uint8_t> record(44, 0);
    record[0] = 44;
    std::vector<std::uint8_t> wrongLength = record;
    wrongLength[0] = 40;
    const std::vector<std::uint8_t> shorter(record.begin(), record.end() - 1);
    std::vector<std::uint8_t> longer = record;
    longer.push_back(0);
    for (const auto& bad : {wrongLength, shorter, longer, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(mMain->ApplyPlacementRecord(bad));
    EXPECT_EQ(mNative->Placement, Platform::WindowPlacement{});
}

TEST_F(OSWindowTest, CopyDataIsReadUpToItsFirstZeroWithinItsLength)
{
    const std::string text("-open a.veltra\0tail", 19);
    EXPECT_EQ(mMain->OnCopyData(0, 1125, {text.data(), text.size()}), 1);
    EXPECT_EQ(mMain->OnCopyData(0, 1125, {text.data(), 5}), 0);
    EXPECT_EQ(mMain->OnCopyData(0, 1126, {text.data(), text.size()}), 0);
    mNative->Enabled = false;
    EXPECT_EQ(mMain->OnCopyData(0, 1125, {text.data(), text.size()}), 0);
}

TEST_F(OSWindowTest, PaintingTakesTheDirtyRegionAndFramesTheRenderer)
{
    RectRegion ignored;
    Root()->TakeInvalidRegion(ignored);
    Root()->InvalidateRect(10, 10, 20, 20);
    mRenderer->ClearCalls();
    mMain->OnPaint({0, 0, 5, 5});
    EdgeRect box;
    ASSERT_TRUE(mMain->GetRenderContext()->GetDirtyRegion().GetBounds(box));
    EXPECT_EQ(box, (EdgeRect{0, 0, 30, 30}));
    EXPECT_FALSE(mRenderer->GetCalls().empty());
    RectRegion after;
    Root()->TakeInvalidRegion(after);
    EXPECT_EQ(after.GetCount(), 0u);
}

TEST_F(OSWindowTest, SetCursorRemembersOneCursorForTheProcess)
{
    auto* first = reinterpret_cast<Platform::CursorHandle>(0x10);
    auto* second = reinterpret_cast<Platform::CursorHandle>(0x20);
    const Platform::CursorHandle before = mMain->SetCursor(first);
    EXPECT_EQ(mMain->SetCursor(second), first);
    mNative->Calls.clear();
    EXPECT_EQ(mMain->SetCursor(second), second);
    EXPECT_TRUE(mNative->Calls.empty());
    mMain->SetCursor(before);
}

} // namespace
