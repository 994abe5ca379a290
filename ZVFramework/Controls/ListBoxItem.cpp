#include "ZVFramework/Controls/ListBoxItem.h"

namespace ZV
{

void LListBoxItem::OnValueChanged()
{
    RefreshLook();
}

void LListBoxItem::OnConditionsChanged(const RCPtr<LConditionsParam>& conditions)
{
    LControl::OnConditionsChanged(conditions);
    RefreshLook();
}

ZVRESULT LListBoxItem::PostInitialize()
{
    SetNotFocusable(true);
    return S_OK;
}

String LListBoxItem::GetToolTipText()
{
    return IsTextClipped() ? GetText() : LControl::GetToolTipText();
}

std::int32_t LListBoxItem::OnDragBeginAt(std::int32_t button, std::int32_t x, std::int32_t y)
{
    const RCPtr<LControl> parent = GetParent();
    if (!mHoverSelect || !parent)
        return LControl::OnDragBeginAt(button, x, y);
    return static_cast<UITarget&>(*parent).OnDragBeginAt(button, RoundToInt32(x + GetRect().x),
                                                         RoundToInt32(y + GetRect().y));
}

std::int32_t LListBoxItem::GetStateLookIndex()
{
    if (mBlank)
        return LookBlank;
    if (!IsEnabled(true))
        return IsSelected() ? LookBlank : LookDisabled;
    // A press takes the capture at once; the pressed look shows from the press
    // on, not only once the pointer has moved far enough to start a drag.
    const bool leftHeld = mCapture && (mLeftDrag || mLeftPressed);
    std::int32_t index = LookNormal;
    if (leftHeld)
        index = IsHovering() ? LookPressed : LookHover;
    else if (IsHovering() && !mCapture)
        index = LookHover;
    if (mMarked)
        index += MarkedShift;
    if (IsSelected())
        index += SelectedShift;
    return index;
}

ZVRESULT LListBoxItem::RefreshLook()
{
    SelectLook(GetStateLookIndex());
    Invalidate({0, 0, GetRect().width, GetRect().height},
               GetLayoutDescriptor() && GetLayoutDescriptor()->ClipToParent);
    return S_OK;
}

bool LListBoxItem::SetMarked(bool marked)
{
    if (mMarked == marked)
        return false;
    mMarked = marked;
    return true;
}

void LListBoxItem::SetBlank(bool blank)
{
    if (mBlank == blank)
        return;
    mBlank = blank;
    if (blank)
        SetText(String());
    RefreshLook();
}

} // namespace ZV
