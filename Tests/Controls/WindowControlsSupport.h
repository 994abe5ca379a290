#pragma once
// A real root window over recording window services with the framework's
// control types registered: the test moves the pointer, presses and releases
// buttons through the window, sets the application clock and runs idle passes.
// Each fixture starts its clock a million milliseconds after the last one, so
// the times a control remembers across instances never look recent.

#include "ControlBase/WindowTestSupport.h"
#include "Controls/ControlsTestSupport.h"
#include "ZVFramework/Controls/ControlTypes.h"

namespace ZVTest
{

class WindowControls : public WindowTree
{
protected:
    WindowControls()
    {
        RegisterFrameworkControlTypes(*mFactory, GetViewControlTypes());
        static std::uint32_t start = 0;
        start += 1000000;
        mApplication->SetMilliseconds(start);
    }

    // The window's client area becomes width x height at the screen's corner.
    void SetClientSize(std::int32_t width, std::int32_t height) { mServices.Client = {0, 0, width, height}; }

    RCPtr<LControl> Find(const std::string& path) const
    {
        RCPtr<LControl> control = mWindow->GetRootControl();
        std::istringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return control;
    }
    template <class T>
    RCPtr<T> Get(const std::string& path) const
    {
        return RCPtr<T>(dynamic_cast<T*>(Find(path).Get()));
    }

    // Pointer input at window points.
    void Move(PointT<std::int32_t> point)
    {
        mServices.Pointer = point;
        mWindow->OnMouseMoveEvent(point, 0, 0);
    }
    void Press(PointT<std::int32_t> point, std::int32_t button = 1)
    {
        mServices.Pointer = point;
        mServices.Buttons |= button;
        mWindow->OnMouseButton(LRootWindow::ButtonPress, button, 0, point, 0);
    }
    void Release(PointT<std::int32_t> point, std::int32_t button = 1)
    {
        mServices.Pointer = point;
        mServices.Buttons &= ~button;
        mWindow->OnMouseButton(LRootWindow::ButtonRelease, button, 0, point, 0);
    }

    // One idle pass of the window; Wait moves the clock first.
    void Idle() { mWindow->Distribute(LNotification::Create(u"NID_IDLE", LNotification::GetEmptyPayload())); }
    void Wait(std::uint32_t milliseconds)
    {
        mApplication->AdvanceMilliseconds(milliseconds);
        Idle();
    }
};

// A window-coordinate rectangle of a control, for comparisons.
inline RectT<double> WindowRect(const LControl& control)
{
    const PointT<double> origin = control.GetWindowOrigin();
    return {origin.x, origin.y, control.GetRect().width, control.GetRect().height};
}

} // namespace ZVTest
