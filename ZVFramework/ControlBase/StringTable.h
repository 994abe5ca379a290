#pragma once
// A string table: texts by key, keys in ordinal order. The factory hands out
// tables that are snapshots of its loaded tables, sharing the entries until
// either side changes them; a control descriptor keeps its create parameters in
// one. Filled while a document is parsed and only read afterwards, on the
// user-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Pair.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <map>
#include <memory>

namespace ZV
{

using StringPair = Pair<String, String>;
using StringPairArray = Array<StringPair>;

class LStringTable final : public virtual LRefCountedObject
{
public:
    using Entries = std::map<String, String>;

    LStringTable() : mEntries(std::make_shared<Entries>()) {}
    explicit LStringTable(Entries entries) : mEntries(std::make_shared<Entries>(std::move(entries))) {}
    // Shares the entries: whichever holder changes them first changes a copy of its own.
    explicit LStringTable(std::shared_ptr<Entries> shared) : mEntries(std::move(shared)) {}

    // True and the text when the key is present; the output is left alone otherwise.
    bool GetString(const String& key, String& text) const;
    bool HasKey(const String& key) const { return mEntries->contains(key); }
    // Both empty the array first, then append in ascending key order; return 0.
    ZVRESULT GetAllStrings(StringPairArray& pairs) const;
    ZVRESULT GetEntriesWithPrefix(const String& prefix, StringPairArray& pairs) const;
    // E_INVALIDARG for an empty key, 0 for a new key, 1 when a text was replaced.
    ZVRESULT SetString(const String& key, const String& text);

    const Entries& GetEntries() const { return *mEntries; }

    // The entries to change in place: a copy of its own first when another holder shares them.
    static Entries& Unshare(std::shared_ptr<Entries>& entries);

private:
    std::shared_ptr<Entries> mEntries;
};

} // namespace ZV
