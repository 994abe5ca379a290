#include "ZVFramework/Controls/LevelMeter.h"

#include "ZVFramework/Controls/ControlHelpers.h"

#include <algorithm>

namespace ZV
{

namespace
{

constexpr double kLit = 1.0;
constexpr double kOut = 0.0;

void HideMarker(LControl& marker)
{
    marker.SetVisible(false);
    marker.SetNotFocusable(true);
}

} // namespace

// Creation and notifications

ZVRESULT LLevelMeter::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    mHandler = MakeRC<LNotificationHandler<LLevelMeter>>(this);
    mPeakMarker = FindChild(u"peakLo");
    if (mPeakMarker)
        mPeakMarker->SetUseParentToolTip(true);
    mOverlay = FindChild(u"activeOverlay");
    if (mOverlay)
        mOverlay->SetUseParentToolTip(true);
    mClipButton = FindChild(u"clipButton");
    mComplete = mOverlay && mClipButton;
    if (Failed(result))
        return result;
    return mComplete ? result : E_FAIL;
}

ZVRESULT LLevelMeter::PostInitialize()
{
    mVertical = GetRect().height > GetRect().width;
    if (mPeakMarker)
    {
        HideMarker(*mPeakMarker);
        mPeakStart = {mPeakMarker->GetRect().x, mPeakMarker->GetRect().y};
        const LLayoutDescriptor* layout = mPeakMarker->GetLayoutDescriptor().Get();
        mPeakOrigin = !layout ? 0.0 : mVertical ? layout->YPosition.Abs : layout->XPosition.Abs;
        if (const RCPtr<LControl> end = FindChild(u"peakHi"))
        {
            HideMarker(*end);
            mPeakEnd = {end->GetRect().x, end->GetRect().y};
        }
        else
        {
            mPeakMarker = nullptr;
        }
    }
    if (mOverlay)
        HideMarker(*mOverlay);
    if (mClipButton)
        mClipButton->SetNotFocusable(true);
    SetNotFocusable(true);
    OnValueChanged();
    return S_OK;
}

int LLevelMeter::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LLevelMeter::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LControl::UnregisterNotification(distributor, id);
}

// Levels

void LLevelMeter::OnValueChanged()
{
    if (!mUpdating)
        SetLevel(GetValue(), 0.0, mClipCounter);
}

ZVRESULT LLevelMeter::SetLevels(double level, double peak)
{
    return SetLevel(level, peak, mClipCounter);
}

ZVRESULT LLevelMeter::SetLevel(double level, double peak, std::int32_t clipCounter)
{
    if (!mComplete)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    if (clipCounter != mClipCounter)
        mClipButton->SetValue(kLit);
    else if (!mLatch)
        mClipButton->SetValue(kOut);
    mClipCounter = clipCounter;
    mUpdating = true;
    SetValue(level);
    mUpdating = false;
    PlaceOverlay(std::clamp(level, 0.0, 1.0));
    if (mPeakMarker)
        PlacePeak(std::clamp(peak, 0.0, 1.0));
    return S_OK;
}

void LLevelMeter::PlaceOverlay(double level)
{
    const double extent = mVertical ? GetRect().height : GetRect().width;
    const std::int32_t length = RoundToInt32(extent * (mVertical ? 1.0 - level : level));
    if (length <= 0)
    {
        mOverlay->SetVisible(false);
        return;
    }
    mOverlay->SetVisible(true);
    SetAxisSize(*mOverlay, mVertical ? 1 : 0, length);
}

void LLevelMeter::PlacePeak(double peak)
{
    const double travel = mVertical ? mPeakEnd.y - mPeakStart.y : mPeakEnd.x - mPeakStart.x;
    const std::int32_t offset = RoundToInt32(travel * peak);
    if (offset == 0)
    {
        mPeakMarker->SetVisible(false);
        return;
    }
    mPeakMarker->SetVisible(true);
    const int axis = mVertical ? 1 : 0;
    LLayoutDescriptor::Placement placement;
    LLayoutDescriptor::SizeSpec size;
    const RCPtr<LLayoutDescriptor>& layout = mPeakMarker->GetLayoutDescriptor();
    if (!layout || Failed(layout->GetPlacement(axis, placement, size)))
        return;
    placement.Position.Abs = mPeakOrigin + offset;
    mPeakMarker->SetPlacement(axis, placement, size);
}

// The clip lamp

ZVRESULT LLevelMeter::SetClipLatch(bool latch)
{
    if (!mClipButton)
        return E_FAIL;
    mClipButton->SetValue(kOut);
    if (latch == mLatch)
        return S_OK;
    mLatch = latch;
    if (latch)
        mHandler->RegisterHandler(&LLevelMeter::OnClipButtonClick, mClipButton, u"NID_LEFT_CLICK", 0);
    else
    {
        UnregisterHandler(mClipButton, u"NID_LEFT_CLICK");
        mHandler->UnregisterHandler(mClipButton.Get(), u"NID_LEFT_CLICK");
    }
    return S_OK;
}

bool LLevelMeter::IsClipLit() const
{
    return mClipButton && mClipButton->GetValue() >= 0.5;
}

int LLevelMeter::OnClipButtonClick(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (!IsClipLit())
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    mClipButton->SetValue(kOut);
    SendNotification(u"NID_CLIPLIGHT_UNLATCHED", nullptr);
    return 1;
}

} // namespace ZV
