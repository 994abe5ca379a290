#pragma once
// A small control the user picks up and drops: a left press makes it a drag
// and drop of itself (both axes, at once, with the drop cursors of the drag),
// and when a drag that moved it ends the control hides and its parent closes
// it at the next idle step; a click leaves it where it is. It registers
// nothing with the system and reads no files. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LFileDropper final : public LControl
{
public:
    LFileDropper(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    void CaptureDragOrigin() override;
    // Stores the new placement, then, when the control moved, asks the parent to close it.
    void OnDragEnd() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Not focusable, shown; 0.
    ZVRESULT PostInitialize() override;

private:
    PointT<double> mDragStart;
};

} // namespace ZV
