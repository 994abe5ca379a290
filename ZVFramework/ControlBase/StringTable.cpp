#include "ZVFramework/ControlBase/StringTable.h"

namespace ZV
{

namespace
{

bool StartsWith(const String& text, const String& prefix)
{
    const int length = prefix.GetLength();
    return text.GetLength() >= length &&
           std::equal(prefix.GetString(), prefix.GetString() + length, text.GetString());
}

} // namespace

bool LStringTable::GetString(const String& key, String& text) const
{
    const auto entry = mEntries->find(key);
    if (entry == mEntries->end())
        return false;
    text = entry->second;
    return true;
}

ZVRESULT LStringTable::GetAllStrings(StringPairArray& pairs) const
{
    pairs.RemoveAll();
    for (const auto& [key, text] : *mEntries)
        pairs.Add({key, text});
    return S_OK;
}

ZVRESULT LStringTable::GetEntriesWithPrefix(const String& prefix, StringPairArray& pairs) const
{
    pairs.RemoveAll();
    // Keys that share a prefix are adjacent in ordinal order and follow the prefix itself.
    for (auto entry = mEntries->lower_bound(prefix);
         entry != mEntries->end() && StartsWith(entry->first, prefix); ++entry)
        pairs.Add({entry->first, entry->second});
    return S_OK;
}

ZVRESULT LStringTable::SetString(const String& key, const String& text)
{
    if (key.IsEmpty())
        return E_INVALIDARG;
    const auto [entry, inserted] = Unshare(mEntries).insert_or_assign(key, text);
    return inserted ? S_OK : S_FALSE;
}

LStringTable::Entries& LStringTable::Unshare(std::shared_ptr<Entries>& entries)
{
    if (!entries)
        entries = std::make_shared<Entries>();
    else if (entries.use_count() > 1)
        entries = std::make_shared<Entries>(*entries);
    return *entries;
}

} // namespace ZV
