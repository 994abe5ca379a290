#include "ZVFramework/Utilities/Storage/PurgableObjectCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A cached object that records its own destruction.
struct LCachedThing : virtual ZV::LRefCountedObject
{
    explicit LCachedThing(int id, std::vector<int>& released) : mId(id), mReleased(released) {}
    ~LCachedThing() override { mReleased.push_back(mId); }
    int mId;
    std::vector<int>& mReleased;
};

int GetHandle(const int& key)
{
    return key;
}

using Cache = ZV::PurgableObjectCache<LCachedThing, int, int, &GetHandle, 8, &ZV::GetBits<8, 4, int>>;

// Fills the slot for a key when it is empty; returns the cached object's id.
class CacheTest : public ::testing::Test
{
protected:
    int Use(Cache& cache, int key, bool reset = false)
    {
        ZV::RCPtr<LCachedThing>* slot = cache.GetSlot(key, reset);
        if (!*slot)
            *slot = ZV::MakeRC<LCachedThing>(key, mReleased);
        return (*slot)->mId;
    }
    std::vector<int> mReleased;
};

TEST_F(CacheTest, TheSameKeyGivesTheSameSlotAndObject)
{
    Cache cache(4);
    ZV::RCPtr<LCachedThing>* first = cache.GetSlot(100, false);
    EXPECT_FALSE(*first);
    *first = ZV::MakeRC<LCachedThing>(100, mReleased);
    ZV::RCPtr<LCachedThing>* second = cache.GetSlot(100, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ((*second)->mId, 100);
    EXPECT_EQ(cache.GetEntry(0).mHits, 2u);
    EXPECT_EQ(cache.GetClock(), 2u);

    EXPECT_EQ(cache.GetSlot(100, true), first);
    EXPECT_FALSE(*first);
    EXPECT_EQ(mReleased, (std::vector<int>{100}));
    EXPECT_EQ(cache.GetEntry(0).mHits, 1u);
}

TEST_F(CacheTest, NewKeysTakeEntriesInArrayOrderUntilFull)
{
    Cache cache(3);
    for (int key : {16, 32, 48})
        Use(cache, key);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.GetEntry(i).mID, 16 * (i + 1));
    EXPECT_TRUE(mReleased.empty());
}

TEST_F(CacheTest, AFullCacheReplacesTheEntryUsedLongestAgo)
{
    Cache cache(3);
    Use(cache, 1);
    Use(cache, 2);
    Use(cache, 3);
    Use(cache, 1); // 2 is now the oldest
    Use(cache, 4);
    EXPECT_EQ(mReleased, (std::vector<int>{2}));
    EXPECT_EQ(cache.GetEntry(1).mID, 4);
    EXPECT_EQ(cache.GetEntry(1).mHits, 1u);
    Use(cache, 5); // 3 is now the oldest
    EXPECT_EQ(mReleased, (std::vector<int>{2, 3}));
    EXPECT_EQ(Use(cache, 2), 2); // made again
}

// Reaches the clock and the entries, to set up ties and a wrapping clock.
struct InspectedCache : Cache
{
    using Cache::Cache;
    using Cache::mClock;
    using Cache::mEntries;
};

TEST_F(CacheTest, OfEquallyOldEntriesTheOneWithFewerHitsGoesThenTheEarlierOne)
{
    InspectedCache cache(3);
    Use(cache, 1);
    Use(cache, 2);
    Use(cache, 2);
    Use(cache, 3);
    Use(cache, 3);
    for (int i = 0; i < 3; ++i)
        cache.mEntries[i].mStamp = 7; // all last used at the same clock value
    Use(cache, 4);
    EXPECT_EQ(mReleased, (std::vector<int>{1})); // one hit against two
    cache.mEntries[0].mStamp = 7;                // entry 0 (key 4) now equals the others in age and hits
    cache.mEntries[0].mHits = 2;
    Use(cache, 5);
    EXPECT_EQ(mReleased, (std::vector<int>{1, 4})); // equal in all: the earliest entry
}

TEST_F(CacheTest, HitsStopAtTheLargestCount)
{
    InspectedCache cache(1);
    Use(cache, 1);
    cache.mEntries[0].mHits = 0xFFFFFFFE;
    Use(cache, 1);
    Use(cache, 1);
    EXPECT_EQ(cache.GetEntry(0).mHits, 0xFFFFFFFFu);
    Use(cache, 2); // the only entry, even with the most hits and age 0 ties
    EXPECT_EQ(cache.GetEntry(0).mID, 2);
}

TEST_F(CacheTest, PurgeDropsWhatWasNotUsedSinceTheMarkAndKeepsTheKeys)
{
    Cache cache(3);
    Use(cache, 1);
    Use(cache, 2);
    Use(cache, 3);
    cache.SetMark(cache.GetClock()); // entry 3 was used at the mark, so it stays
    Use(cache, 2);
    EXPECT_EQ(cache.Purge(cache.GetMark()), 1);
    cache.SetMark(cache.GetClock());
    EXPECT_EQ(mReleased, (std::vector<int>{1}));

    // The purged key finds its own entry again, without evicting anything.
    ZV::RCPtr<LCachedThing>* slot = cache.GetSlot(1, false);
    EXPECT_EQ(slot, &cache.GetEntry(0).mObject);
    EXPECT_FALSE(*slot);
    EXPECT_EQ(mReleased, (std::vector<int>{1}));

    // Left empty, that entry is the first one a new key takes in the full cache.
    Use(cache, 4);
    EXPECT_EQ(cache.GetEntry(0).mID, 4);
    EXPECT_EQ(mReleased, (std::vector<int>{1}));
    EXPECT_EQ(cache.Purge(0), 0);
}

TEST_F(CacheTest, PurgeKeepsRecentEntriesWhenTheClockWraps)
{
    InspectedCache cache(3);
    cache.mClock = 0xFFFFFFFD;
    Use(cache, 1); // stamp 0xFFFFFFFE
    Use(cache, 2); // stamp 0xFFFFFFFF
    cache.SetMark(cache.GetClock());
    Use(cache, 3); // stamp 0
    Use(cache, 2); // stamp 1
    EXPECT_EQ(cache.Purge(cache.GetMark()), 1);
    EXPECT_EQ(mReleased, (std::vector<int>{1}));
    EXPECT_TRUE(cache.GetEntry(2).mObject);
}

TEST_F(CacheTest, InvalidateDropsTheObjectButKeepsTheKey)
{
    Cache cache(2);
    Use(cache, 1);
    Use(cache, 2);
    EXPECT_EQ(cache.Invalidate(1), S_OK);
    EXPECT_EQ(cache.Invalidate(9), S_FALSE);
    EXPECT_EQ(mReleased, (std::vector<int>{1}));
    EXPECT_EQ(cache.GetEntry(0).mStamp, 0u);
    EXPECT_EQ(cache.GetSlot(1, false), &cache.GetEntry(0).mObject);
}

TEST_F(CacheTest, DestroyingTheCacheReleasesEveryObject)
{
    {
        Cache cache(2);
        Use(cache, 1);
        Use(cache, 2);
    }
    EXPECT_EQ(mReleased.size(), 2u);
    Cache empty(0);
    EXPECT_EQ(empty.GetSlot(1, false), nullptr);
}

} // namespace
