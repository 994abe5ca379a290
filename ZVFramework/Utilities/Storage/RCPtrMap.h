#pragma once
// A map from an object, by identity, to a counted reference, over a hashed list
// whose bucket is bits 4 to 4 + N - 1 of the key's address. The map holds a
// reference to each key too, so that no other object can take a key's address
// while its pair is stored. No lock; the owner guards it.

#include "ZVFramework/Utilities/Storage/HashedList.h"

#include <cstdint>

namespace ZV
{

template <class K, class V, unsigned N>
class RCPtrMap
{
public:
    // The stored reference, or a shared null one.
    const RCPtr<V>& Get(const K* key) const
    {
        static const RCPtr<V> null;
        const Entry* entry = mEntries.Find(key, nullptr);
        return entry ? entry->value : null;
    }

    // Adds the pair or replaces the value of a present key.
    void Set(const K* key, const RCPtr<V>& value) { mEntries.Add(Entry{ConstRCPtr<K>(key), value}); }

    void Clear() { mEntries.RemoveAll(); }

    std::uint32_t GetCount() const { return mEntries.GetCount(); }

private:
    struct Entry
    {
        ConstRCPtr<K> key;
        RCPtr<V> value;
    };

    static const K* KeyOf(const Entry& entry) { return entry.key.Get(); }
    static std::uint32_t AddressBits(const K* key)
    {
        return GetBits<N, 4>(reinterpret_cast<std::uintptr_t>(key));
    }

    HashedList<Entry, const K*, &KeyOf, N, &AddressBits> mEntries;
};

} // namespace ZV
