#include "ZVFramework/Controls/Splitter.h"

#include "ZVFramework/Application/CursorNames.h"
#include "ZVFramework/Controls/ControlHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZV
{

namespace
{

constexpr double kNoLimit = 4503599627370496.0; // 2^52
// Sizes closer than this count as unchanged by a layout step.
constexpr double kSizeTolerance = 2.220446049250313e-15;
constexpr std::int32_t kSlideMode = 3;
constexpr std::int32_t kNormalLook = 0;
constexpr std::int32_t kHoverLook = 1;
constexpr std::int32_t kDraggedLook = 2;
constexpr std::int32_t kFocusedStep = 3;
constexpr std::int32_t kDisabledLook = 6;
constexpr std::int32_t kPositionNamesSibling = 2;
constexpr std::int32_t kPositionInClient = 1;
constexpr std::int32_t kSizeOfSelf = 2;
constexpr std::int32_t kSizeNamesSibling = 3;

using Layout = LLayoutDescriptor;

double Along(const RectT<double>& rect, int axis)
{
    return axis == 0 ? rect.x : rect.y;
}

double Along(const PointT<double>& point, int axis)
{
    return axis == 0 ? point.x : point.y;
}

double Extent(const RectT<double>& rect, int axis)
{
    return axis == 0 ? rect.width : rect.height;
}

double Extent(const SizeT<double>& size, int axis)
{
    return axis == 0 ? size.width : size.height;
}

// The absolute size limits of an axis; a limit relative to another control counts as none (0).
double MinimumOf(const Layout& layout, int axis)
{
    const Layout::LimitSpec& limit = axis == 0 ? layout.XMinSize : layout.YMinSize;
    return limit.ToNamedControl ? 0.0 : limit.Abs;
}

double MaximumOf(const Layout& layout, int axis)
{
    const Layout::LimitSpec& limit = axis == 0 ? layout.XMaxSize : layout.YMaxSize;
    return limit.ToNamedControl ? 0.0 : limit.Abs;
}

// The size a control's layout gives it on an axis before and after its minimum and maximum.
struct LaidOutSize
{
    double First = 0.0;
    double Final = 0.0;
};

LaidOutSize LayOut(LControl& control, const RCPtr<LControl>& parent, int axis)
{
    RectT<double> first;
    ComputeControlRect(control.GetLayoutDescriptor(), parent, {}, {}, {}, first);
    PointT<double> position{first.x, first.y};
    SizeT<double> size{first.width, first.height};
    control.RefineLayoutRect(position, size);
    control.FinishLayoutRect(position, size);
    return {Extent(first, axis), Extent(size, axis)};
}

// Gives a control's size record on an axis another absolute value, keeping what it is relative to.
void SetSizeAbs(LControl& control, int axis, double value)
{
    Layout::Placement placement;
    Layout::SizeSpec size;
    const RCPtr<LLayoutDescriptor>& layout = control.GetLayoutDescriptor();
    if (!layout || Failed(layout->GetPlacement(axis, placement, size)))
        return;
    size.Abs = value;
    control.SetPlacement(axis, placement, size);
}

} // namespace

// The allowed range of the bar's coordinate on its axis.
struct LSplitterBase::Limits
{
    double Lower = 0.0;
    double Upper = kNoLimit;
};

LSplitterBase::LSplitterBase(const RCPtr<LControl>& parent, const String& name, bool vertical)
    : LControl(parent, name), mVertical(vertical)
{
}

ZVRESULT LSplitterBase::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    SetCursor(GetNamedCursor(mVertical ? UI_CURSOR_SIZE_WE : UI_CURSOR_SIZE_NS));
    return result;
}

// Looks and drag mode

void LSplitterBase::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    if (conditions && ConditionTurnedOn(*conditions, Condition::LeftDrag))
        SetDragMode(kSlideMode, mVertical ? 1 : 2);
    if (conditions && ConditionTurnedOff(*conditions, Condition::LeftDrag))
        mNeighbour = nullptr;
    UpdateStateLook();
}

void LSplitterBase::UpdateStateLook()
{
    if (!IsEnabled(true))
    {
        SelectLook(kDisabledLook);
        return;
    }
    const std::uint32_t conditions = ComputeConditions();
    const bool captured = (conditions & Condition::Capture) != 0;
    const bool hovered = (conditions & Condition::Hover) != 0;
    std::int32_t look = kNormalLook;
    if (captured && (conditions & Condition::LeftDrag))
        look = hovered ? kDraggedLook : kHoverLook;
    else if (hovered && !captured)
        look = kHoverLook;
    if (conditions & Condition::HasFocus)
        look += kFocusedStep;
    SelectLook(look);
}

// Limits

RCPtr<LControl> LSplitterBase::FindNeighbour() const
{
    const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor();
    const RCPtr<LControl>& parent = GetParent();
    if (!layout || !parent)
        return nullptr;
    const Layout::PositionSpec& position = mVertical ? layout->XPosition : layout->YPosition;
    if (position.ToControlKind != kPositionNamesSibling)
        return nullptr;
    const RCPtr<LControl>& neighbour = parent->FindChild(position.ToControlName);
    return neighbour.Get() == this ? nullptr : neighbour;
}

void LSplitterBase::AddNeighbourLimits(const LControl& neighbour, double sizeAbs, double p,
                                       Limits& limits) const
{
    const RCPtr<LLayoutDescriptor>& layout = neighbour.GetLayoutDescriptor();
    if (!layout)
        return;
    const double minimum = MinimumOf(*layout, Axis());
    const double maximum = MaximumOf(*layout, Axis());
    limits.Lower = std::max(limits.Lower, p - (sizeAbs - minimum));
    if (maximum > 0)
        limits.Upper = std::min(limits.Upper, p + (maximum - sizeAbs));
}

void LSplitterBase::AddDependentLimits(double p, bool layoutOnly, Limits& limits) const
{
    const RCPtr<LControl> parent = GetParent();
    const RCPtr<LLayoutDescriptor>& own = GetLayoutDescriptor();
    if (!parent || !own)
        return;
    const int axis = Axis();
    const ChildControlList& siblings = parent->GetChildren();
    for (std::uint32_t i = 0; i < siblings.GetCount(); ++i)
    {
        const RCPtr<LControl> sibling = siblings.GetAt(i, ChildControlList::StorageOrder);
        const RCPtr<LLayoutDescriptor>& layout = sibling->GetLayoutDescriptor();
        if (sibling.Get() == this || !layout || layout->LayoutOrder <= own->LayoutOrder)
            continue;
        const Layout::PositionSpec& position = axis == 0 ? layout->XPosition : layout->YPosition;
        const Layout::SizeSpec& size = axis == 0 ? layout->XSize : layout->YSize;
        const bool sizeNamesBar = size.ToControlKind == kSizeNamesSibling && size.ToControlName == GetName();
        const bool positionNamesBar = position.ToControlKind == kPositionNamesSibling &&
                                      position.ToControlName == GetName() &&
                                      size.ToControlKind != kSizeOfSelf;
        if (!sizeNamesBar && !positionNamesBar)
            continue;
        double extent = Extent(sibling->GetRect(), axis);
        if (layoutOnly)
        {
            const LaidOutSize laidOut = LayOut(*sibling, parent, axis);
            if (std::abs(laidOut.Final - laidOut.First) < kSizeTolerance)
                continue;
            extent = laidOut.First;
        }
        const double minimum = MinimumOf(*layout, axis);
        const double maximum = MaximumOf(*layout, axis);
        // A sibling that grows when the bar moves towards it (placed after the bar) bounds the bar from
        // above.
        if ((sizeNamesBar ? size.Rel : position.Rel) != 0.0f)
        {
            limits.Upper = std::min(limits.Upper, p + (extent - minimum));
            if (maximum > 0)
                limits.Lower = std::max(limits.Lower, p - (maximum - extent));
        }
        else
        {
            limits.Lower = std::max(limits.Lower, p - (extent - minimum));
            if (maximum > 0)
                limits.Upper = std::min(limits.Upper, p + (maximum - extent));
        }
    }
}

// Dragging

void LSplitterBase::CaptureDragOrigin()
{
    const int axis = Axis();
    const double p = Along(GetRect(), axis);
    Limits limits;
    mNeighbour = FindNeighbour();
    Layout::Placement placement;
    Layout::SizeSpec size;
    if (mNeighbour && Succeeded(GetLayoutDescriptor()->GetPlacement(axis, placement, size)))
    {
        // The bar moves freely during the drag and names its neighbour again at the end.
        mSavedPosition = placement;
        placement.Position.ToControlKind = kPositionInClient;
        placement.Position.ToControlName = String();
        placement.Position.Rel = 0.0f;
        placement.Position.Abs = p;
        SetPlacement(axis, placement, size);
        if (const RCPtr<LLayoutDescriptor>& layout = mNeighbour->GetLayoutDescriptor();
            layout && Succeeded(layout->GetPlacement(axis, placement, size)))
            mNeighbourSizeAbs = size.Abs;
        AddNeighbourLimits(*mNeighbour, mNeighbourSizeAbs, p, limits);
    }
    AddDependentLimits(p, false, limits);
    // The drag limits the pointer, measured from the press point.
    const double press = Along(GetPressPoint(), axis);
    mLower = press + (limits.Lower - p);
    mUpper = press + (limits.Upper - p);
    LControl::CaptureDragOrigin();
}

// The limits narrow the drag's own rectangle, so that the bar also stays in its parent's visible area.
void LSplitterBase::ConstrainDragBounds(RectT<double>& bounds)
{
    double& start = mVertical ? bounds.x : bounds.y;
    double& extent = mVertical ? bounds.width : bounds.height;
    const double lower = std::max(start, mLower);
    const double upper = std::min(start + extent, mUpper);
    start = lower;
    extent = std::max(upper - lower, 0.0);
}

void LSplitterBase::OnDragStep(const RCPtr<LPointWithModifiersParam>&)
{
    if (mNeighbour)
        SetSizeAbs(*mNeighbour, Axis(), mNeighbourSizeAbs + Along(mAppliedOffset, Axis()));
}

void LSplitterBase::OnDragEnd()
{
    const RCPtr<LControl> self = KeepAlive();
    Layout::Placement placement;
    Layout::SizeSpec size;
    if (mNeighbour && Succeeded(GetLayoutDescriptor()->GetPlacement(Axis(), placement, size)))
        SetPlacement(Axis(), mSavedPosition, size);
    LControl::OnDragEnd();
}

// Layout

std::int32_t LSplitterBase::OnLayoutRequest()
{
    const std::int32_t result = LControl::OnLayoutRequest();
    // The neighbour's new size lays the siblings out again: that is the same pass.
    if (mCorrecting)
        return result;
    const int axis = Axis();
    const double p = Along(GetRect(), axis);
    Limits limits;
    const RCPtr<LControl> neighbour = FindNeighbour();
    Layout::Placement placement;
    Layout::SizeSpec size;
    const bool sized = neighbour && neighbour->GetLayoutDescriptor() &&
                       Succeeded(neighbour->GetLayoutDescriptor()->GetPlacement(axis, placement, size));
    if (sized)
        AddNeighbourLimits(*neighbour, size.Abs, p, limits);
    AddDependentLimits(p, true, limits);
    if (limits.Lower > limits.Upper)
        std::swap(limits.Lower, limits.Upper);
    const double d = p < limits.Lower ? limits.Lower - p : p > limits.Upper ? limits.Upper - p : 0.0;
    if (d == 0.0 || !sized)
        return result;
    const RCPtr<LControl> self = KeepAlive();
    mCorrecting = true;
    SetSizeAbs(*neighbour, axis, size.Abs + d);
    mCorrecting = false;
    return result;
}

} // namespace ZV
