#pragma once
// A fixed number of expensive reference-counted objects (cached pictures, paths,
// display lists, textures, glyph sets) keyed by the identifier of what they were
// made from. A full cache replaces the entry used longest ago; its owner purges,
// at intervals of its choosing, every entry not used since the previous purge.
// The cache owns one reference to each object it holds. No lock: each cache
// belongs to one renderer and is used on its drawing thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/HashedList.h"

#include <cstdint>
#include <memory>

namespace ZV
{

template <class T, class ID>
class PurgableCacheEntry
{
public:
    virtual ~PurgableCacheEntry() = default;
    // True when the entry holds no object.
    virtual bool IsFree() const { return !mObject; }

    // Drops the object and forgets the entry's use; the ID stays.
    void Empty()
    {
        mHits = 0;
        mStamp = 0;
        mObject = nullptr;
    }

    ID mID{};
    RCPtr<T> mObject;
    // The cache clock at the last use; 0 for a new or purged entry.
    std::uint32_t mStamp = 0;
    // Uses since the entry was (re)assigned, stopping at 0xFFFFFFFF.
    std::uint32_t mHits = 0;
};

// T: the cached class; Key: what the user has; GetID(key): its identifier;
// Hash(id): the identifier's bucket among 2^Bits.
template <class T, class Key, class ID, auto GetID, unsigned Bits, std::uint32_t (*Hash)(ID)>
class PurgableObjectCache
{
public:
    using Entry = PurgableCacheEntry<T, ID>;

    explicit PurgableObjectCache(std::int32_t capacity)
        : mCapacity(capacity > 0 ? capacity : 0), mEntries(std::make_unique<Entry[]>(mCapacity))
    {
    }
    virtual ~PurgableObjectCache() = default;
    PurgableObjectCache(const PurgableObjectCache&) = delete;
    PurgableObjectCache& operator=(const PurgableObjectCache&) = delete;

    // The object slot of the entry that now stands for the key: null when the
    // caller must make the object and store it there. With reset, an object
    // already cached for the key is dropped first. Null for a cache of capacity 0.
    RCPtr<T>* GetSlot(const Key& key, bool reset)
    {
        if (mCapacity == 0)
            return nullptr;
        const ID id = GetID(key);
        Entry* entry = Find(id);
        if (entry)
        {
            if (reset)
                entry->Empty();
        }
        else
        {
            entry = mIndex.GetCount() < static_cast<std::uint32_t>(mCapacity) ? &mEntries[mIndex.GetCount()]
                                                                              : TakeForReuse();
            entry->Empty();
            entry->mID = id;
            mIndex.Add(entry);
        }
        if (entry->mHits != 0xFFFFFFFF)
            ++entry->mHits;
        entry->mStamp = ++mClock;
        return &entry->mObject;
    }

    // 0 when the key is held (its object dropped, its key kept), 1 when not.
    ZVRESULT Invalidate(const Key& key)
    {
        Entry* entry = Find(GetID(key));
        if (!entry)
            return S_FALSE;
        entry->Empty();
        return S_OK;
    }

    // Empties every entry last used before the mark; returns how many. Keys stay.
    std::int32_t Purge(std::uint32_t mark)
    {
        std::int32_t count = 0;
        for (std::int32_t i = 0; i < mCapacity; ++i)
        {
            Entry& entry = mEntries[i];
            if (static_cast<std::int32_t>(entry.mStamp - mark) < 0)
            {
                entry.Empty();
                ++count;
            }
        }
        return count;
    }

    std::int32_t GetCapacity() const { return mCapacity; }
    std::uint32_t GetClock() const { return mClock; }
    // The clock value the owner recorded at its last purge.
    std::uint32_t GetMark() const { return mMark; }
    void SetMark(std::uint32_t mark) { mMark = mark; }
    const Entry& GetEntry(std::int32_t index) const { return mEntries[index]; }

protected:
    static ID GetEntryID(Entry* const& entry) { return entry->mID; }

    Entry* Find(const ID& id)
    {
        Entry* const* found = mIndex.Find(id, nullptr);
        return found ? *found : nullptr;
    }

    // In a full cache: the first entry without an object, else the one used
    // longest ago (on a tie the one with fewer hits, then the earlier one). Its
    // key leaves the index.
    Entry* TakeForReuse()
    {
        Entry* chosen = &mEntries[0];
        std::uint32_t oldest = 0;
        std::uint32_t fewest = 0xFFFFFFFF;
        for (std::int32_t i = 0; i < mCapacity; ++i)
        {
            Entry& entry = mEntries[i];
            if (entry.IsFree())
            {
                chosen = &entry;
                break;
            }
            const std::uint32_t age = mClock - entry.mStamp;
            if (age > oldest || (age == oldest && entry.mHits < fewest))
            {
                chosen = &entry;
                oldest = age;
                fewest = entry.mHits;
            }
        }
        mIndex.Remove(chosen->mID);
        return chosen;
    }

    std::int32_t mCapacity;
    std::uint32_t mClock = 0;
    std::uint32_t mMark = 0;
    std::unique_ptr<Entry[]> mEntries;
    HashedList<Entry*, ID, &PurgableObjectCache::GetEntryID, Bits, Hash> mIndex;
};

} // namespace ZV
