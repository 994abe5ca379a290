// LControl: value scaling, geometry queries, text, scrolling, invalidation
// and idle requests.

#include "ZVFramework/ControlBase/Control.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr double kMaxExtent = 4503599627370496.0; // 2^52
constexpr double kMaxTextWidth = 8388608.0;       // 2^23

double ClampExtent(double value)
{
    return std::clamp(value, -kMaxExtent, kMaxExtent);
}

bool Contains(const RectT<double>& rect, const PointT<double>& point)
{
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y &&
           point.y < rect.y + rect.height;
}

} // namespace

// Value scaling

double LControl::NormalizedToValue(double normalized) const
{
    if (mScaleType == 1)
        return mMinimum * std::pow(mMaximum / mMinimum, normalized);
    return mMinimum + (mMaximum - mMinimum) * normalized;
}

double LControl::ValueToNormalized(double value) const
{
    if (mMinimum == mMaximum)
        return 0.0;
    value = std::clamp(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
    if (mScaleType == 1)
        return std::log(value / mMinimum) / std::log(mMaximum / mMinimum);
    return (value - mMinimum) / (mMaximum - mMinimum);
}

// Geometry queries

RectT<double>& LControl::GetClientRect(RectT<double>& rect)
{
    const RectT<double> client = GetLookClientRect(-1);
    rect = {0, 0, ClampExtent(client.width), ClampExtent(client.height)};
    return rect;
}

RectT<double>& LControl::GetVisibleContentRect(RectT<double>& rect)
{
    GetClientRect(rect);
    rect.x = mScrollOffset.x;
    rect.y = mScrollOffset.y;
    return rect;
}

PointT<double> LControl::GetPositionInParent() const
{
    if (!mParent)
        return {mRect.x, mRect.y};
    const RectT<double> client = mParent->GetLookClientRect(-1);
    return {mRect.x - mParent->mScrollOffset.x + client.x, mRect.y - mParent->mScrollOffset.y + client.y};
}

bool LControl::HitTest(const PointT<std::int32_t>& point)
{
    const PointT<double> shifted{point.x + ClampExtent(std::round(mRect.x)),
                                 point.y + ClampExtent(std::round(mRect.y))};
    return Contains(mRect, shifted);
}

bool LControl::IsTextClipped() const
{
    const RCPtr<LLook>& look = GetLook(-1);
    if (!look)
        return false;
    const RCPtr<LFontText>& text = look->GetText();
    if (!text)
        return !mText.IsEmpty();
    double area = 0.0;
    const LLookDescriptor& descriptor = *look->GetDescriptor();
    if (descriptor.HasTextProperties())
    {
        const LLookDescriptor::TextProperties& edges = descriptor.GetTextProperties();
        const double width = std::clamp(mRect.width, -kMaxTextWidth, kMaxTextWidth);
        area = (edges.RightRel * width + edges.RightAbs) - (edges.LeftRel * width + edges.LeftAbs);
    }
    const double line = text->GetLineCount() > 0 ? text->GetLineRect(0).width : 0.0;
    return area < line;
}

// Text

std::int32_t LControl::SetText(const String& text)
{
    return ApplyText(text, true) ? S_OK : S_FALSE;
}

bool LControl::ApplyText(const String& text, bool relayout)
{
    if (text == mText)
        return false;
    // Only a top-level control holds its root window: its text is the window's title.
    if (mRootWindow && mRootWindow->GetWindowServices())
        mRootWindow->GetWindowServices()->SetTitle(text);
    mText = text;
    for (std::uint32_t i = mLooks.GetCount(); i-- > 0;)
        if (const RCPtr<LLook>& look = mLooks.GetDataConst()[i])
            look->SetText(text);
    const LLayoutDescriptor& layout = GetLayout();
    const bool textSizesX = !layout.XMinSize.ToNamedControl && layout.TextOverflowX != 0;
    const bool textSizesY = !layout.YMinSize.ToNamedControl && layout.TextOverflowY != 0;
    if (relayout && (textSizesX || textSizesY))
        UpdatePlacement();
    Invalidate({0, 0, mRect.width, mRect.height}, layout.ClipToParent);
    return true;
}

// Scrolling

const PointT<double>& LControl::SetScrollOffset(const PointT<double>& offset)
{
    const PointT<double> rounded{std::round(offset.x), std::round(offset.y)};
    if (rounded == mScrollOffset)
        return mScrollOffset;
    const RCPtr<LControl> self = KeepAlive();
    InvalidateOverlays();
    const PointT<double> former = mScrollOffset;
    mScrollOffset = rounded;
    for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
    {
        const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        child->OnParentScrolled(former, rounded);
    }
    Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    ScrollCachedContent(former, rounded);
    SendNotification(u"NID_SCROLL_OFFSET_CHANGE", nullptr);
    FollowPointerAfterScroll();
    return mScrollOffset;
}

// The content moved under a resting pointer: the hover moves with it.
void LControl::FollowPointerAfterScroll()
{
    const RCPtr<LRootWindow> root = GetRootWindow();
    if (!root)
        return;
    const PointT<std::int32_t> cursor = root->GetCursorPosition();
    const PointT<double> origin = GetWindowOrigin();
    if (!Contains({origin.x, origin.y, mRect.width, mRect.height}, {static_cast<double>(cursor.x), static_cast<double>(cursor.y)}))
        return;
    RCPtr<LControl> found;
    root->FindControlAt(found, cursor, true);
}

std::int32_t LControl::OnParentScrolled(const PointT<double>&, const PointT<double>&)
{
    const LLayoutDescriptor& layout = GetLayout();
    if (layout.XIsDocked || layout.YIsDocked)
        UpdatePlacement();
    return S_OK;
}

void LControl::ScrollCachedContent(const PointT<double>&, const PointT<double>&) {}

void LControl::BeginGeometryChange() {}

void LControl::OnLookMetricsChanged() {}

std::int32_t LControl::OnRectangleChanged(const RCPtr<LControl>& child)
{
    if (!mApplyingChildren)
        UpdatePlacement();
    OnChildRectChanged(child);
    return S_OK;
}

void LControl::OnChildRectChanged(const RCPtr<LControl>&) {}

// Invalidation

std::int32_t LControl::Invalidate(const RectT<double>& rect, bool clip)
{
    const PointT<double> origin = GetWindowOrigin();
    return InvalidateRect({rect.x + origin.x, rect.y + origin.y, rect.width, rect.height}, clip, rect);
}

std::int32_t LControl::InvalidateRect(const RectT<double>& windowRect, bool clip, const RectT<double>& clipRect)
{
    if (!GetLayout().IsVisible || !(mRect.width > 0) || !(mRect.height > 0))
        return S_FALSE;
    const RCPtr<LRootWindow>& root = GetRootWindow();
    const PointT<double> position = GetPositionInParent();
    RectT<double> area = clipRect;
    const bool clipped = clip && GetLayout().ClipToParent;
    if (clipped && (mParent || root))
    {
        const SizeT<double> outer =
            mParent ? SizeT<double>{mParent->mRect.width, mParent->mRect.height} : root->GetClientSize();
        if (!RectT<double>::Intersect(area, area, {-position.x, -position.y, outer.width, outer.height}))
            return S_FALSE;
    }
    if (mParent)
    {
        area.x += position.x;
        area.y += position.y;
        return mParent->InvalidateRect(windowRect, clipped, area);
    }
    if (!root)
        return S_OK;
    RectT<double> dirty = windowRect;
    if (clipped)
    {
        area.x += position.x;
        area.y += position.y;
        if (!RectT<double>::Intersect(dirty, dirty, area))
            return S_FALSE;
    }
    const RectT<std::int32_t> pixels = dirty.ToIntRect();
    root->InvalidateRect(pixels.x, pixels.y, pixels.width, pixels.height);
    return S_OK;
}

void LControl::InvalidateOverlays()
{
    if (mOverlayCount == 0)
    {
        if (!GetLayout().ClipToParent)
            Invalidate({0, 0, mRect.width, mRect.height}, false);
        return;
    }
    RCPtrArray<LControl, 1, 0> overlays;
    CollectFloatingControls(overlays, true, true);
    for (std::uint32_t i = overlays.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl> overlay = overlays.GetDataConst()[i];
        overlay->Invalidate({0, 0, overlay->mRect.width, overlay->mRect.height},
                            overlay->GetLayout().ClipToParent);
    }
}

// Children and notifications

std::int32_t LControl::AttachChild(const RCPtr<LControl>& child,
                                   const ConstRCPtr<LControlDescriptor>& descriptor)
{
    if (!child || !descriptor)
        return E_FAIL;
    const std::int32_t result = child->SetParent(RCPtr<LControl>(this));
    if (Succeeded(result))
        child->ApplyDescriptor(descriptor);
    return result;
}

void LControl::SendNotificationTo(const RCPtr<LNotificationClient>& receiver, const char16_t* name,
                                  const RCPtr<LRefCountedObject>& payload)
{
    if (!receiver)
        return;
    if (const RCPtr<LNotification> notification = LNotification::Create(name, payload))
        receiver->ReceiveNotification(nullptr, notification);
}

// Idle requests and deferred closing

RCPtr<LNotificationDistributor> LControl::GetIdleDistributor() const
{
    return RCPtr<LNotificationDistributor>(GetRootWindow());
}

ZVRESULT LControl::RegisterIdle()
{
    const RCPtr<LNotificationDistributor> window = GetIdleDistributor();
    if (!window)
        return S_OK;
    const ZVRESULT result =
        mHandler ? mHandler->RegisterHandler(&LControl::OnIdleStep, window, u"NID_IDLE", 0) : E_FAIL;
    if (Failed(result))
        mIdleRequests = 0;
    return result;
}

ZVRESULT LControl::StartIdle()
{
    return mIdleRequests++ == 0 ? RegisterIdle() : S_OK;
}

// At a count of 0 nothing changes: a negative count would silence later requests.
ZVRESULT LControl::StopIdle()
{
    if (mIdleRequests <= 0)
        return S_FALSE;
    if (--mIdleRequests != 0)
        return S_OK;
    const RCPtr<LNotificationDistributor> window = GetIdleDistributor();
    if (!window)
        return S_OK;
    const ZVRESULT result = UnregisterHandler(window, u"NID_IDLE");
    const bool bound = mHandler && mHandler->UnregisterHandler(window.Get(), u"NID_IDLE");
    return bound ? result : E_FAIL;
}

int LControl::OnIdleStep(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    const RCPtr<LControl> self = KeepAlive();
    StepFling(0);
    StepFling(1);
    ClosePendingChildren();
    OnIdle();
    return 0;
}

ZVRESULT LControl::CloseChildDeferred(const RCPtr<LControl>& child)
{
    if (!child || child->mParent.Get() != this)
        return E_INVALIDARG;
    if (child->mCapture)
        child->OnCaptureLost();
    child->SetVisible(false);
    // A child hidden again before its close ran (a tooltip) is queued once.
    if (mPendingClose.IndexOf(child) >= 0)
        return S_OK;
    if (mPendingClose.Add(child) < 0)
        return E_INVALIDARG;
    if (mPendingClose.GetCount() == 1)
        StartIdle();
    return S_OK;
}

void LControl::ClosePendingChildren()
{
    const std::uint32_t count = mPendingClose.GetCount();
    if (count == 0)
        return;
    const RCPtr<LControl> self = KeepAlive();
    for (std::uint32_t k = 0; k < count && mPendingClose.GetCount() != 0; ++k)
    {
        const RCPtr<LControl> child = *mPendingClose.GetAt(0);
        child->Close();
        mPendingClose.RemoveItems(0, 1);
    }
    if (mPendingClose.GetCount() == 0)
        StopIdle();
}

} // namespace ZV
