#include "ZVFramework/ControlBase/MenuDescriptor.h"

#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <cstddef>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace ZV
{

// LMenuDescriptor

LMenuDescriptor::~LMenuDescriptor()
{
    SetOwner(nullptr);
}

RCPtr<LMenuDescriptor> LMenuDescriptor::Create()
{
    return RCPtr<LMenuDescriptor>(new LMenuDescriptor());
}

void LMenuDescriptor::SetOwner(LMenuDescriptor* owner)
{
    if (mOwner)
    {
        mOwner->AdjustBackReferenceCount(-1);
        mOwner = nullptr;
    }
    if (owner)
    {
        mOwner = owner;
        owner->AdjustBackReferenceCount(1);
    }
}

ZVRESULT LMenuDescriptor::InsertItem(std::int32_t index, const RCPtr<LMenuItemDescriptor>& item)
{
    if (index < 0 || !item)
        return E_INVALIDARG;
    const ZVRESULT result = mItems.InsertItem(static_cast<std::uint32_t>(index), item);
    if (result >= 0)
        item->SetOwner(this);
    return result;
}

ZVRESULT LMenuDescriptor::AddItem(std::int32_t index, const String& label, const String& command,
                                  std::uint8_t enabled, std::uint8_t checked)
{
    return InsertItem(index, LMenuItemDescriptor::Create(label, command, enabled, checked));
}

ZVRESULT LMenuDescriptor::AddSeparator(std::int32_t index)
{
    return InsertItem(index, LMenuItemDescriptor::CreateSeparator());
}

ZVRESULT LMenuDescriptor::GetItemInfo(std::int32_t index, ItemInfo& info) const
{
    info = ItemInfo();
    if (index < 0 || static_cast<std::uint32_t>(index) >= mItems.GetCount())
        return E_INVALIDARG;
    const LMenuItemDescriptor& item = **mItems.GetAtConst(static_cast<std::uint32_t>(index));
    info = {item.IsEnabled(), item.IsChecked(), item.GetLabel()};
    return S_OK;
}

ZVRESULT LMenuDescriptor::DetachItems()
{
    const RCPtr<LMenuDescriptor> self(this);
    for (std::uint32_t i = mItems.GetCount(); i-- > 0;)
    {
        RCPtr<LMenuItemDescriptor> item;
        mItems.RemoveItem(i, item);
        item->SetOwner(nullptr);
    }
    SetOwner(nullptr);
    return S_OK;
}

void LMenuDescriptor::CloneItemsInto(LMenuDescriptor& target) const
{
    for (std::uint32_t i = 0; i != mItems.GetCount(); ++i)
        target.InsertItem(static_cast<std::int32_t>(i), (*mItems.GetAtConst(i))->Clone());
}

RCPtr<LMenuDescriptor> LMenuDescriptor::Clone() const
{
    const RCPtr<LMenuDescriptor> copy = Create();
    CloneItemsInto(*copy);
    return copy;
}

ZVRESULT LMenuDescriptor::ReleaseBackReferences()
{
    DetachItems();
    return LRefCountedObject::ReleaseBackReferences();
}

// LMenuItemDescriptor

LMenuItemDescriptor::LMenuItemDescriptor(const String& label, const String& command, std::uint8_t enabled,
                                         std::uint8_t checked, std::uint8_t separator)
    : mLabel(label), mCommand(command), mEnabled(enabled), mChecked(checked), mSeparator(separator)
{
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Create(const String& label, const String& command,
                                                       std::uint8_t enabled, std::uint8_t checked)
{
    return RCPtr<LMenuItemDescriptor>(new LMenuItemDescriptor(label, command, enabled, checked, 0));
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::CreateSeparator()
{
    return RCPtr<LMenuItemDescriptor>(new LMenuItemDescriptor(String(), String(), 1, 0, 1));
}

RCPtr<LMenuItemDescriptor> LMenuItemDescriptor::Clone() const
{
    const RCPtr<LMenuItemDescriptor> copy(
        new LMenuItemDescriptor(mLabel, mCommand, mEnabled, mChecked, mSeparator));
    copy->mHelp = mHelp;
    copy->mExtraText = mExtraText;
    CloneItemsInto(*copy);
    return copy;
}

// Building from dotted keys

namespace
{

using Text = std::u16string_view;

struct Entry
{
    String itemKey;
    String text;
};

using EntryList = std::vector<Entry>;
using SubmenuLists = std::map<String, EntryList>;

std::vector<Text> SplitAtDots(Text key)
{
    std::vector<Text> parts;
    for (std::size_t start = 0;;)
    {
        const std::size_t dot = key.find(u'.', start);
        parts.push_back(key.substr(start, dot == Text::npos ? Text::npos : dot - start));
        if (dot == Text::npos)
            return parts;
        start = dot + 1;
    }
}

String ToText(Text text)
{
    return String(std::u16string(text).c_str());
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Entries enter their list only in unbroken numeric order from 0.
void AddEntry(EntryList& list, Text number, Text itemKey, bool namesSubmenu, const String& text)
{
    if (ToText(number).ToInt() != static_cast<int>(list.size()))
        return;
    String key = ToText(itemKey);
    if (namesSubmenu)
        key.AppendChar(u'.');
    list.push_back({key, text});
}

// The item text is the label, optionally followed by "|" and the help, both kept exactly.
void SplitLabel(const String& text, String& label, String& help)
{
    const Text whole(text.GetString());
    const std::size_t bar = whole.find(u'|');
    label = ToText(whole.substr(0, bar));
    help = bar == Text::npos ? String() : ToText(whole.substr(bar + 1));
}

// Submenus may be listed many times, each time copied: a table of a few hundred bytes whose submenus
// each list the next one twice would build millions of items. Every entry looked at counts, the ones
// that give no item too, as they cost the same.
constexpr std::size_t kMaximumMenuEntries = 4096;

struct BuildState
{
    const SubmenuLists& submenus;
    std::set<String> path;
    std::size_t entriesLeft = kMaximumMenuEntries;
};

// A submenu entry whose name is unknown or already on the path being built
// gives no item: string tables may come from plain files, and a cycle would
// otherwise recurse without end. False when the table has more entries to
// build than a menu may have.
bool BuildMenu(const EntryList& list, BuildState& state, LMenuDescriptor& menu)
{
    menu.DetachItems();
    for (const Entry& entry : list)
    {
        if (state.entriesLeft == 0)
            return false;
        --state.entriesLeft;
        String label;
        String help;
        SplitLabel(entry.text, label, help);
        const Text key(entry.itemKey.GetString());
        const auto at = static_cast<std::int32_t>(menu.GetItems().GetCount());
        if (key.ends_with(u'.'))
        {
            const String name = ToText(key.substr(0, key.find_last_not_of(u'.') + 1));
            const auto submenu = state.submenus.find(name);
            if (submenu == state.submenus.end() || state.path.contains(name))
                continue;
            const RCPtr<LMenuItemDescriptor> item = LMenuItemDescriptor::Create(label, String(), 1, 0);
            menu.InsertItem(at, item);
            item->SetHelp(help);
            state.path.insert(name);
            if (!BuildMenu(submenu->second, state, *item))
                return false;
            state.path.erase(name);
        }
        else if (key == u"-")
            menu.AddSeparator(at);
        else
        {
            const RCPtr<LMenuItemDescriptor> item = LMenuItemDescriptor::Create(label, entry.itemKey, 1, 0);
            item->SetHelp(help);
            menu.InsertItem(at, item);
        }
    }
    return true;
}

} // namespace

RCPtr<LMenuDescriptor> LMenuDescriptor::BuildFromPairs(const StringPairArray& pairs)
{
    EntryList top;
    SubmenuLists submenus;
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        const StringPair& pair = *pairs.GetAtConst(i);
        const Text key(pair.first.GetString());
        const std::vector<Text> parts = SplitAtDots(key);
        if (parts.size() < 2 || parts[0].empty())
            continue;
        const bool namesSubmenu = key.ends_with(u'.');
        if (IsDigit(parts[0][0]))
            AddEntry(top, parts[0], parts[1], namesSubmenu, pair.second);
        else
            AddEntry(submenus[ToText(parts[0])], parts[1], parts.size() > 2 ? parts[2] : Text(), namesSubmenu,
                     pair.second);
    }
    const RCPtr<LMenuDescriptor> menu = Create();
    BuildState state{submenus, {}};
    if (BuildMenu(top, state, *menu))
        return menu;
    DebugStreams::GetNarrowStream() << "LMenuDescriptor: refusing a menu table of more than "
                                    << kMaximumMenuEntries << " entries" << std::endl;
    return Create();
}

} // namespace ZV
