#pragma once
// The menu model: a menu holds its items in display order, and every item is
// itself a menu whose items form its submenu. An item's link to the menu that
// holds it is a back reference, so a menu and its items do not keep each other
// alive; releasing a menu's last outside reference detaches its items. The
// model carries no drawing: popup and main menus show it. User-interface thread.

#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/ObjectBase/TaggableObject.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>

namespace ZV
{

class LMenuItemDescriptor;

class LMenuDescriptor : public virtual LTaggableObject
{
public:
    using ItemArray = RCPtrArray<LMenuItemDescriptor, 1, 0>;

    struct ItemInfo
    {
        std::uint8_t enabled = 0;
        std::uint8_t checked = 0;
        String label;
    };

    LMenuDescriptor() = default;
    ~LMenuDescriptor() override;

    static RCPtr<LMenuDescriptor> Create();

    // An index past the end fails with the array's error and sets no owner;
    // otherwise the item's owner becomes this menu.
    ZVRESULT InsertItem(std::int32_t index, const RCPtr<LMenuItemDescriptor>& item);
    ZVRESULT AddItem(std::int32_t index, const String& label, const String& command, std::uint8_t enabled,
                     std::uint8_t checked);
    ZVRESULT AddSeparator(std::int32_t index);
    // Resets the output, then E_INVALIDARG for a bad index, else 0 and the item's state.
    ZVRESULT GetItemInfo(std::int32_t index, ItemInfo& info) const;
    // Drops every item (last first, each losing its owner link) and this menu's own owner link.
    ZVRESULT DetachItems();
    // A deep copy without an owner; each copied item is owned by its new parent.
    RCPtr<LMenuDescriptor> Clone() const;

    // Builds a menu from dotted (key, label) pairs such as ("00.NID_OPEN", "Open")
    // and ("FILE.01.-", ""); an empty reference when nothing could be built. A table
    // with more than 4096 entries to build (submenus counted each time they are
    // listed) is refused with a trace line and gives an empty menu.
    static RCPtr<LMenuDescriptor> BuildFromPairs(const StringPairArray& pairs);

    const ItemArray& GetItems() const { return mItems; }
    const RCPtr<LMenuDescriptor>& GetOwner() const { return mOwner; }

    ZVRESULT ReleaseBackReferences() override;

protected:
    void CloneItemsInto(LMenuDescriptor& target) const;

private:
    void SetOwner(LMenuDescriptor* owner);

    ItemArray mItems;
    RCPtr<LMenuDescriptor> mOwner;
};

class LMenuItemDescriptor final : public LMenuDescriptor
{
public:
    static RCPtr<LMenuItemDescriptor> Create(const String& label, const String& command, std::uint8_t enabled,
                                             std::uint8_t checked);
    static RCPtr<LMenuItemDescriptor> CreateSeparator();

    // A deep copy without an owner: label, command, flags, help and extra text.
    RCPtr<LMenuItemDescriptor> Clone() const;

    String ToString() const override { return mLabel; }

    const String& GetLabel() const { return mLabel; }
    void SetLabel(const String& label) { mLabel = label; }
    const String& GetExtraText() const { return mExtraText; }
    void SetExtraText(const String& text) { mExtraText = text; }
    const String& GetHelp() const { return mHelp; }
    void SetHelp(const String& help) { mHelp = help; }
    const String& GetCommand() const { return mCommand; }
    std::uint8_t IsEnabled() const { return mEnabled; }
    void SetEnabled(std::uint8_t enabled) { mEnabled = enabled; }
    std::uint8_t IsChecked() const { return mChecked; }
    void SetChecked(std::uint8_t checked) { mChecked = checked; }
    std::uint8_t IsSeparator() const { return mSeparator; }

private:
    LMenuItemDescriptor(const String& label, const String& command, std::uint8_t enabled,
                        std::uint8_t checked, std::uint8_t separator);

    String mLabel;
    String mExtraText;
    String mHelp;
    String mCommand;
    std::uint8_t mEnabled;
    std::uint8_t mChecked;
    std::uint8_t mSeparator;
};

} // namespace ZV
