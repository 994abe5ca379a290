// LControl: placement and layout from the layout descriptor.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlGeometry.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr double kTextBoxLimit = 8388608.0;

// What one axis reads of a rectangle, a point or a size.
double& Along(PointT<double>& point, int axis)
{
    return axis == 0 ? point.x : point.y;
}

double& Along(SizeT<double>& size, int axis)
{
    return axis == 0 ? size.width : size.height;
}

double Along(const RectT<double>& rect, int axis)
{
    return axis == 0 ? rect.x : rect.y;
}

double Extent(const RectT<double>& rect, int axis)
{
    return axis == 0 ? rect.width : rect.height;
}

double Scaled(float rel, double extent)
{
    return std::round(static_cast<double>(rel) * extent);
}

// The reference frame one axis is laid out in.
struct AxisFrame
{
    double ParentOrigin = 0;
    double ParentSize = 0;
    double ClientSize = 0;
    double Scroll = 0;
    double Pointer = 0;
};

// The base and extent of a named sibling on one axis: (0, 0) when it is
// missing, the pointer position without a parent.
void SiblingReference(const RCPtr<LControl>& parent, const String& name, int axis, const AxisFrame& frame,
                      double& base, double& extent)
{
    base = 0;
    extent = 0;
    if (!parent)
    {
        base = frame.Pointer;
        return;
    }
    const RCPtr<LControl>& sibling = parent->FindChild(name);
    if (!sibling)
        return;
    const RCPtr<LLayoutDescriptor>& layout = sibling->GetLayoutDescriptor();
    const bool docked = layout && (axis == 0 ? layout->XIsDocked : layout->YIsDocked);
    base = Along(sibling->GetRect(), axis) - (docked ? frame.Scroll : 0.0);
    extent = Extent(sibling->GetRect(), axis);
}

// Whether an axis is placed or sized against the parent (kind 0), or against a named control
// (position kind 2, size kind 3).
bool RefersToParent(const LLayoutDescriptor& layout)
{
    return layout.XPosition.ToControlKind == 0 || layout.YPosition.ToControlKind == 0 ||
           layout.XSize.ToControlKind == 0 || layout.YSize.ToControlKind == 0;
}

bool RefersToNamedControl(const LLayoutDescriptor& layout)
{
    return layout.XPosition.ToControlKind == 2 || layout.YPosition.ToControlKind == 2 ||
           layout.XSize.ToControlKind == 3 || layout.YSize.ToControlKind == 3;
}

// Position and size of one axis, after the anchor and the docking shift.
void ComputeAxis(const LLayoutDescriptor& layout, const RCPtr<LControl>& parent, int axis,
                 const AxisFrame& frame, double& position, double& size)
{
    const LLayoutDescriptor::PositionSpec& place = axis == 0 ? layout.XPosition : layout.YPosition;
    const LLayoutDescriptor::SizeSpec& extent = axis == 0 ? layout.XSize : layout.YSize;
    const float anchor = place.PlacementAnchor;
    double base = 0;
    double length = 0;
    switch (place.ToControlKind)
    {
    case 0:
        position = Scaled(place.Rel, frame.ParentSize) + place.Abs + frame.ParentOrigin;
        break;
    case 2:
        SiblingReference(parent, place.ToControlName, axis, frame, base, length);
        position = Scaled(place.Rel, length) + base + place.Abs;
        break;
    default:
        position = Scaled(place.Rel, frame.ClientSize) + place.Abs;
        break;
    }
    if (extent.ToControlKind == 2)
    {
        size = std::max(extent.Abs, 0.0);
    }
    else
    {
        double farEdge = 0;
        switch (extent.ToControlKind)
        {
        case 0:
            farEdge = Scaled(extent.Rel, frame.ParentSize) + frame.ParentOrigin + extent.Abs;
            break;
        case 3:
            SiblingReference(parent, extent.ToControlName, axis, frame, base, length);
            farEdge = Scaled(extent.Rel, length) + base + extent.Abs;
            break;
        default:
            farEdge = Scaled(extent.Rel, frame.ClientSize) + extent.Abs;
            break;
        }
        // The control stretches until its edge on the far side of the anchor reaches the far edge.
        const double distance = farEdge - position;
        size = 0;
        if (distance > 0 && anchor >= 0.0f && anchor < 1.0f)
            size = distance * static_cast<double>(1.0f / (1.0f - anchor));
        else if (distance < 0 && anchor > 0.0f && anchor <= 1.0f)
            size = distance * static_cast<double>(1.0f / -anchor);
    }
    position -= static_cast<double>(anchor) * size;
    if (axis == 0 ? layout.XIsDocked : layout.YIsDocked)
        position += frame.Scroll;
}

} // namespace

ZVRESULT ComputeControlRect(const RCPtr<LLayoutDescriptor>& layout, const RCPtr<LControl>& parent,
                            const RectT<double>& parentRect, const SizeT<double>& clientSize,
                            const PointT<double>& pointer, RectT<double>& rect)
{
    if (!layout)
        return parent || (parentRect.width > 0 && parentRect.height > 0) ? E_INVALIDARG : S_OK;
    AxisFrame frames[2] = {{parentRect.x, parentRect.width, clientSize.width, 0, pointer.x},
                           {parentRect.y, parentRect.height, clientSize.height, 0, pointer.y}};
    if (parent)
    {
        const RectT<double> client = parent->GetLookClientRect(-1);
        const RectT<double>& parentBounds = parent->GetRect();
        frames[0] = {-client.x, parentBounds.width, client.width, parent->GetScrollOffset().x, 0};
        frames[1] = {-client.y, parentBounds.height, client.height, parent->GetScrollOffset().y, 0};
    }
    ComputeAxis(*layout, parent, 0, frames[0], rect.x, rect.width);
    ComputeAxis(*layout, parent, 1, frames[1], rect.y, rect.height);
    rect.RoundEdges();
    return S_OK;
}

ZVRESULT LControl::UpdatePlacement()
{
    if (!mLayoutDescriptor)
        return E_FAIL;
    RectT<double> rect;
    if (mParent)
    {
        ComputeControlRect(mLayoutDescriptor, mParent, {}, {}, {}, rect);
    }
    else
    {
        if (mCreated && !mRootWindow)
            return E_FAIL;
        IApplicationServices* application = GetApplicationServices();
        RCPtr<LRootWindow> rootWindow = mRootWindow;
        if (!rootWindow && application)
            rootWindow = application->GetActiveRootWindow();
        if (!rootWindow && application && application->GetRootWindows().GetCount() != 0)
            rootWindow = *application->GetRootWindows().GetAtConst(0);
        if (!rootWindow || !application)
            return E_FAIL;
        // Without a parent, the parent is the work area and a named control the pointer. Each answer is
        // a round trip to the display, so only what the layout reads is asked for.
        const bool readsWorkArea = RefersToParent(*mLayoutDescriptor);
        const bool readsPointer = RefersToNamedControl(*mLayoutDescriptor);
        const PointT<std::int32_t> clientOrigin =
            readsWorkArea || readsPointer ? rootWindow->GetClientOrigin() : PointT<std::int32_t>{};
        const RectT<std::int32_t> workArea =
            readsWorkArea ? application->GetWorkArea() : RectT<std::int32_t>{};
        const PointT<std::int32_t> cursor =
            readsPointer ? application->GetCursorPos() : PointT<std::int32_t>{};
        ComputeControlRect(
            mLayoutDescriptor, nullptr,
            {-static_cast<double>(clientOrigin.x), -static_cast<double>(clientOrigin.y),
             static_cast<double>(workArea.width), static_cast<double>(workArea.height)},
            rootWindow->GetClientSize(),
            {static_cast<double>(cursor.x) - clientOrigin.x, static_cast<double>(cursor.y) - clientOrigin.y},
            rect);
    }
    PointT<double> position{rect.x, rect.y};
    SizeT<double> size{rect.width, rect.height};
    RefineLayoutRect(position, size);
    FinishLayoutRect(position, size);
    rect = {position.x, position.y, size.width, size.height};
    rect.Normalize();
    return SetRectangle(rect);
}

std::int32_t LControl::RefineLayoutRect(PointT<double>& position, SizeT<double>& size)
{
    std::int32_t result = S_OK;
    for (int axis = 0; axis < 2; ++axis)
    {
        const std::int32_t step = RefineAxis(axis, position, size);
        if (step < 0 || result < 0)
            result = std::min(result, step);
        else
            result = std::max(result, step);
    }
    return result;
}

std::int32_t LControl::FinishLayoutRect(PointT<double>& position, SizeT<double>& size)
{
    std::int32_t result = S_OK;
    for (int axis = 0; axis < 2; ++axis)
        result = std::max(result, FinishAxis(axis, position, size));
    return result;
}

double LControl::TextMinimum(int axis, const SizeT<double>& size)
{
    const LLayoutDescriptor& layout = GetLayout();
    const std::int32_t overflow = axis == 0 ? layout.TextOverflowX : layout.TextOverflowY;
    const RCPtr<LLook>& look = GetLook(-1);
    // Only Expand grows the width; a wrapping text keeps it.
    if (overflow == 0 || (axis == 0 && overflow != 1) || !look || !look->GetText())
        return 0;
    LFontText& text = *look->GetText();
    const LLookDescriptor::TextProperties& box = look->GetDescriptor()->GetTextProperties();
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    const double boxWidth = std::clamp(
        static_cast<double>(box.RightAbs + box.RightRel * width - (box.LeftAbs + box.LeftRel * width)),
        -kTextBoxLimit, kTextBoxLimit);
    const double boxHeight = std::clamp(
        static_cast<double>(box.BottomAbs + box.BottomRel * height - (box.TopAbs + box.TopRel * height)),
        -kTextBoxLimit, kTextBoxLimit);
    const float share = axis == 0 ? box.RightRel - box.LeftRel : box.BottomRel - box.TopRel;
    if (axis == 0)
    {
        text.SetWordWrap(false);
        const double missing = std::ceil(text.GetNaturalWidth() - boxWidth);
        if (!(missing > 0) || share == 0.0f)
            return 0;
        double minimum = std::ceil(missing / share) + size.width;
        const LLayoutDescriptor::LimitSpec& maximum = layout.XMaxSize;
        if (!maximum.ToNamedControl && maximum.Abs > 0 && maximum.Abs < minimum)
        {
            // The text wraps rather than growing past the maximum.
            minimum = maximum.Abs;
            text.SetWordWrap(true);
        }
        return minimum;
    }
    // Measured at the width the look wraps at: its text box, not the control.
    const double missing = std::ceil(text.GetHeightForWidth(static_cast<std::int32_t>(boxWidth)) - boxHeight);
    if (!(missing > 0) || share == 0.0f)
        return 0;
    return std::ceil(missing / share) + size.height;
}

std::int32_t LControl::RefineAxis(int axis, PointT<double>& position, SizeT<double>& size)
{
    const LLayoutDescriptor& layout = GetLayout();
    const LLayoutDescriptor::LimitSpec& minimum = axis == 0 ? layout.XMinSize : layout.YMinSize;
    const float anchor = (axis == 0 ? layout.XPosition : layout.YPosition).PlacementAnchor;
    double& p = Along(position, axis);
    double& s = Along(size, axis);
    if (!minimum.ToNamedControl)
    {
        const double m = std::max(minimum.Abs, TextMinimum(axis, size));
        if (!(s < m))
            return 0;
        p -= std::round(anchor * (m - s));
        s = m;
        return 1;
    }
    RectT<double> reference;
    if (mChildren.GetCount() == 0 || !FindLimitReference(minimum.ToControlName, position, false, reference))
        return 0;
    std::int32_t result = 0;
    const double extent = Extent(reference, axis);
    if (extent > 0)
    {
        const double farEdge = minimum.Rel * extent + Along(reference, axis) + minimum.Abs;
        if (p <= farEdge && p + s < farEdge)
        {
            result = anchor >= 0.0f && anchor < 1.0f ? 1 : E_FAIL;
            if (result == 1)
            {
                p -= std::round(anchor * (farEdge - (p + s)) / (1.0 - anchor));
                s = std::round(farEdge) - p;
            }
        }
        else if (p > farEdge)
        {
            result = anchor > 0.0f && anchor <= 1.0f ? 1 : E_FAIL;
            if (result == 1)
            {
                const double d = p - farEdge;
                p -= d;
                s += std::round(d / anchor);
            }
        }
    }
    AddChildrenBorder(axis, minimum.ToControlName, size);
    return result;
}

std::int32_t LControl::FinishAxis(int axis, PointT<double>& position, SizeT<double>& size)
{
    const LLayoutDescriptor& layout = GetLayout();
    const LLayoutDescriptor::LimitSpec& maximum = axis == 0 ? layout.XMaxSize : layout.YMaxSize;
    const float anchor = (axis == 0 ? layout.XPosition : layout.YPosition).PlacementAnchor;
    double& p = Along(position, axis);
    double& s = Along(size, axis);
    if (!maximum.ToNamedControl)
    {
        if (maximum.Abs == 0 || !(s > maximum.Abs))
            return 0;
        p += std::round(anchor * (s - maximum.Abs));
        s = maximum.Abs;
        return 1;
    }
    RectT<double> reference;
    if (mChildren.GetCount() == 0 || !FindLimitReference(maximum.ToControlName, position, true, reference) ||
        !(reference.width > kEmptyExtent) || !(reference.height > kEmptyExtent))
        return 0;
    std::int32_t result = 0;
    const double farEdge = maximum.Rel * Extent(reference, axis) + Along(reference, axis) + maximum.Abs;
    if (p < farEdge && farEdge < p + s)
    {
        // Mirrors the named minimum: the anchor point stays where it was; an
        // anchor on the far edge keeps the near edge instead.
        const double anchorPoint = p + anchor * s;
        const double newSize =
            anchor < 1.0f ? std::round((farEdge - anchorPoint) / (1.0 - anchor)) : farEdge - p;
        p = anchor < 1.0f ? std::round(farEdge) - newSize : p;
        s = newSize;
        result = 1;
    }
    AddChildrenBorder(axis, maximum.ToControlName, size);
    return result;
}

bool LControl::FindLimitReference(const String& name, const PointT<double>& position, bool forMaximum,
                                  RectT<double>& reference) const
{
    const RectT<double> client = GetLookClientRect(-1);
    const auto childBox = [&](const LControl& child, bool dockingShift)
    {
        const LLayoutDescriptor& layout = child.GetLayout();
        RectT<double> box = child.GetRect();
        box.x += client.x - mScrollOffset.x + position.x;
        box.y += client.y - mScrollOffset.y + position.y;
        if (dockingShift && (layout.XIsDocked || layout.YIsDocked))
        {
            box.x -= mScrollOffset.x;
            box.y -= mScrollOffset.y;
        }
        return box;
    };
    if (const RCPtr<LControl>& child = FindChild(name))
    {
        reference = childBox(*child, true);
        return true;
    }
    if (name != String(u"Children"))
        return false;
    const RCPtr<LControl>& first = mChildren.GetAt(0, ChildControlList::StorageOrder);
    if (forMaximum && DockedAxes(first->GetLayout()) == 2)
        return false;
    RectT<double> box = childBox(*first, false);
    for (std::uint32_t i = mChildren.GetCount(); i-- > 1;)
    {
        const RCPtr<LControl>& child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        if (!forMaximum && !child->GetLayout().ClipToParent)
            continue;
        const RectT<double> next = childBox(*child, true);
        const double right = std::max(box.x + box.width, next.x + next.width);
        const double bottom = std::max(box.y + box.height, next.y + next.height);
        box.x = std::min(box.x, next.x);
        box.y = std::min(box.y, next.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
    }
    // Only the box's size counts: it is placed at the control's anchor point.
    const LLayoutDescriptor& layout = GetLayout();
    reference = {position.x - layout.XPosition.PlacementAnchor * box.width,
                 position.y - layout.YPosition.PlacementAnchor * box.height, box.width, box.height};
    return true;
}

void LControl::AddChildrenBorder(int axis, const String& name, SizeT<double>& size) const
{
    if (name != String(u"Children") || GetActiveLookIndex() < 0)
        return;
    const RectT<double> client = GetLookClientRect(-1);
    Along(size, axis) += Extent(mRect, axis) - Extent(client, axis);
}

SizeT<double>& LControl::GetMinimumSize(SizeT<double>& size)
{
    // Asks for nothing on each axis and reads what the limits and the text give.
    LLayoutDescriptor& layout = GetWritableLayout();
    for (int axis = 0; axis < 2; ++axis)
    {
        LLayoutDescriptor::SizeSpec& record = axis == 0 ? layout.XSize : layout.YSize;
        const LLayoutDescriptor::SizeSpec former = record;
        record = {2, {}, 0.0f, 0.0};
        UpdatePlacement();
        Along(size, axis) = Extent(mRect, axis);
        record = former;
        UpdatePlacement();
    }
    return size;
}

SizeT<double>& LControl::GetMaximumSize(SizeT<double>& size)
{
    const LLayoutDescriptor& layout = GetLayout();
    size = {layout.XMaxSize.ToNamedControl ? 0.0 : layout.XMaxSize.Abs,
            layout.YMaxSize.ToNamedControl ? 0.0 : layout.YMaxSize.Abs};
    return size;
}

} // namespace ZV
