#include "ZVFramework/Utilities/Storage/ArrayUtils.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"

#include "Utilities/Storage/StorageTestSupport.h"
#include "ZVFramework/ObjectBase/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using StorageTest::Contents;

using Numbers = ZV::ArrayBuffer<std::uint32_t>;

Numbers MakeNumbers(std::initializer_list<std::uint32_t> values)
{
    Numbers array;
    for (auto value : values)
        array.Add(value);
    return array;
}

TEST(ArrayUtils, SortOrdersOnlyTheGivenRange)
{
    Numbers array = MakeNumbers({9, 5, 3, 7, 1});
    ZV::ArrayUtils::Sort(array, 1, 3, std::less<>());
    EXPECT_EQ(Contents(array), (std::vector<std::uint32_t>{9, 3, 5, 7, 1}));
}

TEST(ArrayUtils, SortIndeciesListsIndexesInTheOrderOfTheirElements)
{
    Numbers array = MakeNumbers({30, 10, 20});
    Numbers indexes = MakeNumbers({7, 7, 7, 7, 7});
    ZV::ArrayUtils::SortIndecies(indexes, array, 0, 3,
                                 [&](std::uint32_t a, std::uint32_t b)
                                 { return *array.GetAt(a) < *array.GetAt(b); });
    EXPECT_EQ(Contents(indexes), (std::vector<std::uint32_t>{1, 2, 0}));
}

TEST(ArrayUtils, RangesPastTheEndRaiseOutOfRange)
{
    Numbers array = MakeNumbers({1, 2});
    Numbers indexes;
    struct Case
    {
        std::function<void()> call;
        const char* text;
    };
    Case cases[] = {
        {[&] { ZV::ArrayUtils::Sort(array, 1, 2, std::less<>()); },
         "Out of Range : ZV::ArrayUtils::Sort : utilities\\Storage/ArrayUtils : Line 254"},
        {[&] { ZV::ArrayUtils::SortIndecies(indexes, array, 2, 1, std::less<>()); },
         "Out of Range : ZV::ArrayUtils::SortIndecies : utilities\\Storage/ArrayUtils : Line 266"},
    };
    for (const Case& test : cases)
    {
        try
        {
            test.call();
            ADD_FAILURE() << "no exception for " << test.text;
        }
        catch (const ZV::Exception<std::out_of_range>& error)
        {
            EXPECT_STREQ(error.what(), test.text);
        }
    }
    ZV::ArrayUtils::Sort(array, 5, 1, std::less<>());
}

} // namespace
