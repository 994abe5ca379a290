#include "ControlBase/WindowTestSupport.h"

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Notification/NotificationClient.h"

namespace
{

using namespace ZV;
using namespace ZVTest;
using testing::ElementsAre;
using Inputs = std::vector<std::string>;

constexpr std::int32_t kPress = LRootWindow::ButtonPress;
constexpr std::int32_t kRelease = LRootWindow::ButtonRelease;
constexpr std::int32_t kDouble = LRootWindow::ButtonDoubleClick;

EdgeRect Bounds(const RectRegion& region)
{
    EdgeRect box;
    region.GetBounds(box);
    return box;
}

TEST(RootWindowWithoutServices, UsesTheDefaultsAndCallsNothing)
{
    auto application = MakeRC<LTestApplication>();
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, nullptr);
    EXPECT_EQ(window->GetScreenBounds(), (RectT<std::int32_t>{0, 0, 1024, 768}));
    EXPECT_EQ(window->EndModal(1), E_FAIL);
    EXPECT_EQ(window->SetCursor(nullptr), nullptr);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(window->GetMouseButtonState(), 0);
    window->RedrawAll();
    window->RestoreFocus();
    window->RequestClose();
    RectRegion region;
    window->TakeInvalidRegion(region);
    EXPECT_EQ(Bounds(region), (EdgeRect{0, 0, 1024, 768}));
    EXPECT_FALSE(window->ProcessQueuedNotifications(false));
}

TEST(RootWindowWithoutServices, ConstrainsAnEmptySizeToOneByOne)
{
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, nullptr);
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_EQ(window->ConstrainClientSize(width, height), 1);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    width = 30;
    height = 40;
    EXPECT_EQ(window->ConstrainClientSize(width, height), 0);
}

TEST_F(WindowTree, InvalidationIsClippedToTheClientAreaAndForwarded)
{
    mWindow->InvalidateRect(-10, 90, 30, 30);
    mWindow->InvalidateRect(300, 0, 10, 10);
    EXPECT_THAT(mServices.Calls, ElementsAre("invalidate 0,90,20,10"));
    RectRegion region;
    mWindow->TakeInvalidRegion(region);
    EXPECT_EQ(Bounds(region), (EdgeRect{0, 90, 20, 100}));
    mWindow->TakeInvalidRegion(region);
    EXPECT_EQ(region.GetCount(), 0u);
}

TEST_F(WindowTree, InvalidationAndTheClientSizeFollowTheWindowWithoutAskingWhereItLies)
{
    mServices.Client = {100, 50, 150, 80};
    const int before = mServices.ClientToScreenCalls;
    mWindow->InvalidateRect(140, 70, 30, 30);
    EXPECT_EQ(mWindow->GetClientSize(), (SizeT<double>{150, 80}));
    EXPECT_EQ(mServices.ClientToScreenCalls, before);
    EXPECT_THAT(mServices.Calls, ElementsAre("invalidate 140,70,10,10"));
    EXPECT_EQ(mWindow->GetClientOrigin(), (PointT<std::int32_t>{100, 50}));
}

TEST_F(WindowTree, RepaintAllInvalidatesTheWholeClientAreaOnTheNextTake)
{
    mWindow->SetRepaintAll();
    RectRegion region;
    mWindow->TakeInvalidRegion(region);
    EXPECT_EQ(Bounds(region), (EdgeRect{0, 0, 200, 100}));
    mWindow->TakeInvalidRegion(region);
    EXPECT_EQ(region.GetCount(), 0u);
}

TEST_F(WindowTree, AttachingTheRootControlSetsTheTitleFillsTheClientAreaAndInvalidates)
{
    Make(TwoButtons());
    EXPECT_EQ(mWindow->GetRootControl()->GetRect(), (RectT<double>{0, 0, 200, 100}));
    EXPECT_EQ(mWindow->GetFocusControl(), mWindow->GetRootControl());
    EXPECT_NE(std::find(mServices.Calls.begin(), mServices.Calls.end(), "invalidate 0,0,200,100"),
              mServices.Calls.end());
    EXPECT_NE(std::find(mServices.Calls.begin(), mServices.Calls.end(), "title "), mServices.Calls.end());
}

TEST_F(WindowTree, APressAwayFromThePointerMovesThereFirst)
{
    Make(TwoButtons());
    mWindow->OnMouseButton(kPress, 1, 0, {16, 16}, 0);
    EXPECT_THAT(TakeInputs(), ElementsAre("c enter", "c move 1,1 m0", "c down b1 1,1 d0"));
    EXPECT_EQ(mWindow->GetHeldButtons(0), 1);
}

TEST_F(WindowTree, AReleaseReachesOnlyTheCaptureControl)
{
    Make(TwoButtons());
    mServices.Pointer = {20, 20};
    mWindow->OnMouseButton(kRelease, 1, 0, {20, 20}, 0);
    mWindow->SetCaptureControl(RCPtr<LControl>(&Control("a")));
    mWindow->OnMouseButton(kRelease, 1, 0, {20, 20}, 0);
    mWindow->OnMouseButton(kRelease, 8, 0, {20, 20}, 0);
    EXPECT_THAT(TakeInputs(), ElementsAre("a up b1 10,10 d0"));
}

TEST_F(WindowTree, ADoubleClickMarksItsPressAndItsReleaseOnly)
{
    Make(TwoButtons());
    mServices.Pointer = {20, 20};
    mWindow->SetCaptureControl(RCPtr<LControl>(&Control("a")));
    for (const std::int32_t action : {kPress, kRelease, kDouble, kRelease, kPress, kRelease})
        mWindow->OnMouseButton(action, 4, 0, {20, 20}, 0);
    EXPECT_THAT(TakeInputs(), ElementsAre("a down b4 10,10 d0", "a up b4 10,10 d0", "a down b4 10,10 d1",
                                          "a up b4 10,10 d1", "a down b4 10,10 d0", "a up b4 10,10 d0"));
}

TEST_F(WindowTree, PointerAndWheelInputOfAnInactiveWindowIsDroppedButKeysAreRouted)
{
    Make(TwoButtons());
    mServices.Active = false;
    mWindow->OnMouseMoveEvent({12, 12}, 0, 0);
    mWindow->OnMouseButton(kPress, 1, 0, {12, 12}, 0);
    mWindow->OnMouseWheelEvent({12, 12}, 0, 1);
    mWindow->RouteKey(LKeyParam::Create(KeyCode(u'x', 0), true));
    EXPECT_THAT(TakeInputs(), ElementsAre("top key [120]"));
}

TEST_F(WindowTree, AnUnusedWheelStepGoesToTheFocusControlOrNowhere)
{
    Make(TwoButtons());
    mWindow->OnMouseWheelEvent({12, 12}, 0, 0);
    mWindow->OnMouseWheelEvent({12, 12}, 0, 2);
    Control("a").mTakesWheel = true;
    mWindow->OnMouseWheelEvent({12, 12}, 0, 1);
    mWindow->ClearFocusedControl();
    Control("a").mTakesWheel = false;
    mWindow->OnMouseWheelEvent({12, 12}, 0, 3);
    EXPECT_THAT(TakeInputs(), ElementsAre("a enter", "a wheel 0", "top wheel 0", "a wheel 2", "top wheel 2",
                                          "a wheel 1", "a wheel 3"));
}

TEST_F(WindowTree, HoverShowsTheToolTipOfAControlOnlyAndHidesTheOldOne)
{
    Make(TwoButtons());
    Control("a").mTip = u"A";
    mWindow->OnMouseMoveEvent({12, 12}, 0, 0);
    mWindow->OnMouseMoveEvent({190, 90}, 0, 0);
    mWindow->SetHoverControl(nullptr);
    EXPECT_THAT(TakeInputs(), ElementsAre("a show tip", "a enter", "a move 2,2 m0", "a hide tip", "a leave",
                                          "top enter", "top move 190,90 m0", "top leave"));
    EXPECT_FALSE(mWindow->GetToolTipOwner());
}

TEST_F(WindowTree, AChildWithoutTextShowsItsParentsToolTipWhenItUsesIt)
{
    const std::string child = "<SubControl Name=\"c\" Class=\"Test.Trace\" " + At(5, 5, 10, 10) +
                              "><CreateParamList><CreateParam ID=\"USE_PARENT_TOOLTIP\">true</CreateParam>"
                              "</CreateParamList><Skin Name=\"c\" LookList=\"Plain\"/></SubControl>";
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain", Sub("a", At(10, 10, 40, 20), "Plain", child))));
    Control("a").mTip = u"A";
    mWindow->SetHoverControl(RCPtr<LControl>(&Control("a/c")));
    EXPECT_EQ(mWindow->GetToolTipOwner().Get(), &Control("a"));
}

TEST_F(WindowTree, HoveringTheCaptureControlShowsNoToolTip)
{
    Make(TwoButtons());
    Control("a").mTip = u"A";
    Control("b").mTip = u"B";
    mWindow->SetCaptureControl(RCPtr<LControl>(&Control("a")));
    mWindow->OnMouseMoveEvent({12, 12}, 0, 0);
    mWindow->OnMouseMoveEvent({102, 12}, 0, 0);
    EXPECT_THAT(TakeInputs(), ElementsAre("a enter", "a move 2,2 m0", "b show tip", "a leave", "b enter",
                                          "a move 92,2 m0"));
}

TEST_F(WindowTree, CaptureChangesTellTheFormerCaptureControl)
{
    Make(TwoButtons());
    EXPECT_EQ(mWindow->SetCaptureControl(nullptr), E_INVALIDARG);
    mWindow->SetCaptureControl(RCPtr<LControl>(&Control("a")));
    mWindow->SetCaptureControl(RCPtr<LControl>(&Control("b")));
    mWindow->OnCaptureChanged();
    mWindow->ReleaseCaptureControl();
    mWindow->OnCaptureChanged();
    EXPECT_THAT(TakeInputs(), ElementsAre("a capture lost", "b capture lost"));
}

TEST_F(WindowTree, FocusLossAndRestoreGoThroughTheRootAndTheLastFocus)
{
    Make(TwoButtons());
    Control("b").SetFocus(true);
    mWindow->ClearFocusedControl();
    mWindow->RestoreFocus();
    EXPECT_EQ(mWindow->GetFocusControl().Get(), &Control("b"));
    TakeInputs();
    mWindow->OnWindowFocusLost();
    EXPECT_THAT(TakeInputs(), ElementsAre("top set focus", "top kill focus"));
}

// A dead key or a code begun in one control never ends in another; the window's own focus coming back
// to the control that had it keeps what it waits for.
TEST_F(WindowTree, TheInputMethodIsResetWhenTheFocusMovesToAnotherControlOnly)
{
    Make(TwoButtons());
    Control("a").SetFocus(true);
    const int before = mServices.InputMethodResets;
    Control("b").SetFocus(true);
    EXPECT_EQ(mServices.InputMethodResets, before + 1);
    Control("b").SetFocus(true);
    mWindow->ClearFocusedControl();
    mWindow->RestoreFocus();
    EXPECT_EQ(mWindow->GetFocusControl().Get(), &Control("b"));
    EXPECT_EQ(mServices.InputMethodResets, before + 1);
    mWindow->ClearFocusedControl();
    Control("a").SetFocus(true);
    EXPECT_EQ(mServices.InputMethodResets, before + 2);
}

TEST_F(WindowTree, AClientSizeChangeLaysTheRootControlOut)
{
    Make(TwoButtons());
    mServices.Client.width = 300;
    EXPECT_TRUE(mWindow->OnClientSizeChanged(300, 100));
    EXPECT_EQ(mWindow->GetRootControl()->GetRect(), (RectT<double>{0, 0, 300, 100}));
    // The top-level control's new size reaches its children while it lays itself out.
    EXPECT_THAT(TakeInputs(), ElementsAre("a layout", "b layout", "top layout"));
    // A report of the area the control already fills moves nothing.
    EXPECT_FALSE(mWindow->OnClientSizeChanged(300, 100));
    EXPECT_THAT(TakeInputs(), testing::IsEmpty());
}

TEST_F(WindowTree, PaintingDrawsTheTreeInsideAFrame)
{
    Make(TwoButtons());
    RCPtr<LRenderContextInfo> context;
    mRenderer->InitRenderContextInfo({0, 0, 200, 100}, nullptr, false, context);
    RectRegion region;
    region.AddRect(0, 0, 200, 100);
    mRenderer->RenderStart(context);
    mRenderer->ClearCalls();
    mWindow->OnPaint(region);
    EXPECT_FALSE(mRenderer->GetCalls().empty());
    EXPECT_FALSE(mRenderer->HasSavedStates());
    mServices.Calls.clear();
    // A pass still under way: the window is repainted later instead.
    mRenderer->PushState();
    mRenderer->ClearCalls();
    mWindow->OnPaint(region);
    EXPECT_TRUE(mRenderer->GetCalls().empty());
    EXPECT_THAT(mServices.Calls, ElementsAre("invalidate all"));
    mRenderer->PopState();
    mRenderer->RenderFinish(context);
}

TEST_F(WindowTree, TheQueueIsDeliveredAtIdleAndThenTheRequestedEnd)
{
    const RCPtr<CountingClient> client = MakeRC<CountingClient>();
    client->RegisterHandler(RCPtr<LNotificationDistributor>(mWindow), u"NID_TEST_WINDOW", 0);
    PostNotification(RCPtr<LNotificationQueue>(mWindow), u"NID_TEST_WINDOW", LNotification::GetEmptyPayload());
    EXPECT_EQ(mWindow->EndModal(4), S_OK);
    EXPECT_EQ(client->Count, 0);
    mWindow->ProcessQueuedNotifications(false);
    EXPECT_EQ(client->Count, 1);
    mWindow->ProcessQueuedNotifications(false);
    EXPECT_THAT(mServices.Calls, ElementsAre("end 4"));
    client->UnregisterNotification(RCPtr<LNotificationDistributor>(mWindow), nullptr);
}

TEST_F(WindowTree, EndingMayReleaseTheRootWindowWhileItDeliversItsQueue)
{
    Make(TwoButtons());
    // The window services let go of the root window when they end, as a closing window does.
    mServices.OnEndModal = [&]
    {
        mApplication->RemoveRootWindow(mWindow);
        mWindow = nullptr;
    };
    RCPtr<LRootWindow> window = mWindow;
    window->RequestClose();
    LRootWindow* raw = window.Get();
    window = nullptr;
    raw->ProcessQueuedNotifications(true);
    EXPECT_FALSE(mWindow);
    EXPECT_THAT(mServices.Calls, testing::Contains("end 0"));
}

TEST_F(WindowTree, TheLastReferenceReleasesTheTree)
{
    Make(TwoButtons());
    const RCPtr<LControl> top = mWindow->GetRootControl();
    mApplication->RemoveRootWindow(mWindow);
    mWindow = nullptr;
    // The pair does not keep itself alive: the window went and detached its control.
    EXPECT_FALSE(top->GetRootWindow());
    mWindow = LRootWindow::Create(nullptr, nullptr);
}

} // namespace
