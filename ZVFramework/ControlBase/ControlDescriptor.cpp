#include "ZVFramework/ControlBase/ControlDescriptor.h"

namespace ZV
{

ZVRESULT LControlDescriptor::AddSubControl(const RCPtr<LControlDescriptor>& descriptor)
{
    return mSubControls.Add(descriptor);
}

ZVRESULT LControlDescriptor::SetSkinDescriptor(const RCPtr<LSkinDescriptor>& skin)
{
    mSkinDescriptor = skin;
    return S_OK;
}

ZVRESULT LControlDescriptor::SetLayoutDescriptor(const RCPtr<LLayoutDescriptor>& layout)
{
    mLayoutDescriptor = layout;
    return S_OK;
}

ZVRESULT LControlDescriptor::SetCreateParams(const RCPtr<LStringTable>& table)
{
    mCreateParams = table;
    return S_OK;
}

RCPtr<LControlDescriptor> LControlDescriptor::Clone(const String& newName) const
{
    RCPtr<LControlDescriptor> clone(
        new LControlDescriptor(mClass, newName.IsEmpty() ? mName : newName, mParent));
    clone->mSubControls.AppendAll(mSubControls);
    clone->mSkinDescriptor = mSkinDescriptor;
    clone->mLayoutDescriptor = mLayoutDescriptor;
    clone->mCreateParams = mCreateParams;
    clone->mCreateFunction = mCreateFunction;
    return clone;
}

} // namespace ZV
