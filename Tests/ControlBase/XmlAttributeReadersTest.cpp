#include "ZVFramework/ControlBase/XmlAttributeReaders.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

struct IntegerCase
{
    const char16_t* text;
    std::int32_t expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out)
{
    *out << String(c.text).ToNarrow().GetString();
}

class IntegerText : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerText, ReadsAsTheLoaderExpects)
{
    EXPECT_EQ(ReadIntegerText(String(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerText,
                         testing::Values(IntegerCase{u"0x7c04", 0x7C04}, IntegerCase{u"0x7C04", 0x7C04},
                                         IntegerCase{u"0x0009", 9}, IntegerCase{u"0x12345", 0x1234},
                                         IntegerCase{u"0xFFFFFFFF", 0xFFFF}, IntegerCase{u"0x", 0},
                                         // Only real hexadecimal digits count: ':' to '?' end the number.
                                         IntegerCase{u"0x1:", 1}, IntegerCase{u"0x2?", 2},
                                         IntegerCase{u"0x1g", 1}, IntegerCase{u"12abc", 12},
                                         IntegerCase{u"-5", -5}, IntegerCase{u" 42", 42},
                                         IntegerCase{u"0X10", 0}, IntegerCase{u"abc", 0},
                                         IntegerCase{u"", 0}));

TEST(XmlAttributeReaders, BooleansAreTrueOnlyForTheExactWord)
{
    const XmlAttributes attributes = {
        {String(u"a"), String(u"True")}, {String(u"b"), String(u"true")}, {String(u"c"), String(u"TRUE")}};
    bool value = false;
    EXPECT_TRUE(ReadBooleanAttribute(attributes, u"a", value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(ReadBooleanAttribute(attributes, u"b", value));
    EXPECT_FALSE(value);
    value = true;
    EXPECT_TRUE(ReadBooleanAttribute(attributes, u"c", value));
    EXPECT_FALSE(value);
}

TEST(XmlAttributeReaders, AnAbsentAttributeLeavesEveryTargetAlone)
{
    const XmlAttributes none;
    String text(u"kept");
    bool flag = true;
    float number = 2.5f;
    std::int32_t integer = 7;
    EXPECT_FALSE(ReadTextAttribute(none, u"x", text));
    EXPECT_FALSE(ReadBooleanAttribute(none, u"x", flag));
    EXPECT_FALSE(ReadFloatAttribute(none, u"x", number));
    EXPECT_FALSE(ReadIntegerAttribute(none, u"x", integer));
    EXPECT_TRUE(text == "kept");
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 2.5f);
    EXPECT_EQ(integer, 7);
}

TEST(XmlAttributeReaders, FloatsReadTheLeadingNumber)
{
    const XmlAttributes attributes = {{String(u"size"), String(u"9.75")},
                                      {String(u"exp"), String(u"1e1pt")},
                                      {String(u"bad"), String(u"x1")}};
    float value = -1.0f;
    ReadFloatAttribute(attributes, u"size", value);
    EXPECT_FLOAT_EQ(value, 9.75f);
    ReadFloatAttribute(attributes, u"exp", value);
    EXPECT_FLOAT_EQ(value, 10.0f);
    ReadFloatAttribute(attributes, u"bad", value);
    EXPECT_EQ(value, 0.0f);
}

} // namespace
