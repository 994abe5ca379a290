#include "ZVFramework/Controls/MenuListBoxItem.h"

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

} // namespace ZV
