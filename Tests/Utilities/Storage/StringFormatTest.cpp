#include "Utilities/Storage/StorageTestSupport.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace
{

using StorageTest::Text;

using ZV::String;

TEST(StringFormat, IntegersWithFlagsWidthAndPrecision)
{
    EXPECT_EQ(Text(String::Format(u"%d|%i|%u", -5, 7, 3u)), u"-5|7|3");
    EXPECT_EQ(Text(String::Format(u"%5d|%-5d|%05d", 42, 42, -42)), u"   42|42   |-0042");
    EXPECT_EQ(Text(String::Format(u"%+d|% d|%.3d|%.0d", 5, 5, 7, 0)), u"+5| 5|007|");
    EXPECT_EQ(Text(String::Format(u"%x|%X|%#x|%o|%#o", 255, 255, 255, 8, 8)), u"ff|FF|0xff|10|010");
    EXPECT_EQ(Text(String::Format(u"%08X", 0x80004005u)), u"80004005");
    EXPECT_EQ(Text(String::Format(u"%*d|%-*d|%.*d", 4, 1, 3, 2, 2, 3)), u"   1|2  |03");
    EXPECT_EQ(Text(String::Format(u"%*d", -3, 1)), u"1  ");
}

TEST(StringFormat, LengthPrefixesPickTheWidth)
{
    EXPECT_EQ(Text(String::Format(u"%u", -1)), u"4294967295");
    EXPECT_EQ(Text(String::Format(u"%lu", -1)), u"4294967295");
    EXPECT_EQ(Text(String::Format(u"%I32u", -1)), u"4294967295");
    EXPECT_EQ(Text(String::Format(u"%hu|%hd", 65537, 65535)), u"1|-1");
    EXPECT_EQ(Text(String::Format(u"%I64d", INT64_MIN)), u"-9223372036854775808");
    EXPECT_EQ(Text(String::Format(u"%llu", UINT64_MAX)), u"18446744073709551615");
    EXPECT_EQ(Text(String::Format(u"%I64X", 0x0123456789ABCDEFull)), u"123456789ABCDEF");
    EXPECT_EQ(Text(String::Format(u"%d", 0x100000005ll)), u"5");
}

TEST(StringFormat, TextsAndCharacters)
{
    String name(u"n\u00E4me");
    EXPECT_EQ(Text(String::Format(u"[%s]", u"wide")), u"[wide]");
    EXPECT_EQ(Text(String::Format(u"[%S]", "gr\xC3\xBC\xC3\x9F")), u"[gr\u00FC\u00DF]");
    EXPECT_EQ(Text(String::Format(u"[%s]", name)), u"[n\u00E4me]");
    EXPECT_EQ(Text(String::Format(u"[%6s|%-6s|%.2s]", u"ab", u"ab", u"abc")), u"[    ab|ab    |ab]");
    EXPECT_EQ(Text(String::Format(u"[%s]", static_cast<const char16_t*>(nullptr))), u"[(null)]");
    EXPECT_EQ(Text(String::Format(u"%c%c|%3c", u'\u00E9', 'x', u'y')), u"\u00E9x|  y");
    EXPECT_EQ(Text(String::Format(u"100%%")), u"100%");
}

TEST(StringFormat, FloatingPoint)
{
    EXPECT_EQ(Text(String::Format(u"%f|%lf|%.2f|%.0f", 1.5, 0.25, 3.14159, 2.5)),
              u"1.500000|0.250000|3.14|2");
    EXPECT_EQ(Text(String::Format(u"%e|%.2E", 1234.5, 0.000123)), u"1.234500e+03|1.23E-04");
    EXPECT_EQ(Text(String::Format(u"%g|%g|%g|%g", 0.0001, 100000.0, 1e6, 1.5)), u"0.0001|100000|1e+06|1.5");
    EXPECT_EQ(Text(String::Format(u"(%g, %g)", 2.0, -0.5)), u"(2, -0.5)");
    EXPECT_EQ(Text(String::Format(u"%#g|%#.0f|%G", 1.0, 3.0, 1e-10)), u"1.00000|3.|1E-10");
    EXPECT_EQ(Text(String::Format(u"%8.3f|%-8.2f|%08.2f|%+.1f", 3.14159, 2.5, -2.5, 1.0)),
              u"   3.142|2.50    |-0002.50|+1.0");
    EXPECT_EQ(Text(String::Format(u"%0.0f|%0.2f", 2.4, 2.0)), u"2|2.00");
    EXPECT_EQ(Text(String::Format(u"%f", 1e300)).size(), 308u);
}

TEST(StringFormat, MissingOrUnknownConversionsAreHarmless)
{
    EXPECT_EQ(Text(String::Format(u"%d and %s")), u"0 and (null)");
    EXPECT_EQ(Text(String::Format(u"%q|%")), u"%q|%");
}

TEST(StringFormat, ResultsLongerThanTheOldLimitAreKept)
{
    std::u16string big(20000, u'x');
    String formatted = String::Format(u"%s!", big.c_str());
    EXPECT_EQ(formatted.GetLength(), 20001);
    EXPECT_EQ(Text(String::Format(u"%30000d", 1)).size(), 30000u);
}

TEST(StringFormat, HugeWidthsAndPrecisionsAreHeldTo65536)
{
    const struct
    {
        const char16_t* format;
        std::size_t length;
    } cases[] = {
        {u"%2147483647d", 65536},  {u"%99999999999999d", 65536}, {u"%.2147483647d", 65536},
        {u"%.2147483647f", 65538}, {u"%.2147483647e", 65542},    {u"%.2147483647g", 1},
        {u"%-2147483647s", 65536}, {u"%65537c", 65536},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(String::Format(c.format, 1)).size(), c.length) << Text(String(c.format)).size();
    EXPECT_EQ(Text(String::Format(u"%*d|%.*f", 2147483647, 1, 2147483647, 1.0)).size(), 65536u + 1 + 65538u);
    EXPECT_EQ(Text(String::Format(u"%*d", -2147483647 - 1, 1)).size(), 65536u);
}

TEST(StringFormat, ProcessLocaleDoesNotChangeNumbers)
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name))
        {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    String text = String::Format(u"%.2f|%g|%d", 1.5, 0.25, 1234567);
    double read = String(u"2.5").ToDouble();
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(Text(text), u"1.50|0.25|1234567");
    EXPECT_EQ(read, 2.5);
}

} // namespace
