#pragma once
// A text label: shows its text through its look, never takes the focus, and
// offers its own text as the tooltip when the text does not fit. User-interface
// thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LLabel final : public LControl
{
public:
    LLabel(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    ZVRESULT PostInitialize() override;
    String GetToolTipText() override;
};

} // namespace ZV
