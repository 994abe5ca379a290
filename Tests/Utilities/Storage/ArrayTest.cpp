#include "ZVFramework/Utilities/Storage/Array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using ZV::Array;

Array<int> Make(std::initializer_list<int> values)
{
    Array<int> array;
    for (int value : values)
        array.Add(value);
    return array;
}

TEST(Array, CheckedAccessRaisesTheStandardOutOfRangeAndChangesNothing)
{
    Array<int> array = Make({1, 2});
    int out = 7;
    try
    {
        array.RemoveItem(2, out);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
    }
    EXPECT_THROW(array.GetAt(2), std::out_of_range);
    EXPECT_THROW(array.GetAtConst(5), std::out_of_range);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(array, Make({1, 2}));
    EXPECT_EQ(array.RemoveItems(2, 1), E_INVALIDARG);
}

TEST(Array, ResultsAreCountsIndexesOrCodes)
{
    Array<int> array = Make({10, 20, 30});
    EXPECT_EQ(array.InsertItem(1, 15), 1);
    EXPECT_EQ(array.InsertItem(5, 0), E_INVALIDARG);
    EXPECT_EQ(array.InsertItems(4, 2), 6);
    EXPECT_EQ(array.InsertItems(7, 1), E_INVALIDARG);
    EXPECT_EQ(array, Make({10, 15, 20, 30, 0, 0}));
    EXPECT_EQ(array.RemoveItems(4, 3), E_INVALIDARG);
    EXPECT_EQ(array.RemoveItems(4, 2), 4);
    int out = 0;
    EXPECT_EQ(array.RemoveItem(0, out), 3);
    EXPECT_EQ(out, 10);
    EXPECT_EQ(array.RemoveLast(out), 2);
    EXPECT_EQ(out, 30);
    EXPECT_EQ(array.Swap(0, 1), S_OK);
    EXPECT_EQ(array.Swap(0, 2), E_INVALIDARG);
    EXPECT_EQ(array, Make({20, 15}));
    EXPECT_EQ(array.RemoveAll(), S_OK);
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST(Array, AnEmptyArrayHasNoPositions)
{
    Array<int> array;
    EXPECT_EQ(array.GetFirst(), nullptr);
    EXPECT_EQ(array.GetEnd(), nullptr);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_TRUE(array.Begin() == array.End());
    EXPECT_EQ(array.IndexOf(0), -1);
}

TEST(Array, AdvanceStaysWithinTheElements)
{
    Array<int> array = Make({1, 2, 3});
    const int* first = array.GetFirst();
    EXPECT_EQ(array.Advance(first, -5), first);
    EXPECT_EQ(array.Advance(first, 2), first + 2);
    EXPECT_EQ(array.Advance(first, 100), array.GetEnd());
    EXPECT_EQ(array.Advance(array.GetEnd(), -1), first + 2);
}

TEST(Array, EqualityNeedsTheSameElementsInTheSameOrder)
{
    EXPECT_TRUE(Make({}) == Make({}));
    EXPECT_TRUE(Make({1, 2}) == Make({1, 2}));
    EXPECT_FALSE(Make({1, 2}) == Make({2, 1}));
    EXPECT_FALSE(Make({1, 2}) == Make({1, 2, 3}));
}

TEST(Array, AppendAllAndAssignCopyAnyIterableIncludingItself)
{
    Array<std::string> array;
    array.Add("a");
    array.Add("b");
    EXPECT_EQ(array.AppendAll(array), 4);
    EXPECT_EQ(*array.GetAt(3), "b");
    Array<std::string> other;
    other.Add("x");
    EXPECT_EQ(array.Assign(other), 1);
    EXPECT_EQ(array.Assign(array), 1);
    EXPECT_EQ(*array.GetAt(0), "x");
    EXPECT_EQ(array.IndexOf("x"), 0);
}

} // namespace
