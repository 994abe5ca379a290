#include "ZVFramework/Utilities/Storage/VariantEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{

using ZV::ConstRCPtr;
using ZV::LIBuffer;
using ZV::String;
using ZV::Variant;
using ZV::VariantEx;

VariantEx ExText(const char* text)
{
    VariantEx v;
    v.SetString(text);
    return v;
}

template <class T>
VariantEx ExOf(std::int32_t type, T value)
{
    VariantEx v;
    v.Set(type, &value, sizeof value);
    return v;
}

TEST(VariantEx, PayloadLivesInTheHeldBuffer)
{
    VariantEx v = ExText("abc");
    const ConstRCPtr<LIBuffer>& buffer = v.GetBuffer();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->GetData(), v.GetText());
    EXPECT_EQ(buffer->GetSize(), 4u);
}

TEST(VariantEx, CopiesAllocateTheirOwnBuffer)
{
    VariantEx original = ExText("abc");
    VariantEx copy(original);
    EXPECT_NE(copy.GetBuffer().Get(), original.GetBuffer().Get());
    EXPECT_EQ(copy.GetBuffer()->GetData(), copy.GetText());
    EXPECT_EQ(copy, original);

    Variant plain;
    plain.SetBytes("xy", 2);
    VariantEx fromPlain(plain);
    std::uint32_t size = 0;
    EXPECT_EQ(fromPlain.GetBuffer()->GetData(), fromPlain.GetData(size));
    copy = plain;
    EXPECT_EQ(copy, plain);
    const VariantEx& same = copy;
    copy = same;
    EXPECT_EQ(copy, plain);
}

TEST(VariantEx, AHandedOnBufferOutlivesTheVariant)
{
    ConstRCPtr<LIBuffer> kept;
    {
        VariantEx v;
        v.SetBytes("\x01\x02\x03", 3);
        kept = v.GetBuffer();
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    EXPECT_EQ(static_cast<const char*>(kept->GetData())[2], 3);
}

TEST(VariantEx, GetBufferRefusesKindsWithoutOne)
{
    VariantEx number = ExOf<double>(Variant::kDouble, 1.0);
    try
    {
        number.GetBuffer();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Runtime Error : ZV::VariantEx::GetBuffer : Utilities\\Storage\\VariantEx : Line 420");
    }
    VariantEx list;
    list.SetList(&number, 1);
    EXPECT_THROW(list.GetBuffer(), std::runtime_error);
}

TEST(VariantEx, TextReadsAsTheNumberOrFlagItSpells)
{
    constexpr long double kInt32Max = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* text;
        bool flag;
        long double int8, int32, int64, uint32, real;
    };
    const Case cases[] = {
        {"TRUE", true, 0, 0, 0, 0, 0},
        {"tRuE", true, 0, 0, 0, 0, 0},
        {"1", false, 1, 1, 1, 1, 1},
        {" true", false, 0, 0, 0, 0, 0},
        {"  -12abc", false, -12, -12, -12, 4294967284.0L, -12},
        {"300", false, 44, 300, 300, 300, 300},
        {"99999999999", false, -1, kInt32Max, 99999999999.0L, 1215752191, 99999999999.0L},
        {"+2.5e1", false, 2, 2, 2, 2, 25},
        {"abc", false, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VariantEx v = ExText(c.text);
        EXPECT_EQ(v.ToBool(), c.flag);
        EXPECT_EQ(v.ToInt8(), c.int8);
        EXPECT_EQ(v.ToInt32(), c.int32);
        EXPECT_EQ(v.ToInt64(), c.int64);
        EXPECT_EQ(v.ToUInt32(), c.uint32);
        EXPECT_EQ(v.ToDouble(), c.real);
        EXPECT_EQ(v.ToFloat(), static_cast<float>(c.real));
    }
    EXPECT_EQ(ExText("1e999").ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ExText("-1e-999").ToDouble(), 0.0);
    EXPECT_EQ(ExText("-99999999999999999999").ToInt64(), std::numeric_limits<std::int64_t>::min());
}

TEST(VariantEx, ToStringWritesEachKind)
{
    struct Case
    {
        VariantEx value;
        const char16_t* text;
    };
    const Case cases[] = {
        {VariantEx(), u""},
        {ExOf<std::uint8_t>(Variant::kBool, 2), u"true"},
        {ExOf<std::uint8_t>(Variant::kBool, 0), u"false"},
        {ExOf<std::int8_t>(Variant::kInt8, -1), u"-1"},
        {ExOf<std::int16_t>(Variant::kInt16, -300), u"-300"},
        {ExOf<std::uint32_t>(Variant::kUInt32, 0xFFFFFFFF), u"4294967295"},
        {ExOf<float>(Variant::kFloat, 1.5f), u"1.500000"},
        {ExOf<double>(Variant::kDouble, -2.25), u"-2.250000"},
        {ExOf<std::int64_t>(Variant::kInt64, -5000000000), u"-5000000000"},
        {ExOf<std::uint64_t>(Variant::kUInt64, 255), u"FF"},
        {ExText("h\xC3\xA9llo"), u"h\u00E9llo"},
        {ExText("ok\xFFrest"), u"ok"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.GetType());
        EXPECT_EQ(c.value.ToString(), String(c.text));
    }
}

TEST(VariantEx, PayloadKindsShowTheirValueBytes)
{
    VariantEx block;
    block.SetBytes("ab", 2);
    std::uint32_t size = 0;
    auto address = reinterpret_cast<std::uintptr_t>(block.GetData(size));
    EXPECT_EQ(block.ToString(), String::Format(u"%I64X", address));
}

TEST(VariantEx, TextWithoutItsNulStopsAtThePayloadEnd)
{
    VariantEx v = ExText("12");
    std::uint32_t size = 0;
    auto* data = static_cast<char*>(v.GetWritableData(size));
    ASSERT_EQ(size, 3u);
    data[2] = '3';
    EXPECT_EQ(v.ToString(), String(u"123"));
    EXPECT_EQ(v.ToInt32(), 123);
}

TEST(VariantEx, TrueFollowedByABadSequenceReadsAsTrue)
{
    EXPECT_TRUE(ExText("True\xFF").ToBool());
}

TEST(VariantEx, OtherKindsConvertAsAVariant)
{
    VariantEx v = ExOf<std::int8_t>(Variant::kInt8, -1);
    EXPECT_EQ(v.ToUInt16(), 255);
    EXPECT_EQ(v.ToUInt8(), 255);
    EXPECT_EQ(v.ToInt32(), -1);
    EXPECT_TRUE(v.ToBool());
}

} // namespace
