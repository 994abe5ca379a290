#include "ZVFramework/Controls/MenuListBoxItem.h"

#include "ZVFramework/ControlBase/Look.h"

namespace ZV
{

bool LMenuListBoxItem::SelectLookWithCheckBox(std::int32_t index, bool exclusive)
{
    LCheckedListBoxItem::SelectLookWithCheckBox(index, exclusive);
    return true;
}

RCPtr<LLabel> LMenuListBoxItem::GetHotKeyLabel() const
{
    return RCPtr<LLabel>(dynamic_cast<LLabel*>(FindChild(String(u"hotKeyLabel")).Get()));
}

void LMenuListBoxItem::SetHotKeyText(const String& text)
{
    if (const RCPtr<LLabel> label = GetHotKeyLabel())
        label->SetText(text);
}

String LMenuListBoxItem::GetHotKeyText() const
{
    const RCPtr<LLabel> label = GetHotKeyLabel();
    return label ? label->GetText() : String();
}

void LMenuListBoxItem::SetHotKeyTextPart(const ConstRCPtr<LVisualPart>& part)
{
    const RCPtr<LLabel> label = GetHotKeyLabel();
    if (!label || !part)
        return;
    const RCPtr<LLook>& look = label->GetLook(-1);
    if (!look || look->GetTextForegroundPart() == part)
        return;
    label->SetLookVisualPart(part, -1);
    const RectT<double>& rect = label->GetRect();
    label->Invalidate({0, 0, rect.width, rect.height}, true);
}

} // namespace ZV
