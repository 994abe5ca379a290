#pragma once
// The input interface through which a root window delivers pointer, capture,
// key, wheel, layout and focus events to a control. LControl implements it;
// the root window calls it on the user-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"

#include <cstdint>

namespace ZV
{

class LKeyParam;
class LMouseButtonParam;
class LMouseWheelParam;
class LPointWithModifiersParam;

class UITarget
{
public:
    virtual void OnMouseEnter() = 0;
    virtual void OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) = 0;
    virtual void OnMouseDown(const RCPtr<LMouseButtonParam>& param) = 0;
    virtual void OnMouseUp(const RCPtr<LMouseButtonParam>& param) = 0;
    virtual void OnMouseLeave() = 0;
    // 0 when a press starts being tracked for a drag, 1 when it is ignored.
    virtual std::int32_t OnDragBeginAt(std::int32_t button, std::int32_t x, std::int32_t y) = 0;
    virtual void OnCaptureLost() = 0;
    virtual void OnKey(const RCPtr<LKeyParam>& param) = 0;
    // The control's answer goes back to the root window: 1 when it did not use the step.
    virtual std::int32_t OnMouseWheel(const RCPtr<LMouseWheelParam>& param) = 0;
    virtual std::int32_t OnLayoutRequest() = 0;
    virtual bool CanReleaseFocus() = 0;
    virtual std::int32_t KillFocus() = 0;

protected:
    ~UITarget() = default;
};

} // namespace ZV
