#include "ZVFramework/Controls/FileDropper.h"

#include "ZVFramework/Controls/ControlHelpers.h"

namespace ZV
{

namespace
{

constexpr std::int32_t kDropMode = 1;
constexpr std::int32_t kBothAxes = 3;

} // namespace

ZVRESULT LFileDropper::PostInitialize()
{
    SetNotFocusable(true);
    SetVisible(true);
    return S_OK;
}

void LFileDropper::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    if (!conditions || !ConditionTurnedOn(*conditions, Condition::LeftPressed))
        return;
    SetDragMode(kDropMode, kBothAxes);
    SetDragThreshold(0);
}

void LFileDropper::CaptureDragOrigin()
{
    LControl::CaptureDragOrigin();
    mDragStart = {GetRect().x, GetRect().y};
}

// The drag begins at the press itself, so a click is a drag that went nowhere.
void LFileDropper::OnDragEnd()
{
    const RCPtr<LControl> self = KeepAlive();
    const bool moved = GetRect().x != mDragStart.x || GetRect().y != mDragStart.y;
    LControl::OnDragEnd();
    if (const RCPtr<LControl> parent = GetParent(); parent && moved)
        parent->CloseChildDeferred(self);
}

} // namespace ZV
