#pragma once
// The row of a popup menu: a checked list row with a "hotKeyLabel" child that
// shows the key bound to the item's command. User-interface thread only.

#include "ZVFramework/Controls/CheckedListBoxItem.h"
#include "ZVFramework/Controls/Label.h"

namespace ZV
{

class LMenuListBoxItem final : public LCheckedListBoxItem
{
public:
    LMenuListBoxItem(const RCPtr<LControl>& parent, const String& name) : LCheckedListBoxItem(parent, name) {}

    // A menu row keeps whatever look it could take: the result is always success.
    bool SelectLookWithCheckBox(std::int32_t index, bool exclusive) override;

    // "hotKeyLabel" as a label; null when absent.
    RCPtr<LLabel> GetHotKeyLabel() const;
    void SetHotKeyText(const String& text);
    String GetHotKeyText() const;
    // The hot-key label's current look draws its text in the part's colour; a null part changes nothing.
    void SetHotKeyTextPart(const ConstRCPtr<LVisualPart>& part);
};

} // namespace ZV
