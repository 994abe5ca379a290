#include "ZVFramework/ControlBase/LayoutDescriptor.h"

namespace ZV
{

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Create()
{
    return RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
}

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Clone() const
{
    return RCPtr<LLayoutDescriptor>(new LLayoutDescriptor(*this));
}

ZVRESULT LLayoutDescriptor::GetPlacement(int axis, Placement& position, SizeSpec& size) const
{
    if (axis != 0 && axis != 1)
        return E_INVALIDARG;
    const bool x = axis == 0;
    position.Position = x ? XPosition : YPosition;
    position.IsDocked = x ? XIsDocked : YIsDocked;
    size = x ? XSize : YSize;
    return S_OK;
}

} // namespace ZV
