#pragma once
// What the control base asks of a popup menu: a control made from the skin's
// "contextMenu" descriptor as a hidden child of the control that opens it,
// given its menu and then placed in its root window. The popup menu of the
// controls layer derives from it. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LPopupMenuBase : public LControl
{
public:
    using LControl::LControl;

    // Gives the new, hidden popup menu the menu it shows.
    virtual void SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) = 0;
    // Places the popup in its root window and shows it; the result is not examined.
    virtual ZVRESULT PositionInRootWindow() = 0;
};

} // namespace ZV
