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

void LFileDropper::OnDragEnd()
{
    const RCPtr<LControl> self = KeepAlive();
    LControl::OnDragEnd();
    if (const RCPtr<LControl> parent = GetParent())
        parent->CloseChildDeferred(self);
}

} // namespace ZV
