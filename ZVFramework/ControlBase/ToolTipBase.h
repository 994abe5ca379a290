#pragma once
// What the control base asks of a tooltip control: a control made from the
// skin's "toolTip" descriptor as a child of its owner, shown once it has its
// text, and hidden (and detached from its owner) when the owner's tooltip
// goes away. The tooltip control of the controls layer derives from it.
// User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LToolTipBase : public LControl
{
public:
    using LControl::LControl;

    // Places the tooltip for its owner and makes it appear; the result is not examined.
    virtual ZVRESULT Show() = 0;
    // Hides the tooltip and removes it from its owner's children; the result is not examined.
    virtual ZVRESULT Hide() = 0;
};

} // namespace ZV
