#pragma once
// What a root window asks of a root control that is a dialog when the user
// closes the dialog's window: the dialog's own close request, which its
// listeners may refuse, instead of a plain end of the window. Dialogs live in
// the controls layer above; this is their face toward the root window.
// User-interface thread.

#include "ZVFramework/ObjectBase/Result.h"

#include <cstdint>

namespace ZV
{

class IDialogCloseTarget
{
public:
    // The result of a window closed by the user: cancel.
    static constexpr std::int32_t kCancelResult = 2;

    virtual ZVRESULT EndDialog(std::int32_t result) = 0;

protected:
    ~IDialogCloseTarget() = default;
};

} // namespace ZV
