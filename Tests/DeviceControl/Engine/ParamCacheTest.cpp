#include "DeviceControl/GeneratedCode/Engine/Inc/ParamCache.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::Variant;

// Records the notified changes.
class LRecordingCache final : public LParamCache
{
public:
    static ZV::RCPtr<LRecordingCache> Create() { return ZV::RCPtr<LRecordingCache>(new LRecordingCache); }

    ZVRESULT OnStored(std::uint32_t index, const Variant& stored) override
    {
        mStored.emplace_back(index, stored);
        return LParamCache::OnStored(index, stored);
    }

    std::vector<std::pair<std::uint32_t, Variant>> mStored;

private:
    LRecordingCache() : LParamCache(4) {}
};

class ParamCacheTest : public ::testing::Test
{
protected:
    ZV::RCPtr<LRecordingCache> mCache = LRecordingCache::Create();
};

TEST_F(ParamCacheTest, ANewEntryIsEmptyAndAnEntryOutsideIsRefused)
{
    Variant value = Int32(3);
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(2), value), 0);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);

    value = Int32(3);
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(4), value), -1);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(-1), value), -1);
}

TEST_F(ParamCacheTest, StoreAnswersWhetherTheEntryChanged)
{
    EXPECT_EQ(mCache->Store(ParamDescriptor(1), Block({0x04}), true), 0);
    EXPECT_EQ(mCache->Store(ParamDescriptor(1), Block({0x04}), true), 1);
    EXPECT_EQ(mCache->Store(ParamDescriptor(1), Block({0x05}), true), 0);

    Variant value;
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(1), value), 0);
    EXPECT_EQ(value, Block({0x05}));

    // A NaN equals nothing, yet storing the same NaN again changes nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Variant notANumber;
    notANumber.Set(Variant::kDouble, &nan, sizeof nan);
    EXPECT_EQ(mCache->Store(ParamDescriptor(2), notANumber, true), 0);
    EXPECT_EQ(mCache->Store(ParamDescriptor(2), notANumber, true), 1);
}

TEST_F(ParamCacheTest, OnlyANotifiedChangeCallsOnStored)
{
    mCache->Store(ParamDescriptor(1), Block({0x04}), false);
    mCache->Store(ParamDescriptor(1), Block({0x04}), true);
    mCache->Store(ParamDescriptor(1), Block({0x05}), true);

    ASSERT_EQ(mCache->mStored.size(), 1u);
    EXPECT_EQ(mCache->mStored[0].first, 1u);
    EXPECT_EQ(mCache->mStored[0].second, Block({0x05}));
}

TEST_F(ParamCacheTest, AStoreOutsideTheCacheChangesNothing)
{
    mCache->Store(ParamDescriptor(0), Block({0x00}), false);

    EXPECT_EQ(mCache->Store(ParamDescriptor(7), Block({0x07}), true), -1);

    Variant value;
    mCache->Lookup(ParamDescriptor(0), value);
    EXPECT_EQ(value, Block({0x00}));
    for (std::int32_t i = 1; i < 4; ++i)
    {
        mCache->Lookup(ParamDescriptor(i), value);
        EXPECT_EQ(value.GetType(), Variant::kEmpty) << i;
    }
    EXPECT_TRUE(mCache->mStored.empty());
}

TEST_F(ParamCacheTest, DescriptionsKeepTheirOwnValuesInOneEntry)
{
    EXPECT_EQ(mCache->Store(ParamDescriptor(3, Text("a")), Block({1}), true), 0);
    EXPECT_EQ(mCache->Store(ParamDescriptor(3, Text("b")), Block({2}), true), 0);
    EXPECT_EQ(mCache->Store(ParamDescriptor(3, Text("a")), Block({1}), true), 1);

    Variant value;
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(3, Text("a")), value), 0);
    EXPECT_EQ(value, Block({1}));
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(3, Text("b")), value), 0);
    EXPECT_EQ(value, Block({2}));
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(3, Text("c")), value), 1);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);

    ASSERT_EQ(mCache->mStored.size(), 2u);
    EXPECT_EQ(mCache->mStored[1].second.GetListCount(), 2u);
}

TEST_F(ParamCacheTest, AMalformedListEntryIsRefused)
{
    // A plain store of a list whose record holds only one item.
    Variant item = Block({1});
    Variant record;
    record.SetList(&item, 1);
    Variant malformed;
    malformed.SetList(&record, 1);
    mCache->Store(ParamDescriptor(2), malformed, false);

    EXPECT_EQ(mCache->Store(ParamDescriptor(2, Text("a")), Block({1}), true), -1);
    Variant value = Int32(1);
    EXPECT_EQ(mCache->Lookup(ParamDescriptor(2, Text("a")), value), -7);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);

    mCache->Lookup(ParamDescriptor(2), value);
    EXPECT_EQ(value, malformed);
}

} // namespace
