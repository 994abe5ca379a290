// LControl: focus scopes.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

bool LControl::IsInsideNotFocusableScope() const
{
    if (!mParent || mFocusIgnoresParent)
        return false;
    for (const LControl* ancestor = mParent.Get(); ancestor; ancestor = ancestor->mParent.Get())
    {
        if (ancestor->mNotFocusable)
            return true;
        if (ancestor->mFocusIgnoresParent)
            return false;
    }
    return false;
}

} // namespace ZV
