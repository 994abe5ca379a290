#include "ZVFramework/Utilities/Storage/Utf.h"

#include "ZVFramework/Utilities/Storage/String.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ZV::String;
using ZV::StringA;

struct FromUtf8Case
{
    std::string bytes;
    int length;
    ZVRESULT result;
    std::u16string text;
};

TEST(Utf, FromUtf8Table)
{
    const FromUtf8Case cases[] = {
        {"A\xC3\xA9", 3, S_OK, u"A\u00E9"},
        {"A\xC3\xA9", -1, S_OK, u"A\u00E9"},
        {"\xF0\x9F\x98\x80", -1, S_OK, u"\U0001F600"},
        {"\xEF\xBF\xBF", -1, S_OK, u"\uFFFF"},
        {"\xF4\x8F\xBF\xBF", -1, S_OK, u"\U0010FFFF"},
        {"ab\x80z", -1, E_FAIL, u"ab"},
        {"a\xC0\x80", -1, E_FAIL, u"a"},
        {"a\xC1\xBF", -1, E_FAIL, u"a"},
        {"a\xE0\x9F\xBF", -1, E_FAIL, u"a"},
        {"a\xED\xA0\x80", -1, E_FAIL, u"a"},
        {"a\xF0\x8F\xBF\xBF", -1, E_FAIL, u"a"},
        {"a\xF4\x90\x80\x80", -1, E_FAIL, u"a"},
        {"a\xF5\x80\x80\x80", -1, E_FAIL, u"a"},
        {"a\xFF", -1, E_FAIL, u"a"},
        // After the leads with a narrower second-byte range, a byte below 80 is no continuation either.
        {"a\xED\x00\x80z", 5, E_FAIL, u"a"},
        {"a\xE0\x41\x80z", -1, E_FAIL, u"a"},
        {"a\xF0\x41\x80\x80z", -1, E_FAIL, u"a"},
        {"a\xF4\x6C\x80\x80z", -1, E_FAIL, u"a"},
        {"\xE2\x82", 2, E_FAIL, u""},
        {"\xE2\x82", -1, E_FAIL, u""},
        {std::string("ab\0cd", 5), 5, S_OK, u"ab"},
        {"abc", 2, S_OK, u"ab"},
    };
    for (const FromUtf8Case& c : cases)
    {
        String target(u"old");
        EXPECT_EQ(ZV::ConvertFromUtf8(target, c.bytes.c_str(), c.length), c.result) << c.bytes;
        EXPECT_EQ(std::u16string(target.GetString()), c.text) << c.bytes;
        EXPECT_EQ(target.GetBuffer()->GetSize(), (c.text.size() + 1) * 2) << c.bytes;
    }
}

struct ToUtf8Case
{
    std::u16string units;
    int length;
    ZVRESULT result;
    std::string bytes;
};

TEST(Utf, ToUtf8Table)
{
    const ToUtf8Case cases[] = {
        {u"A\u00E9\u20AC", -1, S_OK, "A\xC3\xA9\xE2\x82\xAC"},
        {u"\U0001F600", -1, S_OK, "\xF0\x9F\x98\x80"},
        {u"\xD800"
         u"A",
         -1, S_OK,
         "\xED\xA0\x80"
         "A"},
        {u"\xDC00", -1, S_OK, "\xED\xB0\x80"},
        {u"\xD800", 1, E_FAIL, ""},
        {u"ab", 1, S_OK, "a"},
    };
    for (const ToUtf8Case& c : cases)
    {
        StringA target("old");
        EXPECT_EQ(ZV::ConvertToUtf8(target, c.units.c_str(), c.length), c.result);
        EXPECT_EQ(std::string(target.GetString()), c.bytes);
        EXPECT_EQ(target.GetBuffer()->GetSize(), c.bytes.size() + 1);
    }
}

TEST(Utf, NullOrEmptySourcesGiveTheSharedEmptyString)
{
    String wide(u"x");
    EXPECT_EQ(ZV::ConvertFromUtf8(wide, nullptr, -1), S_OK);
    EXPECT_EQ(wide.GetBuffer().Get(), String().GetBuffer().Get());
    EXPECT_EQ(ZV::ConvertFromUtf8(wide, "", 5), S_OK);
    EXPECT_EQ(wide.GetBuffer().Get(), String().GetBuffer().Get());
    StringA narrow("x");
    EXPECT_EQ(ZV::ConvertToUtf8(narrow, nullptr, -1), S_OK);
    EXPECT_EQ(narrow.GetBuffer().Get(), StringA().GetBuffer().Get());
    EXPECT_TRUE(ZV::ConvertFromUtf8(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(Utf, ReturningFormsConvertBothWays)
{
    EXPECT_EQ(std::u16string(ZV::ConvertFromUtf8("\xC3\xA9t\xC3\xA9").GetString()), u"\u00E9t\u00E9");
    EXPECT_EQ(std::u16string(ZV::ConvertFromUtf8("abcdef", 3).GetString()), u"abc");
    EXPECT_EQ(std::string(ZV::ConvertToUtf8(u"\u00E9t\u00E9").GetString()), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(std::string(ZV::ConvertToUtf8(u"abcdef", 2).GetString()), "ab");
}

TEST(Utf, CoreCursorsStopAtTheFailure)
{
    const char bytes[] = "ab\xE2\x82";
    const char* source = bytes;
    char16_t units[8] = {};
    char16_t* target = units;
    EXPECT_EQ(ZV::Utf8ToUtf16(&source, bytes + 4, &target, units + 8, ZV::StrictConversion),
              ZV::SourceExhausted);
    EXPECT_EQ(source, bytes + 2);
    EXPECT_EQ(target, units + 2);

    const char pair[] = "\xF0\x9F\x98\x80";
    source = pair;
    target = units;
    EXPECT_EQ(ZV::Utf8ToUtf16(&source, pair + 4, &target, units + 1, ZV::LenientConversion),
              ZV::TargetExhausted);
    EXPECT_EQ(source, pair);
    EXPECT_EQ(target, units);

    const char16_t wide[] = u"a\u20AC";
    const char16_t* wideSource = wide;
    char narrow[3] = {};
    char* narrowTarget = narrow;
    EXPECT_EQ(ZV::Utf16ToUtf8(&wideSource, wide + 2, &narrowTarget, narrow + 3, ZV::StrictConversion),
              ZV::TargetExhausted);
    EXPECT_EQ(wideSource, wide + 1);
    EXPECT_EQ(narrowTarget, narrow + 1);
}

TEST(Utf, StrictModeRefusesUnpairedSurrogates)
{
    const char16_t lone[] = {0xDC00, 0x41};
    const char16_t* source = lone;
    char bytes[8] = {};
    char* target = bytes;
    EXPECT_EQ(ZV::Utf16ToUtf8(&source, lone + 2, &target, bytes + 8, ZV::StrictConversion),
              ZV::SourceIllegal);
    EXPECT_EQ(source, lone);
    const char16_t high[] = {0xD800, 0x41};
    source = high;
    EXPECT_EQ(ZV::Utf16ToUtf8(&source, high + 2, &target, bytes + 8, ZV::StrictConversion),
              ZV::SourceIllegal);
    EXPECT_EQ(source, high);
}

TEST(Utf, LegalSequences)
{
    EXPECT_TRUE(ZV::IsLegalUtf8Sequence("A", 1));
    EXPECT_TRUE(ZV::IsLegalUtf8Sequence("\xC2\x80", 2));
    EXPECT_TRUE(ZV::IsLegalUtf8Sequence("\xED\x9F\xBF", 3));
    EXPECT_TRUE(ZV::IsLegalUtf8Sequence("\xF4\x8F\xBF\xBF", 4));
    EXPECT_FALSE(ZV::IsLegalUtf8Sequence("\xC2\x80", 0));
    EXPECT_FALSE(ZV::IsLegalUtf8Sequence("\xF8\x88\x80\x80\x80", 5));
    EXPECT_FALSE(ZV::IsLegalUtf8Sequence("\xC2\xC0", 2));
    EXPECT_FALSE(ZV::IsLegalUtf8Sequence("\xE2\x82\x20", 3));
    for (const char* lead : {"\xE0", "\xED", "\xF0", "\xF4"})
    {
        const std::string sequence = std::string(lead) + "\x6C\x80\x80";
        EXPECT_FALSE(ZV::IsLegalUtf8Sequence(sequence.c_str(), lead[0] < '\xF0' ? 3 : 4)) << int(lead[0]);
    }
}

} // namespace
