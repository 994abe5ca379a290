#include "ZVFramework/System/ReuseAllocator.h"

#include "ZVFramework/ObjectBase/RCPtr.h"

#include "System/Watchdog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <vector>

namespace
{

using namespace ZV;

struct Sample
{
    std::uint64_t owner;
    std::uint64_t serial;
};

using SampleAllocator = ReuseAllocator<Sample, 4>;

bool IsAligned(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) % alignof(std::max_align_t) == 0;
}

TEST(ReuseAllocator, TheLastFreedBlockIsReusedFirst)
{
    SampleAllocator allocator(false);
    void* first = allocator.Allocate(sizeof(Sample));
    void* second = allocator.Allocate(sizeof(Sample));
    allocator.Free(first);
    allocator.Free(second);
    EXPECT_EQ(allocator.Allocate(sizeof(Sample)), second);
    EXPECT_EQ(allocator.Allocate(sizeof(Sample)), first);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(allocator.GetFreeCount(), 0u);
}

TEST(ReuseAllocator, EveryObjectIsAlignedForAnyType)
{
    SampleAllocator allocator(false);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(IsAligned(allocator.Allocate(sizeof(Sample))));
    void* foreign = allocator.Allocate(3);
    EXPECT_TRUE(IsAligned(foreign));
    allocator.Free(foreign);
}

TEST(ReuseAllocator, AnotherSizeBypassesTheBlocks)
{
    SampleAllocator allocator(true);
    void* pooled = allocator.Allocate(sizeof(Sample));
    allocator.Free(pooled);
    void* foreign = allocator.Allocate(sizeof(Sample) + 8);
    ASSERT_NE(foreign, nullptr);
    EXPECT_NE(foreign, pooled);
    EXPECT_EQ(allocator.GetFreeCount(), 1u);
    allocator.Free(foreign);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.GetFreeCount(), 1u);
}

TEST(ReuseAllocator, FreeingNullDoesNothing)
{
    SampleAllocator allocator(false);
    allocator.Free(nullptr);
    EXPECT_EQ(allocator.GetFreeCount(), 0u);
}

TEST(ReuseAllocator, APeakOfAThousandIsKeptAndReusedWithoutNewBlocks)
{
    SampleAllocator allocator(false);
    std::vector<void*> live;
    for (int i = 0; i < 1000; ++i)
        live.push_back(allocator.Allocate(sizeof(Sample)));
    for (void* block : live)
        allocator.Free(block);
    EXPECT_EQ(allocator.GetFreeCount(), 1000u);
    for (void*& block : live)
        block = allocator.Allocate(sizeof(Sample));
    EXPECT_EQ(allocator.GetBlockCount(), 1000u);
    EXPECT_EQ(allocator.GetFreeCount(), 0u);
    for (void* block : live)
        allocator.Free(block);
}

TEST(ReuseAllocator, ThreadsNeverShareABlockInUse)
{
    SampleAllocator allocator(true);
    auto churn = [&](std::uint64_t owner)
    {
        for (std::uint64_t round = 0; round < 2000; ++round)
        {
            Sample* held[4];
            for (Sample*& sample : held)
            {
                sample = static_cast<Sample*>(allocator.Allocate(sizeof(Sample)));
                *sample = {owner, round};
            }
            for (Sample* sample : held)
            {
                if (sample->owner != owner || sample->serial != round)
                    return false;
                allocator.Free(sample);
            }
        }
        return true;
    };
    auto first = std::async(std::launch::async, churn, 1);
    auto second = std::async(std::launch::async, churn, 2);
    ASSERT_TRUE(ZVTest::FinishesInTime(first));
    ASSERT_TRUE(ZVTest::FinishesInTime(second));
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_LE(allocator.GetBlockCount(), 8u);
}

// A pooled class as the framework's parameter objects are: made with new, held by RCPtr.
class LPooledValue : public LRefCountedObject, public ReusePooled<LPooledValue, 4, false>
{
public:
    explicit LPooledValue(int value) : mValue(value)
    {
        if (value < 0)
            throw std::invalid_argument("negative");
    }

    int mValue;
};

class LLargerPooledValue final : public LPooledValue
{
public:
    LLargerPooledValue() : LPooledValue(1) {}

    double mExtra[4] = {};
};

TEST(ReusePooled, ObjectsComeFromAndReturnToTheirClassAllocator)
{
    auto& allocator = LPooledValue::GetAllocator();
    void* address;
    {
        RCPtr<LPooledValue> value = MakeRC<LPooledValue>(5);
        address = value.Get();
    }
    std::uint32_t blocks = allocator.GetBlockCount();
    std::uint32_t available = allocator.GetFreeCount();
    RCPtr<LPooledValue> again = MakeRC<LPooledValue>(6);
    EXPECT_EQ(static_cast<void*>(again.Get()), address);
    EXPECT_EQ(allocator.GetFreeCount(), available - 1);
    again = nullptr;
    EXPECT_EQ(allocator.GetBlockCount(), blocks);
    EXPECT_EQ(allocator.GetFreeCount(), available);
}

TEST(ReusePooled, ADerivedClassUsesTheHeapPath)
{
    auto& allocator = LPooledValue::GetAllocator();
    std::uint32_t blocks = allocator.GetBlockCount();
    std::uint32_t available = allocator.GetFreeCount();
    RCPtr<LPooledValue> larger(new LLargerPooledValue);
    EXPECT_TRUE(IsAligned(larger.Get()));
    larger = nullptr;
    EXPECT_EQ(allocator.GetBlockCount(), blocks);
    EXPECT_EQ(allocator.GetFreeCount(), available);
}

TEST(ReusePooled, AFailingConstructorReturnsItsBlock)
{
    auto& allocator = LPooledValue::GetAllocator();
    RCPtr<LPooledValue> warm = MakeRC<LPooledValue>(1);
    warm = nullptr;
    std::uint32_t available = allocator.GetFreeCount();
    EXPECT_THROW(MakeRC<LPooledValue>(-1), std::invalid_argument);
    EXPECT_EQ(allocator.GetFreeCount(), available);
}

// Used by the exit test only, so that its allocator is made after the holder below.
class LReleasedAtExit final : public LRefCountedObject, public ReusePooled<LReleasedAtExit, 1, true>
{
};

// Built before any class allocator; released by the static destructors at exit,
// as a pool thread still finishing during exit would release its last item.
RCPtr<LReleasedAtExit> gReleasedAtExit;

TEST(ReusePooledDeathTest, AnObjectReleasedDuringExitReturnsItsBlockToALiveAllocator)
{
    EXPECT_EXIT(
        {
            gReleasedAtExit = RCPtr<LReleasedAtExit>(new LReleasedAtExit);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
