#pragma once
// The row of a tree view: a checked-list row whose "checkBox" is the item's
// expander and which indents itself by the item's depth, one expander width
// per level. User-interface thread only.

#include "ZVFramework/Controls/CheckedListBoxItem.h"

namespace ZV
{

class LTreeViewItem final : public LCheckedListBoxItem
{
public:
    LTreeViewItem(const RCPtr<LControl>& parent, const String& name) : LCheckedListBoxItem(parent, name) {}

    // Moves the row right by level times the width of its check box, keeping
    // the rest of its horizontal placement.
    void SetIndentLevel(std::uint32_t level);
};

} // namespace ZV
