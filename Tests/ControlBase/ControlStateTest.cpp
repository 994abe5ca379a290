#include "ControlBase/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace ZVTest;

// A shown control of size 10 x 10 whose conditions have settled.
RCPtr<ProbeControl> Shown(const RCPtr<LControl>& parent, const char16_t* name)
{
    const RCPtr<ProbeControl> control = MakeChild(parent, name);
    control->SetRectangle({0, 0, 10, 10});
    return control;
}

using Names = std::vector<std::string>;

TEST(ControlValue, IsClampedAndAnnouncedOnlyWhenItChanges)
{
    const auto control = MakeRC<ProbeControl>(nullptr, u"slider");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(control, {u"NID_VALUE_CHANGE"});
    EXPECT_EQ(control->SetValue(1.7), 1.0);
    EXPECT_EQ(control->SetValue(2.0), 1.0);
    EXPECT_EQ(control->SetValue(std::nan("")), 0.0);
    EXPECT_EQ(control->SetValue(-0.5), 0.0);
    EXPECT_EQ(control->mValueHooks, 2);
    ASSERT_EQ(recorder->mEntries.size(), 2u);
    EXPECT_EQ(recorder->mEntries[0].Value, 1.0);
    EXPECT_EQ(recorder->mEntries[1].Value, 0.0);
}

TEST(ControlValue, TheNotificationCarriesTheValueMappedIntoTheRange)
{
    struct Case
    {
        double minimum, maximum;
        std::int32_t scaleType;
        double expected;
    };
    for (const Case& c : {Case{10, 1000, 1, 100}, Case{10, 1000, 0, 505}, Case{5, 1, 0, 3}})
    {
        const auto control = MakeRC<ProbeControl>(nullptr, u"knob");
        const auto recorder = MakeRC<Recorder>();
        recorder->Listen(control, {u"NID_VALUE_CHANGE"});
        ASSERT_EQ(control->SetValueRange(c.minimum, c.maximum, c.scaleType), S_OK);
        EXPECT_TRUE(recorder->mEntries.empty());
        control->SetValue(0.5);
        ASSERT_EQ(recorder->mEntries.size(), 1u);
        EXPECT_DOUBLE_EQ(recorder->mEntries[0].RangeValue, c.expected);
    }
}

TEST(ControlValue, ARangeALogarithmicScaleCannotTakeIsRefused)
{
    const auto control = MakeRC<ProbeControl>(nullptr, u"knob");
    ASSERT_EQ(control->SetValueRange(2, 8, 0), S_OK);
    EXPECT_EQ(control->SetValueRange(0, 10, 1), E_INVALIDARG);
    EXPECT_EQ(control->SetValueRange(-1, 10, 1), E_INVALIDARG);
    EXPECT_EQ(control->SetValueRange(1, 10, 2), E_INVALIDARG);
    EXPECT_EQ(control->GetMinimum(), 2);
    EXPECT_EQ(control->GetMaximum(), 8);
    EXPECT_EQ(control->GetScaleType(), 0);
}

TEST(ControlFocusability, TheTabStopsSignFollowsTheSetting)
{
    const auto parent = MakeRC<ProbeControl>(nullptr, u"parent");
    const auto control = MakeChild(parent, u"field");
    const std::int32_t counter = parent->GetChildren().GetChangeCounter();
    ASSERT_TRUE(control->IsNotFocusable());
    // Not focusable with tab stop 0 is inconsistent: the tab stop becomes -1.
    control->SetNotFocusable(true);
    EXPECT_EQ(control->GetLayoutDescriptor()->TabStop, -1);
    EXPECT_EQ(parent->GetChildren().GetChangeCounter(), counter + 1);
    control->SetNotFocusable(false);
    EXPECT_EQ(control->GetLayoutDescriptor()->TabStop, 1);
    EXPECT_FALSE(control->IsNotFocusable());
    control->SetNotFocusable(false);
    EXPECT_EQ(parent->GetChildren().GetChangeCounter(), counter + 2);

    control->GetLayoutDescriptor()->TabStop = std::numeric_limits<std::int32_t>::min();
    control->SetNotFocusable(false);
    EXPECT_EQ(control->GetLayoutDescriptor()->TabStop, std::numeric_limits<std::int32_t>::max());
}

TEST(ControlConditions, BitsFollowTheirSources)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto control = Shown(parent, u"control");
    EXPECT_EQ(control->ComputeConditions(), Condition::Enabled | Condition::Visible);
    control->mHasFocus = true;
    control->mCapture = true;
    control->mLeftDrag = true;
    control->SetChildHover(true);
    parent->SetEnabled(false);
    EXPECT_EQ(control->ComputeConditions(), Condition::HasFocus | Condition::Capture | Condition::LeftDrag |
                                                Condition::Visible | Condition::HoverOrChildHover);
    control->SetRectangle({0, 0, 10, 0});
    EXPECT_EQ(control->ComputeConditions() & Condition::Visible, 0u);
}

TEST(ControlConditions, NotificationsFollowTheTablesOrderWithOneRecord)
{
    const auto control = Shown(nullptr, u"control");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(control, {u"NID_CONDITION_CHANGE", u"NID_HAS_FOCUS_CONDITION_CHANGE",
                               u"NID_CONTAINS_FOCUS_CONDITION_CHANGE", u"NID_HOVER_CONDITION_CHANGE",
                               u"NID_CAPTURE_CONDITION_CHANGE", u"NID_LEFT_DRAG_CONDITION_CHANGE",
                               u"NID_ENABLED_CONDITION_CHANGE", u"NID_VISIBLITY_CONDITION_CHANGE"});
    const std::size_t hooks = control->mConditionHooks.size();
    control->mCapture = true;
    control->mLeftPressed = true;
    control->mHasFocus = true;
    control->mHover = true;
    control->UpdateConditions();
    EXPECT_EQ(recorder->Names(),
              (Names{"control:NID_CONDITION_CHANGE", "control:NID_HAS_FOCUS_CONDITION_CHANGE",
                     "control:NID_HOVER_CONDITION_CHANGE", "control:NID_CAPTURE_CONDITION_CHANGE",
                     "control:NID_LEFT_DRAG_CONDITION_CHANGE"}));
    const std::uint32_t before = Condition::Enabled | Condition::Visible;
    for (const auto& entry : recorder->mEntries)
    {
        EXPECT_EQ(entry.OldConditions, before);
        EXPECT_EQ(entry.NewConditions, before | Condition::Capture | Condition::LeftPressed |
                                           Condition::HasFocus | Condition::Hover |
                                           Condition::HoverOrChildHover);
    }
    EXPECT_EQ(control->mConditionHooks.size(), hooks + 1);

    recorder->mEntries.clear();
    control->UpdateConditions();
    EXPECT_TRUE(recorder->mEntries.empty());
}

TEST(ControlConditions, HoverIsAnnouncedForTheCombinedBitOnly)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(parent, {u"NID_CONDITION_CHANGE", u"NID_HOVER_CONDITION_CHANGE"});
    parent->SetChildHover(true);  // the pointer is over a child,
    parent->OnMouseEnter();       // moves onto the parent itself,
    parent->SetChildHover(false); // which changes no bit,
    parent->OnMouseLeave();       // and leaves
    EXPECT_EQ(recorder->Names(), (Names{"parent:NID_CONDITION_CHANGE", "parent:NID_HOVER_CONDITION_CHANGE",
                                        "parent:NID_CONDITION_CHANGE", "parent:NID_CONDITION_CHANGE",
                                        "parent:NID_HOVER_CONDITION_CHANGE"}));
    EXPECT_EQ(recorder->mEntries[0].NewConditions & (Condition::Hover | Condition::HoverOrChildHover),
              Condition::HoverOrChildHover);
}

TEST(ControlConditions, APressThatBecomesADragAnnouncesBothStepsAndRunsTheDragHooks)
{
    const auto control = Shown(nullptr, u"handle");
    control->SetDragMode(1, 0);
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(control, {u"NID_LEFT_DRAG_CONDITION_CHANGE"});
    control->mLeftPressed = true;
    control->UpdateConditions();
    control->mLeftDrag = true;
    control->UpdateConditions();
    control->mLeftDrag = false;
    control->mLeftPressed = false;
    control->UpdateConditions();
    EXPECT_EQ(recorder->mEntries.size(), 3u);
    EXPECT_EQ(control->mDragEvents, (std::vector<std::string>{"capture", "end"}));
}

TEST(ControlConditions, DisablingAParentAnnouncesItThenEachChildLastFirst)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto first = Shown(parent, u"first");
    const auto second = Shown(parent, u"second");
    const auto recorder = MakeRC<Recorder>();
    for (const RCPtr<LControl>& control :
         {RCPtr<LControl>(parent), RCPtr<LControl>(first), RCPtr<LControl>(second)})
        recorder->Listen(control, {u"NID_ENABLED_CONDITION_CHANGE"});
    parent->SetEnabled(false);
    EXPECT_EQ(recorder->Names(),
              (Names{"parent:NID_ENABLED_CONDITION_CHANGE", "second:NID_ENABLED_CONDITION_CHANGE",
                     "first:NID_ENABLED_CONDITION_CHANGE"}));
    EXPECT_NE(first->GetConditionsParam(), second->GetConditionsParam());
}

TEST(ControlVisibility, HidingAnnouncesTheSubtreeAndAnswersTheVisibilityWithAncestors)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto child = Shown(parent, u"child");
    const auto recorder = MakeRC<Recorder>();
    recorder->Listen(parent, {u"NID_VISIBLITY_CONDITION_CHANGE"});
    recorder->Listen(child, {u"NID_VISIBLITY_CONDITION_CHANGE"});
    EXPECT_FALSE(parent->SetVisible(false));
    EXPECT_EQ(recorder->Names(),
              (Names{"parent:NID_VISIBLITY_CONDITION_CHANGE", "child:NID_VISIBLITY_CONDITION_CHANGE"}));
    EXPECT_FALSE(child->SetVisible(true));
    EXPECT_TRUE(parent->SetVisible(true));
    EXPECT_TRUE(child->IsVisible(true));
}

TEST(ControlClose, DetachesFromTheParentAndLeavesTheOverlayCounts)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto floating = MakeChild(parent, u"floating", {.ClipToParent = false});
    floating->mCapture = true;
    ASSERT_EQ(parent->GetOverlayCount(), 1);
    EXPECT_EQ(floating->Close(), 0);
    EXPECT_FALSE(floating->GetParent());
    EXPECT_EQ(parent->GetOverlayCount(), 0);
    EXPECT_FALSE(floating->GetLayoutDescriptor()->IsVisible);
    EXPECT_TRUE(floating->GetLayoutDescriptor()->ClipToParent);
    EXPECT_FALSE(floating->ComputeConditions() & Condition::Capture);

    const auto top = Shown(nullptr, u"top");
    ASSERT_EQ(top->SetRootWindow(MakeRC<LRootWindow>()), S_OK);
    EXPECT_EQ(top->Close(), S_OK);
    EXPECT_FALSE(top->GetRootWindow());
}

TEST(ControlClose, DeferredClosesHappenBeforeTheParentTakesANewChild)
{
    const auto parent = Shown(nullptr, u"parent");
    const auto a = Shown(parent, u"a");
    const auto b = Shown(parent, u"b");
    EXPECT_EQ(parent->CloseChildDeferred(a), S_OK);
    EXPECT_EQ(parent->CloseChildDeferred(b), S_OK);
    EXPECT_EQ(parent->CloseChildDeferred(MakeRC<ProbeControl>(nullptr, u"stranger")), E_INVALIDARG);
    EXPECT_FALSE(a->IsVisible(false));
    EXPECT_EQ(parent->GetIdleRequests(), 1);
    EXPECT_EQ(parent->GetChildren().GetCount(), 2u);
    // A closed control's name is free again for the new child.
    const auto replacement = Shown(parent, u"a");
    EXPECT_EQ(replacement->GetParent(), parent);
    EXPECT_EQ(parent->GetChildren().GetCount(), 1u);
    EXPECT_FALSE(a->GetParent());
    EXPECT_FALSE(b->GetParent());
    EXPECT_EQ(parent->GetIdleRequests(), 0);
}

// A root window: its own distributor is where controls register for "NID_IDLE".
class DistributingRootWindow final : public LRootWindow
{
};

RCPtr<ProbeControl> Created(const RCPtr<LControl>& parent, const char16_t* name)
{
    const RCPtr<ProbeControl> control = Shown(parent, name);
    control->Initialize();
    control->SetCreated(true);
    return control;
}

TEST(ControlIdle, RequestsMadeBeforeTheWindowRegisterWhenTheTreeJoinsIt)
{
    const auto top = Created(nullptr, u"top");
    const auto child = Created(top, u"child");
    const auto grandchild = Shown(child, u"grandchild");
    EXPECT_EQ(child->CloseChildDeferred(grandchild), S_OK);
    EXPECT_EQ(child->GetIdleRequests(), 1);

    const auto window = MakeRC<DistributingRootWindow>();
    ASSERT_EQ(top->SetRootWindow(window), S_OK);
    EXPECT_EQ(window->GetRegistrationCount(), 1);
    window->Distribute(LNotification::Create(u"NID_IDLE", LNotification::GetEmptyPayload()));
    EXPECT_FALSE(grandchild->GetParent());
    EXPECT_EQ(child->GetIdleRequests(), 0);
    EXPECT_EQ(window->GetRegistrationCount(), 0);
}

TEST(ControlIdle, TheRegistrationLastsUntilTheLastRequestIsDropped)
{
    const auto top = Created(nullptr, u"top");
    const auto window = MakeRC<DistributingRootWindow>();
    ASSERT_EQ(top->SetRootWindow(window), S_OK);
    EXPECT_EQ(top->StartIdle(), S_OK);
    EXPECT_EQ(top->StartIdle(), S_OK);
    EXPECT_EQ(top->StopIdle(), S_OK);
    EXPECT_EQ(window->GetRegistrationCount(), 1);
    EXPECT_EQ(top->StopIdle(), S_OK);
    EXPECT_EQ(window->GetRegistrationCount(), 0);
    EXPECT_EQ(top->StopIdle(), S_FALSE);

    // A control without a handler cannot register: its request is dropped.
    const auto bare = Shown(top, u"bare");
    EXPECT_EQ(bare->StartIdle(), E_FAIL);
    EXPECT_EQ(bare->GetIdleRequests(), 0);
}

} // namespace
