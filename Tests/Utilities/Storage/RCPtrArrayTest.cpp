#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace
{

// Records the order in which its objects die.
struct Tracked : ZV::LRefCountedObject
{
    explicit Tracked(int id, std::vector<int>* deaths = nullptr) : id(id), deaths(deaths) {}
    ~Tracked() override
    {
        if (deaths)
            deaths->push_back(id);
    }
    int id;
    std::vector<int>* deaths;
};

using TrackedArray = ZV::RCPtrArray<Tracked, 1, 0>;
using Ptr = ZV::RCPtr<Tracked>;

struct RCPtrArrayTest : ::testing::Test
{
    void Fill(int n)
    {
        for (int id = 0; id < n; ++id)
            array.Add(Ptr(new Tracked(id, &deaths)));
    }
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (auto position = array.Begin(); position != array.End(); ++position)
            ids.push_back(*position ? (*position)->id : -1);
        return ids;
    }
    std::vector<int> deaths;
    TrackedArray array;
};

TEST(RCPtrArraySize, ACountWhoseBytesPassThirtyTwoBitsRaisesOutOfMemory)
{
    // 2^29 slots of 8 bytes wrapped to a byte count of 0, 2^31 - 1 slots to almost 4 GiB of zeros.
    for (const std::uint32_t count : {0x20000000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        EXPECT_THROW(TrackedArray{count}, std::bad_alloc) << count;
        EXPECT_THROW((TrackedArray{0, count}), std::bad_alloc) << count;
    }
}

TEST_F(RCPtrArrayTest, RemovingABadIndexRaisesOutOfRange)
{
    Ptr out;
    try
    {
        array.RemoveItem(0, out);
        FAIL() << "no exception";
    }
    catch (const ZV::Exception<std::out_of_range>& error)
    {
        EXPECT_STREQ(error.what(),
                     "Out of Range : ZV::RCPtrArray<class (anonymous namespace)::Tracked,1,0>::RemoveItem"
                     " : utilities\\Storage/RCPtrArray : Line 175");
    }
    ZV::ConstRCPtrArray<Tracked, 16, 16> readOnly;
    ZV::ConstRCPtr<Tracked> constOut;
    try
    {
        readOnly.RemoveItem(0, constOut);
        FAIL() << "no exception";
    }
    catch (const ZV::Exception<std::out_of_range>& error)
    {
        EXPECT_STREQ(
            error.what(),
            "Out of Range : ZV::ConstRCPtrArray<class (anonymous namespace)::Tracked,16,16>::RemoveItem"
            " : utilities\\Storage/ConstRCPtrArray : Line 216");
    }
}

TEST_F(RCPtrArrayTest, RemoveItemReleasesTheOldOutFirstAndMovesTheReference)
{
    Fill(3);
    Ptr out(new Tracked(9, &deaths));
    Tracked* second = array.GetAt(1)->Get();
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(array.RemoveItem(1, out), 2);
    EXPECT_EQ(deaths, (std::vector<int>{9}));
    EXPECT_EQ(out.Get(), second);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
}

TEST_F(RCPtrArrayTest, RemoveLastOnAnEmptyArrayFailsAndLeavesOutNull)
{
    Ptr out(new Tracked(1, &deaths));
    EXPECT_EQ(array.RemoveLast(out), E_FAIL);
    EXPECT_FALSE(out);
    EXPECT_EQ(deaths, (std::vector<int>{1}));
    Fill(2);
    EXPECT_EQ(array.RemoveLast(out), 1);
    EXPECT_EQ(out->id, 1);
}

TEST_F(RCPtrArrayTest, SetCountReleasesExactlyTheRemovedTailOrAddsNulls)
{
    Fill(5);
    EXPECT_EQ(array.SetCount(2), 2);
    EXPECT_EQ(deaths, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(array.SetCount(4), 4);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, -1, -1}));
}

TEST_F(RCPtrArrayTest, InsertionsOpenNullSlotsAndReturnIndexOrCount)
{
    Fill(2);
    EXPECT_EQ(array.InsertItems(1, 2), 4);
    EXPECT_EQ(array.InsertItems(5, 1), E_INVALIDARG);
    EXPECT_EQ(array.InsertItem(1, Ptr(new Tracked(7))), 1);
    EXPECT_EQ(array.InsertItem(9, Ptr(new Tracked(8))), E_INVALIDARG);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 7, -1, -1, 1}));
    EXPECT_EQ(array.RemoveItems(1, 3), 2);
    EXPECT_THROW(array.RemoveItems(1, 2), ZV::Exception<std::out_of_range>);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
}

TEST_F(RCPtrArrayTest, SwapExchangesPointersWithoutCounting)
{
    Fill(2);
    EXPECT_EQ(array.Swap(0, 1), S_OK);
    EXPECT_EQ(array.Swap(0, 2), E_INVALIDARG);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 0}));
    EXPECT_EQ((*array.GetAt(0))->GetReferenceCount(), 1);
}

TEST_F(RCPtrArrayTest, IndexOfAndEqualityCompareObjectIdentity)
{
    Fill(2);
    TrackedArray other;
    other.AppendAll(array);
    EXPECT_TRUE(other == array);
    EXPECT_EQ((*array.GetAt(1))->GetReferenceCount(), 2);
    EXPECT_EQ(array.IndexOf(*other.GetAt(1)), 1);
    EXPECT_EQ(array.IndexOf(Ptr(new Tracked(1))), -1);
    other.Swap(0, 1);
    EXPECT_FALSE(other == array);
}

TEST_F(RCPtrArrayTest, DestroyingTheArrayReleasesEveryElement)
{
    {
        TrackedArray local(2, 8);
        EXPECT_EQ(local.GetCount(), 2u);
        local.Add(Ptr(new Tracked(1, &deaths)));
        local.Add(Ptr(new Tracked(2, &deaths)));
    }
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

TEST_F(RCPtrArrayTest, AnElementReleasedDuringRemovalSeesAConsistentArray)
{
    // Reads the array's count from its destructor.
    static std::uint32_t countSeen;
    struct Probe : Tracked
    {
        explicit Probe(TrackedArray& array) : Tracked(0), array(array) {}
        ~Probe() override { countSeen = array.GetCount(); }
        TrackedArray& array;
    };
    array.Add(Ptr(new Probe(array)));
    Fill(2);
    array.RemoveItems(0, 2);
    EXPECT_EQ(countSeen, 1u);
}

} // namespace
