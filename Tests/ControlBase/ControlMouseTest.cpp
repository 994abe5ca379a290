// Presses, releases, clicks, capture, focus on press and wheel routing of LControl.

#include "ControlBase/PointerTestSupport.h"

namespace
{

using namespace ZVTest;

using Pointer = PointerTree;

TEST_F(Pointer, APressAndAReleaseOverTheControlAreAClick)
{
    mButton->OnMouseEnter();
    Press(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_TRUE(mButton->HasCapture());
    EXPECT_EQ(mWindow->GetCaptureControl(), mButton);
    EXPECT_EQ(mButton->GetPressPoint(), (PointT<double>{15, 15}));
    Release(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_EQ(Take(), (Strings{"button:NID_MOUSE_DOWN", "button:NID_MOUSE_UP", "button:NID_LEFT_CLICK"}));
    EXPECT_FALSE(mButton->HasCapture());
    EXPECT_FALSE(mWindow->GetCaptureControl());
    EXPECT_FALSE(mButton->GetLastLeftPress());
}

TEST_F(Pointer, AReleaseAfterThePointerLeftIsNoClickButEndsTheCapture)
{
    mButton->OnMouseEnter();
    Press(*mButton, InputMask::LeftButton, {5, 5});
    mButton->OnMouseLeave();
    Release(*mButton, InputMask::LeftButton, {80, 50});
    EXPECT_EQ(Take(), (Strings{"button:NID_MOUSE_DOWN", "button:NID_MOUSE_UP"}));
    EXPECT_FALSE(mButton->HasCapture());
}

struct DragClickCase
{
    std::int32_t Button;
    const char* Click;
};

class DragWithoutMode : public PointerTree, public testing::WithParamInterface<DragClickCase>
{
};

// A drag without a drag mode still ends in a click; the drag begins with a
// move at the press point.
TEST_P(DragWithoutMode, StillClicks)
{
    const DragClickCase& c = GetParam();
    mButton->OnMouseEnter();
    Press(*mButton, c.Button, {5, 5});
    Move(*mButton, {6, 5});
    EXPECT_NE(mButton->ComputeConditions() & (Condition::LeftDrag | Condition::MiddleDrag | Condition::RightDrag),
              0u);
    Release(*mButton, c.Button, {6, 5});
    const Strings names = Take();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[1], "button:NID_MOUSE_MOVE");
    EXPECT_EQ(names[2], "button:NID_MOUSE_MOVE");
    EXPECT_EQ(names[4], std::string("button:") + c.Click);
}

INSTANTIATE_TEST_SUITE_P(Table, DragWithoutMode,
                         testing::Values(DragClickCase{InputMask::LeftButton, "NID_LEFT_CLICK"},
                                         DragClickCase{InputMask::MiddleButton, "NID_MIDDLE_CLICK"},
                                         DragClickCase{InputMask::RightButton, "NID_RIGHT_CLICK"}));

TEST_F(Pointer, AMoveOfNoPixelNeverStartsADrag)
{
    Press(*mButton, InputMask::LeftButton, {5, 5});
    Move(*mButton, {5, 5});
    EXPECT_TRUE(mButton->ComputeConditions() & Condition::LeftPressed);
    Move(*mButton, {5, 4});
    EXPECT_TRUE(mButton->ComputeConditions() & Condition::LeftDrag);
    EXPECT_FALSE(mButton->ComputeConditions() & Condition::LeftPressed);
}

TEST_F(Pointer, HiddenOrDisabledControlsTakeNoPresses)
{
    mButton->SetEnabled(false);
    Press(*mButton, InputMask::LeftButton, {5, 5});
    mTop->SetEnabled(false);
    mButton->SetEnabled(true);
    Press(*mButton, InputMask::RightButton, {5, 5});
    mTop->SetEnabled(true);
    mButton->SetVisible(false);
    Press(*mButton, InputMask::MiddleButton, {5, 5});
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(mButton->HasCapture());
}

TEST_F(Pointer, ACaptureHolderDisabledMeanwhileGetsItsReleaseButNoClick)
{
    mButton->OnMouseEnter();
    Press(*mButton, InputMask::LeftButton, {5, 5});
    mButton->SetEnabled(false);
    Release(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_EQ(Take(), (Strings{"button:NID_MOUSE_DOWN", "button:NID_MOUSE_UP"}));
    EXPECT_FALSE(mButton->HasCapture());
}

TEST_F(Pointer, TheCaptureStaysWhileAnotherButtonIsHeld)
{
    mButton->OnMouseEnter();
    Press(*mButton, InputMask::LeftButton, {5, 5});
    Press(*mButton, InputMask::RightButton, {5, 5});
    Release(*mButton, InputMask::RightButton, {5, 5});
    EXPECT_TRUE(mButton->HasCapture());
    Release(*mButton, InputMask::LeftButton, {5, 5});
    EXPECT_FALSE(mButton->HasCapture());
    // The right press came while the capture was held: only the left release clicks.
    EXPECT_EQ(Take().back(), "button:NID_LEFT_CLICK");
}

TEST_F(Pointer, APressWhoseButtonIsNoLongerDownTakesNoCapture)
{
    static_cast<UITarget&>(*mButton).OnMouseDown(LMouseButtonParam::Create(InputMask::LeftButton, {1, 1}, 0, 0, 0, 0));
    EXPECT_FALSE(mButton->HasCapture());
    EXPECT_EQ(Take(), (Strings{"button:NID_MOUSE_DOWN"}));
}

TEST_F(Pointer, BadParametersAreRefused)
{
    static_cast<UITarget&>(*mButton).OnMouseDown(LMouseButtonParam::Create(3, {1, 1}, 0, 0, 3, 0));
    static_cast<UITarget&>(*mButton).OnMouseDown(nullptr);
    EXPECT_EQ(static_cast<UITarget&>(*mButton).OnMouseWheel(nullptr), -1);
    EXPECT_EQ(mButton->DispatchClick(nullptr), E_INVALIDARG);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, APressGivesTheFocusOrAsksTheParent)
{
    mButton->SetNotFocusable(false);
    Press(*mButton, InputMask::LeftButton, {1, 1});
    Release(*mButton, InputMask::LeftButton, {1, 1});
    mButton->SetNotFocusable(true);
    Press(*mButton, InputMask::LeftButton, {1, 1});
    Release(*mButton, InputMask::LeftButton, {1, 1});
    EXPECT_EQ(PointerControl::Log(), (Strings{"button focus", "top request button"}));
}

TEST_F(Pointer, AFocusableControlInsideANotFocusableScopeAsksItsParent)
{
    const auto inner = MakePointerControl(mButton, u"inner", {0, 0, 10, 10});
    inner->SetNotFocusable(false);
    mButton->SetNotFocusable(true);
    EXPECT_TRUE(inner->IsInsideNotFocusableScope());
    Press(*inner, InputMask::LeftButton, {1, 1});
    Release(*inner, InputMask::LeftButton, {1, 1});
    inner->SetFocusIgnoresParent(true);
    EXPECT_FALSE(inner->IsInsideNotFocusableScope());
    Press(*inner, InputMask::LeftButton, {1, 1});
    Release(*inner, InputMask::LeftButton, {1, 1});
    EXPECT_EQ(PointerControl::Log(), (Strings{"button request inner", "inner focus"}));
}

// Without a parent there is nobody to ask: the press goes on without a focus change.
TEST_F(Pointer, ANotFocusableTopLevelControlKeepsHandlingThePress)
{
    mRecorder->Listen(mTop, {u"NID_MOUSE_DOWN"});
    mTop->SetNotFocusable(true);
    Press(*mTop, InputMask::LeftButton, {100, 80});
    EXPECT_TRUE(PointerControl::Log().empty());
    EXPECT_EQ(Take(), (Strings{"top:NID_MOUSE_DOWN"}));
    EXPECT_TRUE(mTop->HasCapture());
    Release(*mTop, InputMask::LeftButton, {100, 80});
}

TEST_F(Pointer, AWheelStepGoesUpToTheFirstControlThatTakesIt)
{
    const auto inner = MakePointerControl(mButton, u"inner", {0, 0, 10, 10});
    const auto param = LMouseWheelParam::Create({15, 15}, 0, WheelAwayFromUser);
    EXPECT_EQ(static_cast<UITarget&>(*inner).OnMouseWheel(param), S_FALSE);
    mButton->mWheelResult = S_OK;
    EXPECT_EQ(static_cast<UITarget&>(*inner).OnMouseWheel(param), S_OK);
    EXPECT_EQ(PointerControl::Log(), (Strings{"inner wheel", "button wheel", "top wheel", "inner wheel",
                                              "button wheel"}));
}

TEST_F(Pointer, AWheelStepOverAPopupGoesToTheControlBeneathNotToThePopupsParent)
{
    // The button's popup reaches out of the button, over the top-level control.
    const auto popup = MakePointerControl(mButton, u"popup", {60, 40, 100, 40}, false);
    const auto item = MakePointerControl(popup, u"item", {0, 0, 100, 20});
    EXPECT_EQ(static_cast<UITarget&>(*item).OnMouseWheel(LMouseWheelParam::Create({100, 60}, 0, WheelTowardsUser)),
              S_FALSE);
    EXPECT_EQ(PointerControl::Log(), (Strings{"item wheel", "popup wheel", "top wheel"}));
    EXPECT_FALSE(item->IsHitTestExcluded());
    EXPECT_FALSE(popup->IsHitTestExcluded());
}

} // namespace

namespace
{

using namespace ZVTest;

TEST_F(PointerTree, ANewTextOfTheTopLevelControlBecomesTheWindowTitleAndTextsRepaint)
{
    mServices.Calls.clear();
    mButton->SetText(u"Child");
    EXPECT_EQ(mTop->SetText(u"Editor"), S_OK);
    EXPECT_EQ(mTop->SetText(u"Editor"), S_FALSE);
    // Each changed text also repaints its control through the window.
    EXPECT_EQ(mServices.Calls,
              (std::vector<std::string>{"invalidate 10,10,50,20", "title Editor", "invalidate 0,0,200,100"}));
}

} // namespace
