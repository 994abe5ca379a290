#include "ZVFramework/Utilities/Storage/Buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{

using ZV::GetSystemAllocator;
template <unsigned G, unsigned S>
using Buffer = ZV::BufferT<G, S, 8, char*, &GetSystemAllocator>;

// Forwards to the C heap until told to refuse; counts the blocks given back.
struct RefusingAllocator final : ZV::IAllocator
{
    bool refuse = false;
    int frees = 0;

    void* Alloc(unsigned size) override { return refuse ? nullptr : std::malloc(size); }
    void* Calloc(unsigned count, unsigned size) override
    {
        return refuse ? nullptr : std::calloc(count, size);
    }
    void* Realloc(void* block, unsigned size) override
    {
        return refuse ? nullptr : std::realloc(block, size);
    }
    void Free(void* block) override
    {
        ++frees;
        std::free(block);
    }
};

RefusingAllocator gRefusing;
ZV::IAllocator* GetRefusingAllocator()
{
    return &gRefusing;
}

template <unsigned G, unsigned S>
using RefusingBuffer = ZV::BufferT<G, S, 8, char*, &GetRefusingAllocator>;

class BufferAllocation : public ::testing::Test
{
protected:
    void SetUp() override { gRefusing = RefusingAllocator(); }
    void TearDown() override { gRefusing.refuse = false; }
};

template <class B>
unsigned CapacityAfter(unsigned capacity, unsigned newSize)
{
    B buffer(0, 0, false);
    buffer.Allocate(capacity);
    buffer.SetSize(newSize);
    return buffer.GetCapacity();
}

TEST(Buffer, SizeChangesFollowTheGrowthAndShrinkRules)
{
    EXPECT_EQ((CapacityAfter<Buffer<1, 128>>(300, 200)), 300u);
    EXPECT_EQ((CapacityAfter<Buffer<1, 128>>(300, 100)), 100u);
    EXPECT_EQ((CapacityAfter<Buffer<1, 128>>(300, 400)), 400u);
    EXPECT_EQ((CapacityAfter<Buffer<4, 0>>(8, 5)), 8u);
    EXPECT_EQ((CapacityAfter<Buffer<4, 0>>(8, 4)), 4u);
    EXPECT_EQ((CapacityAfter<Buffer<4, 0>>(8, 9)), 12u);
    EXPECT_EQ((CapacityAfter<Buffer<512, 512>>(1024, 600)), 1024u);
    EXPECT_EQ((CapacityAfter<Buffer<512, 512>>(2048, 1000)), 1024u);
}

TEST(Buffer, GrowsInWholeStepsFromEmpty)
{
    Buffer<1024, 1024> buffer;
    buffer.SetSize(1);
    EXPECT_EQ(buffer.GetCapacity(), 1024u);
    buffer.SetSize(2000);
    EXPECT_EQ(buffer.GetCapacity(), 2048u);
    EXPECT_EQ(buffer.GetSize(), 2000u);
}

TEST(Buffer, SetSizeKeepsTheContents)
{
    Buffer<1, 0> buffer(3, 0, false);
    std::memcpy(buffer.GetData(), "abc", 3);
    buffer.SetSize(1000);
    buffer.SetSize(2);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "ab", 2), 0);
}

TEST(Buffer, AllocateZeroFreesTheStorage)
{
    Buffer<1, 128> buffer(10, 0, true);
    EXPECT_EQ(buffer.Allocate(0), 0u);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetPointer(0), nullptr);
}

TEST(Buffer, AllocateWithTheSameRoundedCapacityKeepsTheBytes)
{
    Buffer<4, 0> buffer(5, 0, false);
    std::memcpy(buffer.GetData(), "hello", 5);
    void* before = buffer.GetData();
    buffer.Allocate(7);
    EXPECT_EQ(buffer.GetData(), before);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "hello", 5), 0);
}

TEST(Buffer, ReserveIsGivenBackWhenTheThresholdIsSmall)
{
    Buffer<4, 0> small(0, 16, true);
    EXPECT_EQ(small.GetCapacity(), 0u);
    EXPECT_EQ(small.GetData(), nullptr);
    Buffer<4, 6400> list(0, 16, true);
    EXPECT_EQ(list.GetCapacity(), 16u);
}

TEST(Buffer, ConstructionZeroFills)
{
    Buffer<1, 128> buffer(6, 0, true);
    const char zeros[6] = {};
    EXPECT_EQ(std::memcmp(buffer.GetData(), zeros, 6), 0);
}

TEST(Buffer, GetPointerIsNullAtTheEnd)
{
    Buffer<1, 0> buffer(4, 0, true);
    EXPECT_EQ(buffer.GetPointer(3), static_cast<char*>(buffer.GetData()) + 3);
    EXPECT_EQ(buffer.GetPointer(4), nullptr);
    EXPECT_EQ(buffer.GetPointer(~0u), nullptr);
}

TEST(Buffer, FillBytesChecksItsRangeWithoutWrapping)
{
    Buffer<1, 0> buffer(8, 0, true);
    EXPECT_EQ(buffer.FillBytes(0x1FF, 2, 3), S_OK);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "\0\0\xFF\xFF\xFF\0\0\0", 8), 0);
    EXPECT_EQ(buffer.FillBytes(7, 8, -1), S_OK);
    EXPECT_EQ(buffer.FillBytes(7, 9, -1), E_INVALIDARG);
    EXPECT_EQ(buffer.FillBytes(7, 6, 3), E_INVALIDARG);
    EXPECT_EQ(buffer.FillBytes(7, 0xFFFFFFF0u, 0x20), E_INVALIDARG);
    EXPECT_EQ(buffer.FillBytes(1, 6, -1), S_OK);
    EXPECT_EQ(static_cast<char*>(buffer.GetData())[7], 1);
}

TEST(Buffer, FillWritesSixteenBitUnits)
{
    Buffer<1, 0> buffer(7, 0, true);
    EXPECT_EQ(buffer.Fill(0x12345, 1, -1), S_OK);
    const unsigned char expected[7] = {0, 0x45, 0x23, 0x45, 0x23, 0x45, 0x23};
    EXPECT_EQ(std::memcmp(buffer.GetData(), expected, 7), 0);
    EXPECT_EQ(buffer.Fill(1, 4, 2), E_INVALIDARG);
    EXPECT_EQ(buffer.Fill(1, 8, -1), E_INVALIDARG);
    EXPECT_EQ(buffer.Fill(1, 0x7FFFFFFF, 0x40000001), E_INVALIDARG);
}

TEST(Buffer, OversizedRequestsRaiseBadAllocation)
{
    Buffer<512, 512> buffer;
    EXPECT_THROW(buffer.SetSize(0xFFFFFFFFu), ZV::Exception<std::bad_alloc>);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
}

TEST_F(BufferAllocation, ARefusedAllocationRaisesBadAllocation)
{
    gRefusing.refuse = true;
    EXPECT_THROW((RefusingBuffer<1, 0>(10, 0, true)), ZV::Exception<std::bad_alloc>);
    EXPECT_THROW((RefusingBuffer<1, 0>(0, 16, true)), ZV::Exception<std::bad_alloc>);
    RefusingBuffer<4, 0> buffer;
    EXPECT_THROW(buffer.Allocate(8), ZV::Exception<std::bad_alloc>);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    // Nothing is requested for zero bytes, so nothing can be refused.
    EXPECT_EQ(buffer.SetSize(0), 0u);
}

TEST_F(BufferAllocation, ARefusedReallocationRaisesAndKeepsTheOldBlock)
{
    RefusingBuffer<1, 0> buffer(4, 0, false);
    std::memcpy(buffer.GetData(), "abcd", 4);
    void* before = buffer.GetData();
    gRefusing.refuse = true;
    EXPECT_THROW(buffer.SetSize(100), ZV::Exception<std::bad_alloc>);
    EXPECT_EQ(buffer.GetData(), before);
    EXPECT_EQ(buffer.GetSize(), 4u);
    EXPECT_EQ(buffer.GetCapacity(), 4u);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abcd", 4), 0);
}

TEST_F(BufferAllocation, ShrinkingToZeroBytesFreesTheBlock)
{
    RefusingBuffer<1, 0> buffer(8, 0, true);
    EXPECT_EQ(buffer.SetSize(0), 0u);
    EXPECT_EQ(gRefusing.frees, 1);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetPointer(0), nullptr);
}

TEST(SystemAllocator, ReallocatingToZeroBytesFreesAndAnswersNull)
{
    ZV::IAllocator* allocator = GetSystemAllocator();
    void* block = allocator->Alloc(32);
    ASSERT_NE(block, nullptr);
    // The leak checker of the sanitizer build reports the block if it was not freed.
    EXPECT_EQ(allocator->Realloc(block, 0), nullptr);
}

TEST(LBuffer, CopyRangeCopiesWhatExistsAndZeroesTheRest)
{
    auto source = ZV::LStringBuffer::Create(6, 0, false);
    std::memcpy(source->GetData(), "abcdef", 6);
    auto copy = source->CopyRange(10, 4);
    ASSERT_EQ(copy->GetSize(), 10u);
    EXPECT_EQ(std::memcmp(copy->GetData(), "ef\0\0\0\0\0\0\0\0", 10), 0);
    auto past = source->CopyRange(10, 6);
    EXPECT_EQ(std::memcmp(past->GetData(), "\0\0\0\0\0\0\0\0\0\0", 10), 0);
}

TEST(LBuffer, CreateCopyIsAnIndependentShareableBuffer)
{
    auto source = ZV::LStreamBuffer::Create(3, 0, false);
    std::memcpy(source->GetData(), "xyz", 3);
    source->SetUnshareable(true);
    ZV::RCPtr<ZV::LIBuffer> copy(source->CreateCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSize(), 3u);
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    EXPECT_TRUE(copy->IsShareable());
    EXPECT_EQ(std::memcmp(copy->GetData(), "xyz", 3), 0);
}

} // namespace
