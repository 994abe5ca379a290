#pragma once
// A string table: texts by key, keys in ordinal order. The factory hands out
// tables that are snapshots of its loaded tables; a control descriptor keeps its
// create parameters in one. Filled while a document is parsed and only read
// afterwards, on the user-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Pair.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <map>

namespace ZV
{

using StringPair = Pair<String, String>;
using StringPairArray = Array<StringPair>;

class LStringTable final : public virtual LRefCountedObject
{
public:
    using Entries = std::map<String, String>;

    LStringTable() = default;
    explicit LStringTable(Entries entries) : mEntries(std::move(entries)) {}

    // True and the text when the key is present; the output is left alone otherwise.
    bool GetString(const String& key, String& text) const;
    bool HasKey(const String& key) const { return mEntries.contains(key); }
    // Both empty the array first, then append in ascending key order; return 0.
    ZVRESULT GetAllStrings(StringPairArray& pairs) const;
    ZVRESULT GetEntriesWithPrefix(const String& prefix, StringPairArray& pairs) const;
    // E_INVALIDARG for an empty key, 0 for a new key, 1 when a text was replaced.
    ZVRESULT SetString(const String& key, const String& text);

    const Entries& GetEntries() const { return mEntries; }

private:
    Entries mEntries;
};

} // namespace ZV
