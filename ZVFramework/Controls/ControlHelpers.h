#pragma once
// Small helpers the controls share: edges of condition bits, icons on every
// look, the application clock in seconds, and moving or sizing a child on one
// axis through its layout.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

inline bool ConditionTurnedOn(const LConditionsParam& conditions, std::uint32_t bit)
{
    return (conditions.GetNewConditions() & bit) && !(conditions.GetOldConditions() & bit);
}

inline bool ConditionTurnedOff(const LConditionsParam& conditions, std::uint32_t bit)
{
    return !(conditions.GetNewConditions() & bit) && (conditions.GetOldConditions() & bit);
}

// The named child as the given class; null when it is missing or of another class.
template <class T>
RCPtr<T> FindChildAs(const LControl& parent, const char16_t* name)
{
    return RCPtr<T>(dynamic_cast<T*>(parent.FindChild(String(name)).Get()));
}

// Every look of the control draws the bitmap unscaled instead of its client,
// the last look first; a null bitmap clears the pictures.
inline void SetIconOnEveryLook(LControl& control, const ConstRCPtr<LBitmap>& icon)
{
    // The look's added picture is drawn unscaled, instead of the client part.
    constexpr std::int32_t kIconResizeType = 0;
    for (std::uint32_t i = control.GetLookCount(); i-- > 0;)
        if (control.GetLook(static_cast<std::int32_t>(i)))
            control.SetLookBitmap(icon, kIconResizeType, static_cast<std::int32_t>(i), true);
}

// The application's elapsed time; 0 without an application.
inline double ElapsedSeconds()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetElapsedTime() : 0.0;
}

// Writes the control's position on an axis (0 x, 1 y) as an absolute place in
// its parent's client area, keeping the size record; the control moves there.
inline void SetAxisPosition(LControl& control, int axis, double position)
{
    LLayoutDescriptor::Placement placement;
    LLayoutDescriptor::SizeSpec size;
    const RCPtr<LLayoutDescriptor>& layout = control.GetLayoutDescriptor();
    if (!layout || Failed(layout->GetPlacement(axis, placement, size)))
        return;
    placement.Position = {0.0f, 1, {}, 0.0f, position};
    control.SetPlacement(axis, placement, size);
}

// Writes the control's size on an axis as a fixed length, keeping its position record.
inline void SetAxisSize(LControl& control, int axis, double length)
{
    LLayoutDescriptor::Placement placement;
    LLayoutDescriptor::SizeSpec size;
    const RCPtr<LLayoutDescriptor>& layout = control.GetLayoutDescriptor();
    if (!layout || Failed(layout->GetPlacement(axis, placement, size)))
        return;
    control.SetPlacement(axis, placement, {2, {}, 0.0f, length});
}

} // namespace ZV
