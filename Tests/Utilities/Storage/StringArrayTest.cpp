#include "ZVFramework/Utilities/Storage/StringArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ZV::String;
using ZV::StringArray;

std::vector<String> Elements(const StringArray& array)
{
    std::vector<String> elements;
    for (auto position = array.Begin(); position != array.End(); ++position)
        elements.push_back(*position);
    return elements;
}

TEST(StringArray, SplitCutsIntoANewArray)
{
    struct Case
    {
        const char16_t* text;
        std::vector<String> pieces;
    };
    const Case cases[] = {
        {u"a,,b,", {u"a", u"", u"b"}},
        {u",a", {u"", u"a"}},
        {u"", {u""}},
        {u"abc", {u"abc"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Elements(String(test.text).Split(u",")), test.pieces);
}

TEST(StringArray, FindMatchesFromTheStartWithOrWithoutCase)
{
    StringArray array;
    for (const char16_t* text : {u"Alpha", u"beta", u"ALPHA"})
        array.Add(text);
    EXPECT_EQ(array.Find(u"ALPHA", true, 0), 2);
    EXPECT_EQ(array.Find(u"alpha", false, 0), 0);
    EXPECT_EQ(array.Find(u"alpha", false, 1), 2);
    EXPECT_EQ(array.Find(u"alpha", true, 0), -1);
    EXPECT_EQ(array.Find(u"beta", true, 3), -1);
    EXPECT_EQ(StringArray().Find(u"beta", true, 0), -1);
}

TEST(StringArray, FindByDataComparesBuffersNotTexts)
{
    StringArray array;
    array.Add(u"same");
    array.Add(u"same");
    EXPECT_EQ(array.FindByData(array.GetAt(0)->GetString()), 0);
    EXPECT_EQ(array.FindByData(array.GetAt(1)->GetString()), 1);
    EXPECT_EQ(array.FindByData(u"same"), -1);
}

TEST(StringArray, FindContainingFoldsCaseOnlyWhenAsked)
{
    StringArray array;
    for (const char16_t* text : {u"Alpha", u"VELTRA keys", u"veltra"})
        array.Add(String(text));
    EXPECT_EQ(array.FindContaining(String(u"Veltra"), false, 0), 1);
    EXPECT_EQ(array.FindContaining(String(u"Veltra"), false, 2), 2);
    EXPECT_EQ(array.FindContaining(String(u"Veltra"), true, 0), -1);
    EXPECT_EQ(array.FindContaining(String(u"veltra"), true, 0), 2);
    EXPECT_EQ(array.FindContaining(String(u""), false, 1), 1);
    EXPECT_EQ(array.FindContaining(String(u"x"), false, 0), -1);
}

} // namespace
