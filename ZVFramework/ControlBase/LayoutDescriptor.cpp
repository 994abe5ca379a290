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

ZVRESULT LLayoutDescriptor::SetPlacement(int axis, const Placement& position, const SizeSpec& size)
{
    if (axis != 0 && axis != 1)
        return E_INVALIDARG;
    const bool x = axis == 0;
    (x ? XPosition : YPosition) = position.Position;
    (x ? XIsDocked : YIsDocked) = position.IsDocked;
    (x ? XSize : YSize) = size;
    return S_OK;
}

ZVRESULT LLayoutDescriptor::SetSizeLimits(int axis, const LimitSpec& minimum, const LimitSpec& maximum)
{
    if (axis != 0 && axis != 1)
        return E_INVALIDARG;
    (axis == 0 ? XMinSize : YMinSize) = minimum;
    (axis == 0 ? XMaxSize : YMaxSize) = maximum;
    return S_OK;
}

ZVRESULT LLayoutDescriptor::GetSizeLimits(int axis, LimitSpec& minimum, LimitSpec& maximum) const
{
    if (axis != 0 && axis != 1)
        return E_INVALIDARG;
    minimum = axis == 0 ? XMinSize : YMinSize;
    maximum = axis == 0 ? XMaxSize : YMaxSize;
    return S_OK;
}

bool LLayoutDescriptor::SameRecord(const Placement& a, const Placement& b)
{
    const PositionSpec& p = a.Position;
    const PositionSpec& q = b.Position;
    return a.IsDocked == b.IsDocked && p.PlacementAnchor == q.PlacementAnchor &&
           p.ToControlKind == q.ToControlKind && p.Rel == q.Rel && p.Abs == q.Abs &&
           (p.ToControlKind != 2 || p.ToControlName == q.ToControlName);
}

bool LLayoutDescriptor::SameRecord(const SizeSpec& a, const SizeSpec& b)
{
    return a.ToControlKind == b.ToControlKind && a.Rel == b.Rel && a.Abs == b.Abs &&
           (a.ToControlKind != 3 || a.ToControlName == b.ToControlName);
}

bool LLayoutDescriptor::SameRecord(const LimitSpec& a, const LimitSpec& b)
{
    return a.ToNamedControl == b.ToNamedControl && a.Rel == b.Rel && a.Abs == b.Abs &&
           (!a.ToNamedControl || a.ToControlName == b.ToControlName);
}

} // namespace ZV
