#pragma once
// Helpers of the pointer, drag and fling tests: a window whose held buttons
// the test sets, that hit-tests its top-level control and sends "NID_IDLE",
// and a tree of a top-level control with a child "button", driven through the
// control's UITarget entry points on the test application's clock.

#include "ControlBase/ControlTestSupport.h"
#include "ControlBase/WindowTestSupport.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZVTest
{

using namespace ZV;

class PointerWindow final : public LRootWindow
{
public:
    explicit PointerWindow(IWindowOSServices* services) : LRootWindow(nullptr, services) {}

    SizeT<double> GetClientSize() const override { return {200, 100}; }
    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point, bool) override
    {
        found = nullptr;
        PointT<std::int32_t> hit;
        std::int32_t z = std::numeric_limits<std::int32_t>::min();
        return mTop ? mTop->FindControlAt(found, point, true, hit, z) : found;
    }
    void Idle() { Distribute(LNotification::Create(u"NID_IDLE", LNotification::GetEmptyPayload())); }

    LControl* mTop = nullptr;
};

// A child that logs its focus calls and answers wheel steps as told.
class PointerControl : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;
    using LControl::mAppliedOffset;

    // Opaque everywhere, so that hit testing needs no looks.
    bool IsTransparentAt(const PointT<std::int32_t>&) override { return false; }
    std::int32_t SetFocus(bool) override
    {
        mLog.push_back(NameOf(RCPtr<LControl>(this)) + " focus");
        return S_OK;
    }
    std::int32_t RequestFocus(const RCPtr<LControl>& child) override
    {
        mLog.push_back(NameOf(RCPtr<LControl>(this)) + " request " + NameOf(child));
        return S_OK;
    }
    std::int32_t OnWheel(const RCPtr<LMouseWheelParam>&) override
    {
        mLog.push_back(NameOf(RCPtr<LControl>(this)) + " wheel");
        return mWheelResult;
    }
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override
    {
        const std::uint32_t started = conditions->GetNewConditions() & ~conditions->GetOldConditions();
        if ((started & Condition::LeftDrag) && mModeOnDrag != 0)
            SetDragMode(mModeOnDrag, mFlagsOnDrag);
    }

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    std::vector<std::string>& mLog = Log();
    std::int32_t mWheelResult = S_FALSE;
    std::int32_t mModeOnDrag = 0;
    std::int32_t mFlagsOnDrag = 0;
};

template <class Control = PointerControl>
RCPtr<Control> MakePointerControl(const RCPtr<LControl>& parent, const char16_t* name, const RectT<double>& rect,
                                  bool clipToParent = true)
{
    const RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    layout->ClipToParent = clipToParent;
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Test.Pointer"), String(name), nullptr);
    descriptor->SetLayoutDescriptor(layout);
    const auto control = MakeRC<Control>(nullptr, name);
    control->ApplyDescriptor(descriptor);
    if (parent)
        control->SetParent(parent);
    PlaceAt(*control, rect);
    control->Initialize();
    control->SetCreated(true);
    return control;
}

class PointerTree : public testing::Test
{
protected:
    void SetUp() override
    {
        PointerControl::Log().clear();
        mWindow->mTop = mTop.Get();
        ASSERT_EQ(mTop->SetRootWindow(mWindow), S_OK);
        mRecorder->Listen(mButton, {u"NID_MOUSE_DOWN", u"NID_MOUSE_UP", u"NID_MOUSE_MOVE", u"NID_LEFT_CLICK",
                                    u"NID_MIDDLE_CLICK", u"NID_RIGHT_CLICK"});
    }
    void TearDown() override
    {
        mWindow->ReleaseCaptureControl();
        mTop->SetRootWindow(nullptr);
        mWindow->ForgetWindowServices();
    }

    void Press(LControl& control, std::int32_t button, PointT<std::int32_t> point)
    {
        mServices.Buttons |= button;
        static_cast<UITarget&>(control).OnMouseDown(
            LMouseButtonParam::Create(button, point, 0, 0, mServices.Buttons, 0));
    }
    void Release(LControl& control, std::int32_t button, PointT<std::int32_t> point)
    {
        mServices.Buttons &= ~button;
        static_cast<UITarget&>(control).OnMouseUp(LMouseButtonParam::Create(button, point, 0, 0, mServices.Buttons, 0));
    }
    void Move(LControl& control, PointT<std::int32_t> point)
    {
        static_cast<UITarget&>(control).OnMouseMove(LPointWithModifiersParam::Create(point, 0, 0));
    }
    // The notifications recorded so far, with the point of each; then forgets them.
    std::vector<std::string> Take()
    {
        std::vector<std::string> names = mRecorder->Names();
        mRecorder->mEntries.clear();
        return names;
    }

    const RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>(nullptr);
    FakeWindowServices mServices;
    const RCPtr<PointerWindow> mWindow = MakeRC<PointerWindow>(&mServices);
    const RCPtr<PointerControl> mTop = MakePointerControl(nullptr, u"top", {0, 0, 200, 100});
    const RCPtr<PointerControl> mButton = MakePointerControl(mTop, u"button", {10, 10, 50, 20});
    const RCPtr<Recorder> mRecorder = MakeRC<Recorder>();
    using Strings = std::vector<std::string>;
};

} // namespace ZVTest
