// LControl: hover, presses and releases, clicks, capture and wheel routing.

#include "ZVFramework/ControlBase/Control.h"

#include "ZVFramework/Application/ApplicationServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZV
{

namespace
{

bool IsButton(std::int32_t button)
{
    return button == InputMask::LeftButton || button == InputMask::MiddleButton ||
           button == InputMask::RightButton;
}

std::uint32_t Milliseconds()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
}

// Whether the control or an ancestor floats above the others.
bool IsInFloatingLayer(const LControl& control)
{
    for (const LControl* c = &control; c; c = c->GetParent().Get())
        if (c->GetLayoutDescriptor() && !c->GetLayoutDescriptor()->ClipToParent)
            return true;
    return false;
}

} // namespace

bool LControl::TakesPointerInput() const
{
    return IsVisible(true) && GetLayout().IsEnabled && (!mParent || mParent->IsEnabled(true));
}

void LControl::OnMouseEnter()
{
    mHover = true;
    UpdateConditions();
}

void LControl::OnMouseLeave()
{
    mHover = false;
    UpdateConditions();
}

// A control that may not take the focus hands the press to its parent; one
// without a parent leaves the focus where it is.
void LControl::FocusFollowsPress()
{
    if (!mNotFocusable && !IsInsideNotFocusableScope())
        SetFocus(true);
    else if (mParent)
        mParent->RequestFocus(RCPtr<LControl>(this));
}

void LControl::CallButtonHook(std::int32_t button, bool down, const RCPtr<LMouseButtonParam>& param)
{
    switch (button)
    {
    case InputMask::LeftButton:
        down ? OnLeftButtonDown(param) : OnLeftButtonUp(param);
        break;
    case InputMask::MiddleButton:
        down ? OnMiddleButtonDown(param) : OnMiddleButtonUp(param);
        break;
    default:
        down ? OnRightButtonDown(param) : OnRightButtonUp(param);
        break;
    }
}

void LControl::OnMouseDown(const RCPtr<LMouseButtonParam>& param)
{
    if (!param || !IsButton(param->GetButton()))
        return;
    if (!mCapture && !TakesPointerInput())
        return;
    const RCPtr<LControl> self = KeepAlive();
    if (!mCapture)
        FocusFollowsPress();
    const std::int32_t button = param->GetButton();
    if (button == InputMask::LeftButton)
        mLastLeftPress = param;
    CallButtonHook(button, true, param);
    SendNotification(u"NID_MOUSE_DOWN", param);
    if (!mCapture)
        static_cast<UITarget&>(*this).OnDragBeginAt(button, param->GetPoint().x, param->GetPoint().y);
}

void LControl::BeginDragIfMoved(const RCPtr<LPointWithModifiersParam>& param)
{
    if (!mLeftPressed && !mMiddlePressed && !mRightPressed)
        return;
    const PointT<std::int32_t> press{RoundToInt32(mPressPoint.x - mRect.x), RoundToInt32(mPressPoint.y - mRect.y)};
    const PointT<std::int32_t>& point = param->GetPoint();
    const std::int64_t distance = std::max(std::llabs(std::int64_t{point.x} - press.x),
                                           std::llabs(std::int64_t{point.y} - press.y));
    if (distance < mDragThreshold)
        return;
    // Listeners see a move at the press point before the drag begins.
    static_cast<UITarget&>(*this).OnMouseMove(
        LPointWithModifiersParam::Create(press, param->GetModifiers(), 0));
    if (mLeftPressed)
        mLeftDrag = true;
    else if (mMiddlePressed)
        mMiddleDrag = true;
    else
        mRightDrag = true;
    mLeftPressed = mMiddlePressed = mRightPressed = false;
    UpdateConditions();
}

void LControl::OnMouseMove(const RCPtr<LPointWithModifiersParam>& param)
{
    if (!param)
        return;
    const RCPtr<LControl> self = KeepAlive();
    mMoveTime = Milliseconds();
    BeginDragIfMoved(param);
    OnPointerMove(param);
    SendNotification(u"NID_MOUSE_MOVE", param);
    if (mLeftDrag && mDragMode != 0)
        OnDrag(param);
    mPreviousMoveTime = mMoveTime;
}

void LControl::OnMouseUp(const RCPtr<LMouseButtonParam>& param)
{
    if (!param || !IsButton(param->GetButton()))
        return;
    if (!TakesPointerInput() && !mCapture)
        return;
    const RCPtr<LControl> self = KeepAlive();
    const std::int32_t button = param->GetButton();
    CallButtonHook(button, false, param);
    const bool pressed = (button == InputMask::LeftButton && mLeftPressed) ||
                         (button == InputMask::MiddleButton && mMiddlePressed) ||
                         (button == InputMask::RightButton && mRightPressed);
    const bool dragged = (button == InputMask::LeftButton && mLeftDrag) ||
                         (button == InputMask::MiddleButton && mMiddleDrag) ||
                         (button == InputMask::RightButton && mRightDrag);
    const bool click = mHover && (pressed || (dragged && mDragMode == 0));
    if (button == InputMask::LeftButton && mLeftDrag && mDragMode == 6)
        StartFlingOnRelease();
    SendNotification(u"NID_MOUSE_UP", param);
    if (mCapture && param->GetHeldButtons() == 0)
        static_cast<UITarget&>(*this).OnCaptureLost();
    if (click && GetLayout().IsEnabled && (!mParent || mParent->IsEnabled(true)))
        DispatchClick(param);
}

void LControl::OnCaptureLost()
{
    if (!mCapture)
        return;
    const RCPtr<LControl> self = KeepAlive();
    mCapture = false;
    mLeftPressed = mMiddlePressed = mRightPressed = false;
    mLeftDrag = mMiddleDrag = mRightDrag = false;
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        root->ReleaseCaptureControl();
    UpdateConditions();
    mLastLeftPress = nullptr;
}

std::int32_t LControl::OnMouseWheel(const RCPtr<LMouseWheelParam>& param)
{
    if (!param)
        return -1;
    const bool horizontal = param->GetDirection() == WheelLeft || param->GetDirection() == WheelRight;
    const RCPtr<LControl> self = KeepAlive();
    RCPtrArray<LControl, 1, 0> visited;
    RCPtr<LControl> current(this);
    while (current)
    {
        const std::int32_t result = horizontal ? current->OnHorizontalWheel(param) : current->OnWheel(param);
        if (result != S_FALSE)
            return result;
        if (!IsInFloatingLayer(*current))
        {
            current = current->mParent;
            continue;
        }
        // Beneath a floating layer lies another control than the parent.
        const RCPtr<LRootWindow> root = current->GetRootWindow();
        visited.Add(current);
        current = nullptr;
        if (!root)
            break;
        for (std::uint32_t i = 0; i < visited.GetCount(); ++i)
            visited.GetDataConst()[i]->SetHitTestExcluded(true);
        root->FindControlAt(current, param->GetPoint(), true);
        for (std::uint32_t i = 0; i < visited.GetCount(); ++i)
            visited.GetDataConst()[i]->SetHitTestExcluded(false);
    }
    return S_FALSE;
}

std::int32_t LControl::OnLayoutRequest()
{
    UpdatePlacement();
    return S_OK;
}

// The hooks: nothing in the base control.

void LControl::OnLeftButtonDown(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnLeftButtonUp(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnMiddleButtonDown(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnMiddleButtonUp(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnRightButtonDown(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnRightButtonUp(const RCPtr<LMouseButtonParam>&) {}

void LControl::OnPointerMove(const RCPtr<LPointWithModifiersParam>&) {}

std::int32_t LControl::OnWheel(const RCPtr<LMouseWheelParam>&)
{
    return S_FALSE;
}

std::int32_t LControl::OnHorizontalWheel(const RCPtr<LMouseWheelParam>&)
{
    return S_FALSE;
}

// Clicks

std::int32_t LControl::DispatchClick(const RCPtr<LMouseButtonParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    switch (param->GetButton())
    {
    case InputMask::LeftButton:
        return OnLeftClick(param);
    case InputMask::MiddleButton:
        return OnMiddleClick(param);
    case InputMask::RightButton:
        return OnRightClick(param);
    default:
        return E_INVALIDARG;
    }
}

std::int32_t LControl::OnLeftClick(const RCPtr<LMouseButtonParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const RCPtr<LControl> self = KeepAlive();
    LeftClicked(param);
    SendNotification(u"NID_LEFT_CLICK", param);
    return S_OK;
}

std::int32_t LControl::OnMiddleClick(const RCPtr<LMouseButtonParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const RCPtr<LControl> self = KeepAlive();
    MiddleClicked(param);
    SendNotification(u"NID_MIDDLE_CLICK", param);
    return S_OK;
}

std::int32_t LControl::OnRightClick(const RCPtr<LMouseButtonParam>& param)
{
    if (!param)
        return E_INVALIDARG;
    const RCPtr<LControl> self = KeepAlive();
    RightClicked(param);
    SendNotification(u"NID_RIGHT_CLICK", param);
    if (const RCPtr<LMenuDescriptor> menu = GetContextMenuDescriptor())
        ShowContextMenu(menu);
    return S_OK;
}

void LControl::LeftClicked(const RCPtr<LMouseButtonParam>&) {}

void LControl::MiddleClicked(const RCPtr<LMouseButtonParam>&) {}

void LControl::RightClicked(const RCPtr<LMouseButtonParam>&) {}

} // namespace ZV
