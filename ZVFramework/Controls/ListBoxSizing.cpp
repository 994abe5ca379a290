// LListBox: its height and width from its rows and the skin's size limits.

#include "ZVFramework/Controls/ListBox.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

double Rounded(double value)
{
    return static_cast<double>(RoundToInt32(value));
}

// The skin's own size limits of a control on an axis (0 x, 1 y).
void GetSkinSizeLimits(const LControl& control, int axis, LLayoutDescriptor::LimitSpec& minimum,
                       LLayoutDescriptor::LimitSpec& maximum)
{
    const ConstRCPtr<LControlDescriptor>& descriptor = control.GetControlDescriptor();
    if (descriptor && descriptor->GetLayoutDescriptor())
        descriptor->GetLayoutDescriptor()->GetSizeLimits(axis, minimum, maximum);
}

} // namespace

void LListBox::FitHeightToItems()
{
    if (mHoverSelect)
        SetListHeight(GetContentHeight());
}

std::int32_t LListBox::HeightForContent(std::int32_t contentHeight)
{
    RectT<double> client;
    GetClientRect(client);
    return RoundToInt32(GetRect().height - client.height + contentHeight);
}

void LListBox::SetListHeight(std::int32_t contentHeight)
{
    if (IsBatching() || !GetLayoutDescriptor())
        return;
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    GetLayoutDescriptor()->GetPlacement(1, position, size);
    SetPlacement(1, position, {2, String(), 0.0f, static_cast<double>(HeightForContent(contentHeight))});
}

void LListBox::SetWidthForContent(std::int32_t width)
{
    if (!GetLayoutDescriptor())
        return;
    RectT<double> client;
    GetClientRect(client);
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    GetLayoutDescriptor()->GetPlacement(0, position, size);
    SetPlacement(0, position, {2, String(), 0.0f, Rounded(GetRect().width - client.width + width)});
}

void LListBox::ApplySkinSizeLimits(double minimumWidth)
{
    for (int axis = 0; axis < 2; ++axis)
    {
        LLayoutDescriptor::LimitSpec skinMinimum;
        LLayoutDescriptor::LimitSpec skinMaximum;
        GetSkinSizeLimits(*this, axis, skinMinimum, skinMaximum);
        if (skinMinimum.Abs != 0.0 && skinMaximum.Abs != 0.0)
            continue;
        LLayoutDescriptor::LimitSpec minimum;
        LLayoutDescriptor::LimitSpec maximum;
        if (const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor())
            layout->GetSizeLimits(axis, minimum, maximum);
        if (skinMinimum.Abs == 0.0 && axis == 0)
            minimum.Abs = minimumWidth;
        else if (skinMinimum.Abs == 0.0)
        {
            // One whole row inside the list's border.
            minimum.Rel = 0.0f;
            minimum.Abs = HeightForContent(mRowHeight);
        }
        SetSizeLimits(axis, minimum, maximum);
    }
}

void LListBox::SnapHeightLimitsToRows()
{
    if (!GetLayoutDescriptor() || mRowHeight <= 0)
        return;
    RectT<double> client;
    GetClientRect(client);
    const double frame = GetRect().height - client.height;
    const auto snap = [this, frame](double height)
    { return std::max(frame + mRowHeight * std::floor((height - frame) / mRowHeight), frame + mRowHeight); };
    LLayoutDescriptor::LimitSpec minimum;
    LLayoutDescriptor::LimitSpec maximum;
    GetLayoutDescriptor()->GetSizeLimits(1, minimum, maximum);
    bool limitsChanged = false;
    for (LLayoutDescriptor::LimitSpec* limit : {&minimum, &maximum})
        if (limit->Abs > frame)
        {
            limit->Abs = snap(limit->Abs);
            limitsChanged = true;
        }
    if (limitsChanged)
        SetSizeLimits(1, minimum, maximum);
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    GetLayoutDescriptor()->GetPlacement(1, position, size);
    if (size.ToControlKind == 2 && size.Abs > 0)
    {
        size.Abs = snap(size.Abs);
        SetPlacement(1, position, size);
    }
}

} // namespace ZV
