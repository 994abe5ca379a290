#pragma once
// What the control base asks of a popup menu: a control made from the skin's
// "contextMenu" descriptor as a hidden child of the control that opens it,
// given its menu and then shown at the pointer. The popup menu of the controls
// layer implements it beside its list-box base. User-interface thread only.

#include "ZVFramework/ControlBase/MenuDescriptor.h"

namespace ZV
{

class LPopupMenuBase
{
public:
    virtual ~LPopupMenuBase() = default;

    // Gives the popup menu the menu it shows.
    virtual ZVRESULT SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) = 0;
    // Places the popup at the pointer inside its root window and shows it.
    virtual ZVRESULT ShowAtPointer() = 0;
};

} // namespace ZV
