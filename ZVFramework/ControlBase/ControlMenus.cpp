// LControl: the context menus that its string table describes and the menu a
// right click opens.

#include "ZVFramework/ControlBase/Control.h"

#include <set>
#include <string_view>

namespace ZV
{

namespace
{

const String kContextMenuPrefix(u"CONTEXT_MENU");

// Cuts the first n characters from every key.
void CutKeys(StringPairArray& pairs, int n)
{
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        String& key = pairs.GetAt(i)->first;
        key = key.Mid(n);
    }
}

void AppendMenu(RCPtrArray<LMenuDescriptor, 1, 0>& menus, StringPairArray& pairs, int cut)
{
    CutKeys(pairs, cut);
    menus.Add(LMenuDescriptor::BuildFromPairs(pairs));
}

} // namespace

std::int32_t LControl::CreateContextMenuDescriptors(RCPtrArray<LMenuDescriptor, 1, 0>& menus)
{
    RCPtr<LStringTable> table;
    if (!GetStringTable(table))
        return 1;
    StringPairArray pairs;
    const String dotted = kContextMenuPrefix + String(u".");
    table->GetEntriesWithPrefix(dotted, pairs);
    if (pairs.GetCount() != 0)
    {
        AppendMenu(menus, pairs, dotted.GetLength());
        return 1;
    }
    table->GetEntriesWithPrefix(kContextMenuPrefix, pairs);
    std::set<String> names;
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        const std::u16string_view key(pairs.GetAtConst(i)->first.GetString());
        const std::size_t dot = key.find(u'.');
        if (dot != std::u16string_view::npos)
            names.insert(String(std::u16string(key.substr(0, dot)).c_str()));
    }
    // Each menu is fetched with its name and the dot, so that "CONTEXT_MENU1"
    // does not also take the keys of "CONTEXT_MENU10".
    for (const String& name : names)
    {
        const String prefix = name + String(u".");
        table->GetEntriesWithPrefix(prefix, pairs);
        AppendMenu(menus, pairs, prefix.GetLength());
    }
    return 1;
}

ZVRESULT LControl::SetContextMenuDescriptor(const RCPtr<LMenuDescriptor>& menu)
{
    mContextMenuDescriptor = menu;
    return S_OK;
}

} // namespace ZV
