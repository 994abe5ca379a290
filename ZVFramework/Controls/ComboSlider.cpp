#include "ZVFramework/Controls/ComboSlider.h"

#include <algorithm>

namespace ZV
{

LComboSlider::~LComboSlider() = default;

ZVRESULT LComboSlider::Initialize()
{
    if (Failed(LDropDownControl::Initialize()))
        return E_FAIL;
    mPanel = FindChild(u"dropDownPanel");
    if (!mPanel)
        return S_OK;
    mPanel->SetVisible(false);
    mHandler = MakeRC<LNotificationHandler<LComboSlider>>(this);
    if (const RCPtr<LControl> slider = GetSlider())
    {
        // An initial value was set before the panel was known.
        slider->SetValue(GetValue());
        mHandler->RegisterHandler(&LComboSlider::OnSliderValueChange, slider, u"NID_VALUE_CHANGE", 0);
    }
    return S_OK;
}

int LComboSlider::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                      const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LDropDownControl::ReceiveNotification(sender, notification);
}

int LComboSlider::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                         NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LDropDownControl::UnregisterNotification(distributor, id);
}

RCPtr<LControl> LComboSlider::GetSlider() const
{
    return mPanel ? mPanel->FindChild(u"slider") : nullptr;
}

// Value

int LComboSlider::OnSliderValueChange(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    if (const RCPtr<LControl> slider = GetSlider())
    {
        const RCPtr<LControl> self = KeepAlive();
        SetValue(slider->GetValue());
    }
    return 1;
}

// The round trip through the slider's notification ends by itself: the inner
// pass finds the slider's value unchanged, the outer one the control's value set.
double LComboSlider::SetValue(double value)
{
    const RCPtr<LControl> self = KeepAlive();
    if (const RCPtr<LControl> slider = GetSlider())
        slider->SetValue(value);
    return LControl::SetValue(value);
}

void LComboSlider::OnValueChanged()
{
    if (const RCPtr<LControl> slider = GetSlider())
        slider->SetValue(GetValue());
    SetText(DoubleToString(NormalizedToValue(GetValue()), 0));
}

// The drop-down

void LComboSlider::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    const RCPtr<LControl> self = KeepAlive();
    LDropDownControl::OnConditionsChanged(conditions);
    SelectLook(ChooseStateLook());
}

bool LComboSlider::IsDropDownOpen()
{
    return mPanel && mPanel->IsVisible(false);
}

ZVRESULT LComboSlider::SetDropDownOpen(bool open)
{
    if (!mPanel)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    if (open)
    {
        LLayoutDescriptor::Placement position;
        LLayoutDescriptor::SizeSpec size;
        const RCPtr<LLayoutDescriptor>& layout = mPanel->GetLayoutDescriptor();
        if (layout && Succeeded(layout->GetPlacement(0, position, size)))
        {
            const double x = ChoosePanelX();
            if (position.Position.Abs != x)
            {
                position.Position.Abs = x;
                mPanel->SetPlacement(0, position, size);
            }
        }
    }
    mPanel->SetVisible(open);
    return S_OK;
}

double LComboSlider::ChoosePanelX()
{
    const ConstRCPtr<LControlDescriptor>& descriptor = mPanel->GetControlDescriptor();
    const double skinX = descriptor && descriptor->GetLayoutDescriptor()
                             ? descriptor->GetLayoutDescriptor()->XPosition.Abs
                             : 0.0;
    const RCPtr<LControl> top = GetTopLevelControl();
    PointT<double> point{skinX, 0.0};
    top->MapPointFromControl(*this, point);
    const double panelWidth = mPanel->GetRect().width;
    const double topWidth = top->GetRect().width;
    if (point.x + panelWidth <= topWidth)
        return skinX;
    point.x = std::max(topWidth - panelWidth, 0.0);
    MapPointFromControl(*top, point);
    return point.x;
}

} // namespace ZV
