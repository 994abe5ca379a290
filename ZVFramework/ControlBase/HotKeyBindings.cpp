#include "ZVFramework/ControlBase/HotKeyBindings.h"

#include "ZVFramework/ControlBase/StringTable.h"

namespace ZV
{

ZVRESULT HotKeyBindings::LoadFromStringTable(const LStringTable* table, const String& prefix)
{
    if (!table)
        return E_INVALIDARG;
    String pattern = prefix;
    pattern.Append(String(u"."));
    StringPairArray entries;
    table->GetEntriesWithPrefix(pattern, entries);
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i)
    {
        const StringPair& entry = *entries.GetAtConst(i);
        AddBinding(KeyCode(entry.second), entry.first.Mid(entry.first.ReverseFind('.') + 1));
    }
    return 0;
}

ZVRESULT HotKeyBindings::AddBinding(const KeyCode& key, const String& notificationName)
{
    if (key.IsEmpty() || !FindNotification(key).IsEmpty() || notificationName.IsEmpty())
        return E_INVALIDARG;
    mBindings[InternNotificationID(notificationName.GetString())].Add(key);
    return 0;
}

String HotKeyBindings::FindNotification(const KeyCode& key) const
{
    if (key.IsEmpty())
        return String();
    for (const auto& [id, keys] : mBindings)
    {
        for (std::uint32_t i = keys.GetCount(); i > 0; --i)
        {
            const KeyCode& bound = *keys.GetAtConst(i - 1);
            if (bound.Matches(key) || key.Matches(bound))
                return GetNotificationName(id);
        }
    }
    return String();
}

const Array<KeyCode>* HotKeyBindings::Find(const String& notificationName) const
{
    if (notificationName.IsEmpty())
        return nullptr;
    const auto entry = mBindings.find(InternNotificationID(notificationName.GetString()));
    return entry == mBindings.end() ? nullptr : &entry->second;
}

bool HotKeyBindings::Contains(const String& notificationName) const
{
    return Find(notificationName) != nullptr;
}

Array<KeyCode> HotKeyBindings::GetKeyCodes(const String& notificationName) const
{
    const Array<KeyCode>* keys = Find(notificationName);
    return keys ? *keys : Array<KeyCode>();
}

KeyCode HotKeyBindings::GetFirstKeyCode(const String& notificationName) const
{
    const Array<KeyCode>* keys = Find(notificationName);
    return keys && keys->GetCount() != 0 ? *keys->GetAtConst(0) : KeyCode();
}

} // namespace ZV
