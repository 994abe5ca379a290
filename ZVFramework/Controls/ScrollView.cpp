#include "ZVFramework/Controls/ScrollView.h"

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr double kUnbounded = 4503599627370496.0; // 2^52
constexpr double kExtentTolerance = 2.220446049250313e-15;

double Clamp52(double value)
{
    return std::clamp(value, -kUnbounded, kUnbounded);
}

double Along(const SizeT<double>& size, bool vertical)
{
    return vertical ? size.height : size.width;
}

double Along(const PointT<double>& point, bool vertical)
{
    return vertical ? point.y : point.x;
}

// Rounds half away from zero, as every conversion of geometry to pixels does.
double RoundAway(double value)
{
    return static_cast<double>(RoundToInt32(value));
}

} // namespace

int LScrollView::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

// Creation

ZVRESULT LScrollView::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<LNotificationHandler<LScrollView>>(this);
    mCorner = FindChild(u"corner");
    mHorizontalBar = RCPtr<LScrollbar>(dynamic_cast<LScrollbar*>(FindChild(u"hBar").Get()));
    mVerticalBar = RCPtr<LScrollbar>(dynamic_cast<LScrollbar*>(FindChild(u"vBar").Get()));
    ConnectScrollBars();
    return S_OK;
}

ZVRESULT LScrollView::ReadCreateParams()
{
    const ZVRESULT result = LControl::ReadCreateParams();
    const RCPtr<LStringTable> params =
        GetControlDescriptor() ? GetControlDescriptor()->GetCreateParams() : RCPtr<LStringTable>();
    if (params)
    {
        mAutoClientExtent = (ReadBooleanParam(params, u"AUTO_CLIENT_EXTENT_X") ? AutoWidth : 0) |
                            (ReadBooleanParam(params, u"AUTO_CLIENT_EXTENT_Y") ? AutoHeight : 0);
        mExtraX = 0;
        mExtraY = 0;
        UpdateAutoClientExtent();
    }
    return result;
}

void LScrollView::ConnectScrollBars()
{
    // The view answers the keys for its bars; a shown bar taking the focus
    // would leave the view's own keys (a list's Up, Down, Enter) unanswered.
    for (const RCPtr<LControl>& part :
         {RCPtr<LControl>(mHorizontalBar), RCPtr<LControl>(mVerticalBar), mCorner})
        if (part)
            part->SetNotFocusable(true);
    mBarThickness = {};
    if (mCorner && mCorner->GetLayoutDescriptor())
        mBarThickness = {mCorner->GetLayoutDescriptor()->XSize.Abs, mCorner->GetLayoutDescriptor()->YSize.Abs};
    if (mHorizontalBar)
    {
        mHandler->RegisterHandler(&LScrollView::OnScrollBarValueChange, mHorizontalBar, u"NID_VALUE_CHANGE", 0);
        if (mBarThickness.height == 0)
            mBarThickness.height = mHorizontalBar->GetRect().height;
    }
    if (mVerticalBar)
    {
        mHandler->RegisterHandler(&LScrollView::OnScrollBarValueChange, mVerticalBar, u"NID_VALUE_CHANGE", 0);
        if (mBarThickness.width == 0)
            mBarThickness.width = mVerticalBar->GetRect().width;
    }
    UpdateScrollBarVisibility();
}

// Client extent

std::int32_t LScrollView::SetClientExtent(double width, double height)
{
    if (std::abs(width - mClientExtent.width) <= kExtentTolerance &&
        std::abs(height - mClientExtent.height) <= kExtentTolerance)
        return S_FALSE;
    const RCPtr<LControl> self(this);
    mClientExtent = {width, height};
    OnClientExtentChanged();
    SendNotification(u"NID_CLIENT_EXTENT_CHANGE", nullptr);
    return S_OK;
}

void LScrollView::OnClientExtentChanged()
{
    UpdateScrollBarVisibility();
}

ZVRESULT LScrollView::SetScrollParameters(std::int32_t autoFlags, std::int32_t extraX, std::int32_t extraY)
{
    mAutoClientExtent = autoFlags;
    mExtraX = extraX;
    mExtraY = extraY;
    UpdateAutoClientExtent();
    return S_OK;
}

void LScrollView::SetStepScrolling(bool x, std::int32_t stepX, bool y, std::int32_t stepY)
{
    mStepScrollingX = x;
    mStepX = stepX;
    mStepScrollingY = y;
    mStepY = stepY;
}

SizeT<double> LScrollView::GetChildrenExtent() const
{
    SizeT<double> extent;
    const ChildControlList& children = GetChildren();
    for (std::uint32_t i = children.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl>& child = children.GetAt(i, ChildControlList::StorageOrder);
        const RectT<std::int32_t> rect = child->GetRect().ToIntRect();
        const RCPtr<LLayoutDescriptor>& layout = child->GetLayoutDescriptor();
        if (!layout || !layout->XIsDocked)
            extent.width = std::max(extent.width, static_cast<double>(rect.x) + rect.width);
        if (!layout || !layout->YIsDocked)
            extent.height = std::max(extent.height, static_cast<double>(rect.y) + rect.height);
    }
    return extent;
}

std::int32_t LScrollView::UpdateAutoClientExtent()
{
    if (mAutoClientExtent == 0)
        return S_FALSE;
    const SizeT<double> children = GetChildrenExtent();
    const double width = (mAutoClientExtent & AutoWidth) ? Clamp52(children.width + mExtraX) : mClientExtent.width;
    const double height =
        (mAutoClientExtent & AutoHeight) ? Clamp52(children.height + mExtraY) : mClientExtent.height;
    return SetClientExtent(width, height);
}

// Bars

bool LScrollView::IsBarShown(const RCPtr<LScrollbar>& bar)
{
    return bar && bar->GetLayoutDescriptor() && bar->GetLayoutDescriptor()->IsVisible && bar->GetRect().width > 0 &&
           bar->GetRect().height > 0;
}

double LScrollView::VerticalRoom() const
{
    if (mCorner)
        return mCorner->GetRect().width;
    return mVerticalBar ? mVerticalBar->GetRect().width : 0.0;
}

double LScrollView::HorizontalRoom() const
{
    if (mCorner)
        return mCorner->GetRect().height;
    return mHorizontalBar ? mHorizontalBar->GetRect().height : 0.0;
}

SizeT<double> LScrollView::GetScrollBarSize() const
{
    if (mCorner)
        return {mCorner->GetRect().width, mCorner->GetRect().height};
    return {mVerticalBar ? mVerticalBar->GetRect().width : 0.0,
            mHorizontalBar ? mHorizontalBar->GetRect().height : 0.0};
}

RectT<double>& LScrollView::GetClientRect(RectT<double>& rect)
{
    rect = GetLookClientRect(-1);
    rect = {Clamp52(rect.x), Clamp52(rect.y), Clamp52(rect.width), Clamp52(rect.height)};
    if (IsBarShown(mVerticalBar))
        rect.width -= VerticalRoom();
    if (IsBarShown(mHorizontalBar))
        rect.height -= HorizontalRoom();
    rect.width = std::max(rect.width, 0.0);
    rect.height = std::max(rect.height, 0.0);
    return rect;
}

std::int32_t LScrollView::UpdateScrollBarVisibility()
{
    if (mUpdatingScrollBars)
        return S_FALSE;
    mUpdatingScrollBars = true;
    const RCPtr<LControl> self(this);
    const bool hadVertical = VerticalRoom() > 0;
    const bool hadHorizontal = HorizontalRoom() > 0;
    RectT<double> before;
    GetClientRect(before);
    const double fullWidth = before.width + (hadVertical ? mBarThickness.width : 0.0);
    const double fullHeight = before.height + (hadHorizontal ? mBarThickness.height : 0.0);
    UpdateAutoClientExtent();
    bool needVertical = mClientExtent.height > fullHeight;
    const bool needHorizontal =
        mClientExtent.width > fullWidth - (needVertical ? mBarThickness.width : 0.0);
    if (needHorizontal && !needVertical)
        needVertical = mClientExtent.height > fullHeight - mBarThickness.height;
    ShowScrollBar(true, needVertical);
    ShowScrollBar(false, needHorizontal);
    UpdateScrollBars();
    if ((VerticalRoom() > 0) != hadVertical)
        OnScrollBarShown(1);
    if ((HorizontalRoom() > 0) != hadHorizontal)
        OnScrollBarShown(0);
    RectT<double> after;
    GetClientRect(after);
    if (!(after.x == before.x && after.y == before.y && after.width == before.width &&
          after.height == before.height))
        OnClientRectChanged();
    UpdateAutoClientExtent();
    mUpdatingScrollBars = false;
    return S_OK;
}

void LScrollView::ShowScrollBar(bool vertical, bool show)
{
    const RCPtr<LScrollbar>& bar = vertical ? mVerticalBar : mHorizontalBar;
    if (!bar || IsBarShown(bar) == show)
        return;
    // The bars are sized from the corner; without one the bar itself changes.
    const RCPtr<LControl> target = mCorner ? mCorner : RCPtr<LControl>(bar);
    const int axis = vertical ? 0 : 1;
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    if (!target->GetLayoutDescriptor() || Failed(target->GetLayoutDescriptor()->GetPlacement(axis, position, size)))
        return;
    const double thickness = vertical ? mBarThickness.width : mBarThickness.height;
    size = {2, {}, 0.0f, show ? std::trunc(thickness) : 0.0};
    target->SetPlacement(axis, position, size);
}

void LScrollView::UpdateScrollBars()
{
    UpdateAxis(false);
    UpdateAxis(true);
}

void LScrollView::UpdateAxis(bool vertical)
{
    const RCPtr<LScrollbar> bar = vertical ? mVerticalBar : mHorizontalBar;
    if (!bar || !bar->GetParent())
        return;
    RectT<double> client;
    GetClientRect(client);
    const double clientSize = vertical ? client.height : client.width;
    const double extent = Along(mClientExtent, vertical);
    const std::int32_t step = vertical ? mStepY : mStepX;
    // A step of 0 or less would divide by zero: that axis scrolls by pixels.
    const bool stepping = (vertical ? mStepScrollingY : mStepScrollingX) && step > 0;
    if (!stepping)
    {
        float visible = 1.0f;
        float page = 1.0f;
        if (extent > clientSize)
        {
            visible = static_cast<float>(clientSize / extent);
            page = std::clamp(static_cast<float>(clientSize / (extent - clientSize)), 0.0f, 1.0f);
        }
        bar->SetValueRange(0.0, extent - clientSize, 0);
        bar->SetVisibleFraction(visible);
        bar->UpdateThumbLength();
        bar->SetPageStep(page);
        bar->SetLineStep(page / 10.0f);
        GetClientRect(client);
        const double range = extent - (vertical ? client.height : client.width);
        const double offset = std::max(RoundAway(range * bar->GetValue()), 0.0);
        if (offset != Along(GetScrollOffset(), vertical))
            SetScrollOffset(vertical ? PointT<double>{GetScrollOffset().x, offset}
                                     : PointT<double>{offset, GetScrollOffset().y});
        return;
    }
    const double steps = std::trunc(extent / step);
    const double visibleSteps = std::trunc(clientSize / step);
    const double line = steps > visibleSteps ? 1.0 / (steps - visibleSteps) : 1.0;
    bar->SetLineStep(static_cast<float>(line));
    bar->SetPageStep(static_cast<float>(std::min(visibleSteps * line, 1.0)));
    bar->SetVisibleFraction(static_cast<float>(steps > visibleSteps ? visibleSteps / steps : 1.0));
    bar->UpdateThumbLength();
    const double old = bar->NormalizedToValue(bar->GetValue());
    const double maximum = std::max(steps - visibleSteps, 0.0);
    bar->SetValueRange(0.0, maximum, 0);
    bar->SetValue(bar->ValueToNormalized(std::min(old, maximum)));
}

int LScrollView::OnScrollBarValueChange(const RCPtr<LNotificationDistributor>& sender,
                                        const RCPtr<LNotification>&)
{
    const auto* bar = dynamic_cast<const LScrollbar*>(sender.Get());
    const bool vertical = bar == mVerticalBar.Get();
    if (!bar || (!vertical && bar != mHorizontalBar.Get()))
        return 1;
    const double value = bar->NormalizedToValue(bar->GetValue());
    const bool stepping = vertical ? mStepScrollingY : mStepScrollingX;
    const std::int32_t step = vertical ? mStepY : mStepX;
    // The bar's sums of page and line steps land a hair below a whole step (4.9999...): that
    // still means step 5, or Page Up would stop one row short.
    constexpr double kStepTolerance = 1e-6;
    const double offset = stepping && step > 0 ? std::trunc(value + kStepTolerance) * step : RoundAway(value);
    SetScrollOffset(vertical ? PointT<double>{GetScrollOffset().x, offset}
                             : PointT<double>{offset, GetScrollOffset().y});
    return 1;
}

// Offset and geometry

const PointT<double>& LScrollView::SetScrollOffset(const PointT<double>& offset)
{
    mSettingScrollOffset = true;
    const PointT<double>& result = LControl::SetScrollOffset(offset);
    mSettingScrollOffset = false;
    return result;
}

void LScrollView::ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset)
{
    RectT<double> client;
    GetClientRect(client);
    for (const bool vertical : {false, true})
    {
        const RCPtr<LScrollbar>& bar = vertical ? mVerticalBar : mHorizontalBar;
        if (!bar || !mHandler)
            continue;
        CAutoNotificationDisabler<LScrollView> quiet(mHandler, bar, u"NID_VALUE_CHANGE");
        const double range = std::max(Along(mClientExtent, vertical) - (vertical ? client.height : client.width), 0.0);
        bar->SetValue(range > 0 ? Along(newOffset, vertical) / range : 0.0);
    }
    LControl::ScrollCachedContent(oldOffset, newOffset);
}

void LScrollView::OnChildRectChanged(const RCPtr<LControl>& child)
{
    // The skin sizes the bars to the corner, which comes after them: a corner that moved or changed
    // its size leaves them placed for its old rectangle (ending early, or shown with no room).
    if (child && child == mCorner)
        for (const RCPtr<LScrollbar>& bar : {mHorizontalBar, mVerticalBar})
            if (bar)
                bar->UpdatePlacement();
    if (!mUpdatingScrollBars && !mSettingScrollOffset && !mGeometryChangePending)
    {
        const RCPtr<LLayoutDescriptor>& layout = child ? child->GetLayoutDescriptor() : RCPtr<LLayoutDescriptor>();
        if (layout && layout->XIsDocked && layout->YIsDocked)
            UpdateScrollBarVisibility();
        else
            UpdateAutoClientExtent();
    }
    LControl::OnChildRectChanged(child);
}

void LScrollView::BeginGeometryChange()
{
    mGeometryChangePending = true;
    LControl::BeginGeometryChange();
}

void LScrollView::OnLookMetricsChanged()
{
    LControl::OnLookMetricsChanged();
    mGeometryChangePending = false;
    UpdateAutoClientExtent();
    UpdateScrollBarVisibility();
}

void LScrollView::OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex)
{
    if (GetRootWindow())
        UpdateAutoClientExtent();
    LControl::OnChildRemoved(child, formerIndex);
}

RectT<double>& LScrollView::GetScrollRange(RectT<double>& range, const RCPtr<LControl>&)
{
    RectT<double> client;
    GetClientRect(client);
    const auto maximum = [](double extent, double clientSize)
    { return extent > 0 ? std::max(extent - clientSize, 0.0) : kUnbounded; };
    range = {0, 0, maximum(mClientExtent.width, client.width), maximum(mClientExtent.height, client.height)};
    return range;
}

SizeT<double>& LScrollView::GetMaximumSize(SizeT<double>& size)
{
    const LLayoutDescriptor* layout = GetLayoutDescriptor().Get();
    const SizeT<double> children = GetChildrenExtent();
    const auto limit = [](const LLayoutDescriptor::LimitSpec* record, double childrenExtent)
    { return !record ? 0.0 : record->ToNamedControl ? childrenExtent : record->Abs; };
    size = {limit(layout ? &layout->XMaxSize : nullptr, children.width),
            limit(layout ? &layout->YMaxSize : nullptr, children.height)};
    return size;
}

RectT<double>& LScrollView::GetVisibleContentRect(RectT<double>& rect)
{
    const RectT<double> look = GetLookClientRect(-1);
    double right = 0.0;
    double bottom = 0.0;
    for (std::uint32_t i = 0; i < GetChildren().GetCount(); ++i)
    {
        const RectT<double>& child = GetChildren().GetAt(i, ChildControlList::StorageOrder)->GetRect();
        right = i == 0 ? child.x + child.width : std::max(right, child.x + child.width);
        bottom = i == 0 ? child.y + child.height : std::max(bottom, child.y + child.height);
    }
    rect = {std::max(GetScrollOffset().x, 0.0), std::max(GetScrollOffset().y, 0.0),
            std::max(std::min(Clamp52(look.width), right), 1.0),
            std::max(std::min(Clamp52(look.height), bottom), 1.0)};
    return rect;
}

// Wheel

std::int32_t LScrollView::StepBar(LScrollbar& bar, std::int32_t modifiers, bool increase)
{
    const double delta = (modifiers & InputMask::Shift) ? bar.GetPageStep() : bar.GetLineStep();
    bar.SetValue(bar.GetValue() + (increase ? delta : -delta));
    return S_OK;
}

std::int32_t LScrollView::OnWheel(const RCPtr<LMouseWheelParam>& param)
{
    const bool vertical = IsBarShown(mVerticalBar);
    const bool horizontal = IsBarShown(mHorizontalBar);
    if (!param || (!vertical && !horizontal))
        return S_FALSE;
    const bool useHorizontal = vertical && horizontal ? (param->GetModifiers() & InputMask::Alt) != 0 : horizontal;
    LScrollbar& bar = useHorizontal ? *mHorizontalBar : *mVerticalBar;
    // Away from the user (1) scrolls towards the start.
    return StepBar(bar, param->GetModifiers(), param->GetDirection() != WheelAwayFromUser);
}

std::int32_t LScrollView::OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param)
{
    const auto usable = [](const RCPtr<LScrollbar>& bar)
    {
        return bar && bar->GetLayoutDescriptor() && bar->GetLayoutDescriptor()->IsVisible &&
               bar->GetRect().width > 0 && bar->GetRect().height > 0;
    };
    const bool horizontal = usable(mHorizontalBar);
    if (!param || (!horizontal && !usable(mVerticalBar)))
        return S_FALSE;
    LScrollbar& bar = horizontal ? *mHorizontalBar : *mVerticalBar;
    return StepBar(bar, param->GetModifiers(), param->GetDirection() == WheelRight);
}

} // namespace ZV
