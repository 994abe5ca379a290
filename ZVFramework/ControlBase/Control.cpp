#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

ZVRESULT LControl::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor)
{
    mControlDescriptor = descriptor;
    return S_OK;
}

const RCPtr<LRootWindow>& LControl::GetRootWindow() const
{
    const LControl* top = this;
    while (top->mParent)
        top = top->mParent.Get();
    return top->mRootWindow;
}

ZVRESULT LControl::SetRootWindow(const RCPtr<LRootWindow>& rootWindow)
{
    if (mParent)
        return E_FAIL;
    mRootWindow = rootWindow;
    return S_OK;
}

} // namespace ZV
