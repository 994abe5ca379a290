#pragma once
// The controls' test kit: a fixture that makes a tree of real controls from a
// small inline skin document and drives it as a user and a clock would.
//
//   class ButtonTest : public ZVTest::ControlKit {};
//   TEST_F(ButtonTest, ClickTurnsItOn)
//   {
//       Make(KitSkin(Control("Framework.Button", "b", At(10, 10, 40, 20), "",
//                            Param("AUTO_VALUE_SET", "True"), "States14")));
//       const auto button = Get<LButton>("b");        // a path below "top"
//       Record(button, {u"NID_VALUE_CHANGE", u"NID_LEFT_CLICK"});
//       Click({20, 20});                              // window client points
//       EXPECT_EQ(Take(), Strings({"b:NID_VALUE_CHANGE", "b:NID_LEFT_CLICK"}));
//       Advance(300);                                 // clock and idle passes
//   }
//
// - Documents: KitSkin(sub-controls) wraps them in "top" (a "Framework.Panel"
//   filling the 200 x 100 window) with the drawing material of
//   ControlTreeSupport.h plus the look lists "States14" and "States7" (14 and 7
//   plain looks: the active look index is the state look) and "Track" (3).
//   Control, Param (ControlsTestSupport.h), Sub and At (ControlTreeSupport.h)
//   write the sub-controls. Every framework control type is registered through
//   GetViewControlTypes(), plus "Test.View" (a bare scroll view) and
//   "Test.Trace" (a control that logs its input calls).
// - Clock and idle: the application's clock is manual and starts at 0.
//   Now(), SetClock(ms), AdvanceClock(ms) move it without idle; Idle(n) runs n
//   idle passes of the application (root-window queues, "NID_IDLE" to the
//   controls holding idle requests); Advance(ms, step) moves the clock in steps
//   of `step` ms (10 by default) with one idle pass after each step.
// - Window: mServices (FakeWindowServices: Active, Focus, Cursor, Buttons,
//   Pointer, Calls) under a real LRootWindow mWindow; Captured(), Focused() and
//   Hovered() read the window's capture, focus and hover controls.
// - Pointer: Move, Press, Release, Click, DoubleClick (two press/release
//   pairs, the second a double click) and Drag take window client points and go
//   through the root window's routing, with held buttons kept in mServices.
// - Keys: KeyDown, KeyUp (virtual key, KeyCode::Mod* modifiers) and Type
//   (characters) route to the focused control; SiblingKey offers a key as
//   "NID_SIBLING_KEY" from a control to its listeners and answers the result.
// - Notifications: Record(control, names) listens; Take() answers
//   "sender:NID_NAME" in delivery order and forgets them; Entries() gives the
//   recorded values and condition bits as well.
// - Measuring: the application's renderer is LRecordingRenderer (7 pixels per
//   character, lines 15 high), so text sizes are the same everywhere.

#include "ControlBase/WindowTestSupport.h"
#include "Controls/ControlsTestSupport.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ZVTest
{

using Strings = std::vector<std::string>;

// The kit's drawing material: ControlTreeSupport's, plus "States14",
// "States7" and "Track".
std::string KitMaterial();

// A skin document whose top-level control "top" (a panel over the whole
// 200 x 100 window) holds the sub-controls.
std::string KitSkin(const std::string& subControls);

class ControlKit : public WindowTree
{
protected:
    ControlKit();
    ~ControlKit() override;

    // WindowTree's Control(path) would hide the sub-control writer in tests.
    using WindowTree::Control;
    static std::string Control(const std::string& type, const std::string& name, const std::string& attributes,
                               const std::string& children = "", const std::string& params = "",
                               const std::string& lookList = "")
    {
        return ZVTest::Control(type, name, attributes, children, params, lookList);
    }

    // Loads the document and attaches "top" to the window; once per test (the
    // factory keeps the first skin set it read).
    void Make(const std::string& document) { WindowTree::Make(document); }

    // The descendant of "top" at a path of names ("bar/channel/thumb"), as T; null when absent.
    template <class T = LControl>
    RCPtr<T> Get(const std::string& path) const
    {
        return RCPtr<T>(dynamic_cast<T*>(Find(path).Get()));
    }
    RCPtr<LControl> Find(const std::string& path) const;

    // Clock and idle.
    std::uint32_t Now() const;
    void SetClock(std::uint32_t milliseconds);
    void AdvanceClock(std::uint32_t milliseconds);
    void Idle(int passes = 1);
    void Advance(std::uint32_t milliseconds, std::uint32_t step = 10);

    // Window state.
    RCPtr<LControl> Captured() const { return mWindow->GetCaptureControl(); }
    RCPtr<LControl> Focused() const { return mWindow->GetFocusControl(); }
    RCPtr<LControl> Hovered() const { return mWindow->GetHoverControl(); }
    // A control's top-left corner in window client coordinates.
    PointT<std::int32_t> WindowPoint(const LControl& control, PointT<std::int32_t> local = {}) const;

    // Pointer input in window client coordinates; buttons are InputMask bits.
    void Move(PointT<std::int32_t> point, std::int32_t modifiers = 0);
    void Press(PointT<std::int32_t> point, std::int32_t button = InputMask::LeftButton, std::int32_t modifiers = 0);
    void Release(PointT<std::int32_t> point, std::int32_t button = InputMask::LeftButton,
                 std::int32_t modifiers = 0);
    void Click(PointT<std::int32_t> point, std::int32_t button = InputMask::LeftButton, std::int32_t modifiers = 0);
    void DoubleClick(PointT<std::int32_t> point, std::int32_t button = InputMask::LeftButton);
    // Press at from, move to to in one step, release there.
    void Drag(PointT<std::int32_t> from, PointT<std::int32_t> to);

    // Keys to the focused control.
    void KeyDown(std::uint32_t virtualKey, std::int32_t modifiers = 0);
    void KeyUp(std::uint32_t virtualKey, std::int32_t modifiers = 0);
    void Type(const std::u16string& characters, std::int32_t modifiers = 0);
    // "NID_SIBLING_KEY" with a key press from the control; the parameter's result afterwards.
    std::int32_t SiblingKey(const RCPtr<LControl>& from, std::uint32_t virtualKey, std::int32_t modifiers = 0);

    // Notifications.
    void Record(const RCPtr<LControl>& control, std::initializer_list<const char16_t*> names);
    Strings Take();
    const std::vector<Recorder::Entry>& Entries() const { return mRecorder->mEntries; }

    const RCPtr<Recorder> mRecorder = MakeRC<Recorder>();
};

} // namespace ZVTest
