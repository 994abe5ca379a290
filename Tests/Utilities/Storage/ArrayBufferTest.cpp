#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using StorageTest::Contents;

using Buffered = ZV::ArrayBuffer<int>;
using Stepped = ZV::ArrayBuffer<int, 4, 8>;

TEST(ArrayBuffer, AddedElementsAreZero)
{
    Stepped array;
    array.Add(5);
    EXPECT_EQ(array.SetCount(3), 3);
    EXPECT_EQ(Contents(array), (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(array.InsertItems(1, 2), 5);
    EXPECT_EQ(Contents(array), (std::vector<int>{5, 0, 0, 0, 0}));
}

TEST(ArrayBuffer, ResultsDifferFromTheVectorArray)
{
    Buffered array;
    EXPECT_EQ(array.InsertItem(0, 1), 1);
    EXPECT_EQ(array.InsertItem(1, 2), 2);
    EXPECT_EQ(array.InsertItem(0, 0), 3);
    EXPECT_EQ(array.InsertItem(4, 9), E_INVALIDARG);
    int out = 42;
    EXPECT_EQ(array.RemoveItem(3, out), E_INVALIDARG);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(array.RemoveItems(3, 0), 3);
    EXPECT_EQ(array.RemoveItems(2, 2), E_INVALIDARG);
    EXPECT_EQ(array.RemoveItems(0, 2), 1);
    EXPECT_EQ(Contents(array), (std::vector<int>{2}));
}

TEST(ArrayBuffer, InsertingAnOwnElementCopiesItBeforeTheStorageMoves)
{
    Buffered array;
    for (int value = 0; value < 100; ++value)
        array.Add(value);
    array.InsertItem(0, *array.GetAt(99));
    EXPECT_EQ(*array.GetAt(0), 99);
    EXPECT_EQ(*array.GetAt(100), 99);
}

TEST(ArrayBuffer, InlineArrayMovesBetweenObjectAndBuffer)
{
    ZV::ArrayBufferM<signed char, 4, 1, 0> array;
    for (signed char value = 1; value <= 4; ++value)
        array.Add(value);
    const signed char* inside = array.GetData();
    EXPECT_EQ(array.Add(5), 5);
    EXPECT_NE(array.GetData(), inside);
    EXPECT_EQ(array.SetCount(3), 3);
    EXPECT_EQ(array.GetData(), inside);
    EXPECT_EQ(Contents(array), (std::vector<signed char>{1, 2, 3}));
    EXPECT_EQ(array.SetCount(0), 0);
    EXPECT_EQ(array.GetFirst(), nullptr);
}

TEST(ArrayBuffer, FixedArrayHoldsAtMostItsSize)
{
    ZV::SimpleFixedArray<signed char, 8> array;
    EXPECT_EQ(array.GetMaxCount(), 8u);
    EXPECT_EQ(array.SetCount(20), 8);
    EXPECT_EQ(array.Add(1), E_FAIL);
    EXPECT_EQ(array.SetCount(2), 2);
    EXPECT_EQ(array.Add(1), 3);
}

} // namespace
