#include "ZVFramework/Utilities/Storage/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

using ZV::Variant;
using Bytes = std::vector<std::uint8_t>;

template <class T>
Variant Of(std::int32_t type, T value)
{
    Variant v;
    EXPECT_EQ(v.Set(type, &value, sizeof value), type);
    return v;
}

Variant Text(const char* text)
{
    Variant v;
    v.SetString(text);
    return v;
}

Variant Block(const Bytes& bytes)
{
    Variant v;
    v.SetBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return v;
}

Variant List(const Bytes& records)
{
    Variant v;
    v.Set(Variant::kList, records.data(), static_cast<std::uint32_t>(records.size()));
    return v;
}

Bytes PayloadOf(const Variant& v)
{
    std::uint32_t size = 0;
    auto* data = static_cast<const std::uint8_t*>(v.GetData(size));
    return data ? Bytes(data, data + size) : Bytes{};
}

// A record from its header fields and data.
Bytes Record(std::int32_t size, std::int32_t marker, std::int32_t type, const Bytes& data = {})
{
    Bytes out;
    for (std::int32_t field : {size, marker, type})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(field) >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Lets a test make the borrowed kinds, which no setter creates.
class BorrowingVariant : public Variant
{
public:
    BorrowingVariant(std::int32_t type, void* data, std::uint32_t length) { SetBorrowed(type, data, length); }
};

// Encoding

TEST(VariantList, OneUnsignedByteIsThirteenBytes)
{
    Variant item = Of<std::uint8_t>(Variant::kUInt8, 5);
    Variant list;
    EXPECT_EQ(list.SetList(&item, 1), Variant::kList);
    EXPECT_EQ(PayloadOf(list), (Bytes{0x0D, 0, 0, 0, 0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x05}));
}

TEST(VariantList, BooleanIntegerAndTextPackToFortyFourExactBytes)
{
    const Variant items[] = {Of<std::uint8_t>(Variant::kBool, 1), Of<std::int32_t>(Variant::kInt32, -2),
                             Text("hi")};
    Variant list;
    EXPECT_EQ(list.SetList(items, 3), Variant::kList);
    Bytes expected = Join(Join(Record(13, 1, 1, {1}), Record(16, 1, 6, {0xFE, 0xFF, 0xFF, 0xFF})),
                          Record(15, 1, 15, {'h', 'i', 0}));
    EXPECT_EQ(list.GetLength(), 44u);
    EXPECT_EQ(PayloadOf(list), expected);
    EXPECT_EQ(list.GetListCount(), 3u);

    Variant item;
    EXPECT_EQ(list.GetListItem(2, item), 0);
    EXPECT_EQ(item.GetType(), Variant::kText);
    EXPECT_EQ(item.GetLength(), 3u);
    EXPECT_STREQ(item.GetText(), "hi");
    EXPECT_EQ(list.GetListItem(1, item), 0);
    EXPECT_EQ(item, items[1]);
    EXPECT_EQ(list.GetListItem(3, item), -1);
    EXPECT_EQ(item.GetType(), Variant::kEmpty);
}

TEST(VariantList, PointerFormPacksTheSameAndNestsLists)
{
    Variant a = Of<std::int16_t>(Variant::kInt16, -3);
    Variant b = Of<double>(Variant::kDouble, 0.25);
    const Variant* pointers[] = {&a, &b};
    const Variant values[] = {a, b};
    Variant byPointer;
    Variant byValue;
    byPointer.SetList(pointers, 2);
    byValue.SetList(values, 2);
    EXPECT_EQ(byPointer, byValue);

    Variant outer;
    outer.SetList(&byValue, 1);
    EXPECT_EQ(PayloadOf(outer),
              [&]
              {
                  Bytes expected = Record(12 + 34, 1, 16);
                  Bytes inner = PayloadOf(byValue);
                  expected.insert(expected.end(), inner.begin(), inner.end());
                  return expected;
              }());
    Variant back;
    EXPECT_EQ(outer.GetListItem(0, back), 0);
    EXPECT_EQ(back, byValue);
}

TEST(VariantList, EmptyListHasNoPayloadAndNoItems)
{
    Variant list;
    EXPECT_EQ(list.SetList(static_cast<const Variant*>(nullptr), 0), Variant::kList);
    EXPECT_EQ(list.GetLength(), 0u);
    EXPECT_EQ(list.GetListCount(), 0u);
    Variant item;
    EXPECT_EQ(list.GetListItem(0, item), -1);
    EXPECT_FALSE(list.ToBool());
}

TEST(VariantList, ABorrowedRangeWithoutBytesKeepsItsPlaceAsAnEmptyRecord)
{
    BorrowingVariant nothing(Variant::kRange, nullptr, 0);
    Variant items[] = {nothing, Of<std::uint8_t>(Variant::kUInt8, 9)};
    Variant list;
    list.SetList(items, 2);
    EXPECT_EQ(PayloadOf(list).size(), 25u);
    EXPECT_EQ(list.GetListCount(), 2u);
    Variant item;
    EXPECT_EQ(list.GetListItem(1, item), 0);
    EXPECT_EQ(item.ToInt32(), 9);
}

TEST(VariantList, ListFromItselfAndItemIntoItselfAreSafe)
{
    Variant list;
    const Variant items[] = {Text("abc"), Of<std::int32_t>(Variant::kInt32, 7)};
    list.SetList(items, 2);
    Variant copy = list;
    list.SetList(&list, 1);
    Variant inner;
    ASSERT_EQ(list.GetListItem(0, inner), 0);
    EXPECT_EQ(inner, copy);

    EXPECT_EQ(inner.GetListItem(0, inner), 0);
    EXPECT_STREQ(inner.GetText(), "abc");
}

TEST(VariantRecord, WriteRecordGivesTheRecordOrRefuses)
{
    Bytes buffer(32, 0xEE);
    Variant value = Of<std::uint16_t>(Variant::kUInt16, 0x1234);
    EXPECT_EQ(Variant::WriteRecord(value, buffer.data(), 14), 14);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 15), Join(Record(14, 1, 5, {0x34, 0x12}), {0xEE}));
    EXPECT_EQ(Variant::WriteRecord(value, buffer.data(), 13), E_FAIL);
    EXPECT_EQ(Variant::WriteRecord(value, nullptr, 100), E_FAIL);
    EXPECT_EQ(Variant::WriteRecord(Variant(), buffer.data(), 12), 12);
    std::uint8_t byte = 1;
    EXPECT_EQ(Variant::WriteRecord(BorrowingVariant(Variant::kConstRange, &byte, 0), buffer.data(), 32),
              E_FAIL);
    EXPECT_EQ(Variant::WriteRecord(BorrowingVariant(Variant::kConstRange, &byte, 1), buffer.data(), 32), 13);
}

TEST(VariantRecord, EveryValueTheWriterWritesIsReadBackEqual)
{
    Variant emptyList;
    emptyList.SetList(static_cast<const Variant*>(nullptr), 0);
    const Variant inner[] = {Block({}), Text(""), Of<std::int32_t>(Variant::kInt32, -4)};
    Variant list;
    list.SetList(inner, 3);
    const Variant values[] = {Variant(),
                              Block({}),
                              Block({0x00, 0xF7}),
                              Text(""),
                              Text("abc"),
                              Of<std::uint8_t>(Variant::kBool, 1),
                              Of<std::int64_t>(Variant::kInt64, -5),
                              Of<double>(Variant::kDouble, 0.25),
                              emptyList,
                              list};
    for (const Variant& value : values)
    {
        SCOPED_TRACE(value.GetType());
        Bytes record(64, 0xEE);
        const std::int32_t size = Variant::WriteRecord(value, record.data(), 64);
        ASSERT_GT(size, 0);
        Variant read = Of<std::int32_t>(Variant::kInt32, 99);
        ASSERT_EQ(Variant::ReadRecord(read, record.data(), static_cast<std::uint32_t>(size)), S_OK);
        EXPECT_EQ(read, value);
    }
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        Variant item;
        ASSERT_EQ(list.GetListItem(i, item), 0);
        EXPECT_EQ(item, inner[i]) << i;
    }
}

TEST(VariantRecord, ReadRecordDecodesOrRefusesAsTheTableSays)
{
    struct Case
    {
        const char* name;
        Bytes record;
        ZVRESULT result;
        std::int32_t type; // of the target afterwards; -1: untouched
        std::uint32_t length;
    };
    const Case cases[] = {
        {"unsigned byte", Record(13, 1, 3, {5}), S_OK, Variant::kUInt8, 0},
        {"empty value", Record(12, 1, 0), S_OK, Variant::kEmpty, 0},
        {"empty list", Record(12, 1, 16), S_OK, Variant::kList, 0},
        {"nested list", Record(25, 1, 16, Record(13, 1, 3, {5})), S_OK, Variant::kList, 13},
        {"bytes", Record(15, 1, 14, {1, 2, 3}), S_OK, Variant::kBytes, 3},
        {"text stops at its NUL", Record(16, 1, 15, {'a', 0, 'b', 0}), S_OK, Variant::kText, 2},
        {"text without NUL is terminated", Record(14, 1, 15, {'a', 'b'}), S_OK, Variant::kText, 3},
        {"16-bit with one byte", Record(13, 1, 5, {1}), E_FAIL, Variant::kEmpty, 0},
        {"borrowed range arrives as bytes", Record(13, 1, 12, {1}), E_FAIL, Variant::kBytes, 1},
        {"marker 2", Record(13, 2, 3, {5}), E_FAIL, -1, 0},
        {"type 17", Record(13, 1, 17, {5}), E_FAIL, -1, 0},
        {"negative type", Record(13, 1, -1, {5}), E_FAIL, -1, 0},
        {"empty with data", Record(13, 1, 0, {5}), E_FAIL, -1, 0},
        {"boolean without data", Record(12, 1, 1), E_FAIL, -1, 0},
        {"size below the header", Record(11, 1, 0), E_FAIL, -1, 0},
        {"size zero", Record(0, 1, 0), E_FAIL, -1, 0},
        {"size past the bytes", Record(14, 1, 3, {5}), E_FAIL, -1, 0},
        {"short header", Bytes{12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, E_FAIL, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Variant target = Of<std::int32_t>(Variant::kInt32, 99);
        EXPECT_EQ(Variant::ReadRecord(target, c.record.data(), static_cast<std::uint32_t>(c.record.size())),
                  c.result);
        if (c.type < 0)
        {
            EXPECT_EQ(target.ToInt32(), 99);
            continue;
        }
        EXPECT_EQ(target.GetType(), c.type);
        if (c.type > Variant::kUInt64)
        {
            EXPECT_EQ(target.GetLength(), c.length);
        }
    }
    Variant target;
    EXPECT_EQ(Variant::ReadRecord(target, nullptr, 100), E_FAIL);
}

TEST(VariantList, MalformedSizesEndTheWalkInsteadOfLoopingOrOverreading)
{
    struct Case
    {
        const char* name;
        Bytes payload;
        std::uint32_t count;
    };
    Bytes good = Record(13, 1, 3, {5});
    const Case cases[] = {
        {"size zero", Record(0, 1, 0), 0},
        {"good then size zero", Join(good, Record(0, 1, 0)), 1},
        {"size below header", Join(good, Record(4, 1, 0)), 1},
        {"negative size", Join(good, Record(-20, 1, 0)), 1},
        {"runs past the end", Join(good, Record(40, 1, 3, {5})), 1},
        {"trailing partial header", Join(good, Bytes{1, 2, 3, 4, 5}), 1},
        {"four bytes", Bytes{13, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Variant list = List(c.payload);
        EXPECT_EQ(list.GetListCount(), c.count);
        Variant item;
        EXPECT_EQ(list.GetListItem(c.count, item), -1);
        EXPECT_EQ(item.GetType(), Variant::kEmpty);
    }
}

TEST(VariantList, RandomBytesNeverCrashOrHangTheReader)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round)
    {
        Bytes payload(random() % 96);
        for (auto& byte : payload)
            byte = static_cast<std::uint8_t>(random());
        // Mostly plausible headers, so the walk goes deep enough to matter.
        for (std::size_t at = 0; at + 12 <= payload.size(); at += 4 + random() % 20)
        {
            if (random() % 2)
            {
                payload[at] = static_cast<std::uint8_t>(random() % 40);
                payload[at + 1] = payload[at + 2] = payload[at + 3] = 0;
                payload[at + 4] = 1;
                payload[at + 5] = payload[at + 6] = payload[at + 7] = 0;
                payload[at + 8] = static_cast<std::uint8_t>(random() % 18);
            }
        }
        Variant list = List(payload);
        std::uint32_t count = list.GetListCount();
        EXPECT_LE(count * 12, payload.size());
        Variant item;
        for (std::uint32_t i = 0; i <= count; ++i)
        {
            EXPECT_EQ(list.GetListItem(i, item), i < count ? 0 : -1);
            item.GetListCount();
        }
        for (std::size_t at = 0; at < payload.size(); ++at)
            Variant::ReadRecord(item, payload.data() + at, static_cast<std::uint32_t>(payload.size() - at));
        Variant other = List(Bytes(payload.rbegin(), payload.rend()));
        (void)(list < other);
    }
}

// Setters

TEST(VariantSet, ScalarsNeedTheirWidthAndBorrowedKindsBecomeOwnedBlocks)
{
    const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Variant v = Of<std::int32_t>(Variant::kInt32, 1);
    EXPECT_EQ(v.Set(Variant::kInt16, data, 4), 0);
    EXPECT_EQ(v.GetType(), Variant::kEmpty);
    EXPECT_EQ(v.Set(Variant::kRange, data, 3), Variant::kBytes);
    EXPECT_EQ(PayloadOf(v), (Bytes{1, 2, 3}));
    EXPECT_EQ(v.Set(Variant::kEmpty, data, 0), 0);
    EXPECT_EQ(v.Set(17, data, 8), 0);
    EXPECT_EQ(v.Set(Variant::kUInt64, nullptr, 8), 0);
    EXPECT_EQ(v.Set(Variant::kText, "hello", 1), Variant::kText);
    EXPECT_EQ(v.GetLength(), 6u);
}

TEST(VariantSet, NarrowScalarsLeaveTheUnusedValueBytesZero)
{
    Variant v = Of<std::uint64_t>(Variant::kUInt64, ~0ull);
    std::uint8_t byte = 0xAB;
    v.Set(Variant::kUInt8, &byte, 1);
    EXPECT_EQ(v.ToUInt64(), 0xABu);
}

TEST(VariantSet, SettingFromTheOwnPayloadCopiesBeforeFreeing)
{
    Variant v = Text("abcdef");
    v.SetString(v.GetText() + 2);
    EXPECT_STREQ(v.GetText(), "cdef");
    std::uint32_t size = 0;
    v.SetBytes(v.GetData(size), 3);
    EXPECT_EQ(PayloadOf(v), (Bytes{'c', 'd', 'e'}));
    const void* own = v.GetData(size);
    v.Set(Variant::kList, own, size);
    EXPECT_EQ(PayloadOf(v), (Bytes{'c', 'd', 'e'}));
}

TEST(VariantSet, CopiesOwnTheirPayloadAndSelfAssignmentKeepsIt)
{
    Variant original = Text("keep");
    Variant copy(original);
    EXPECT_NE(copy.GetText(), original.GetText());
    EXPECT_EQ(copy, original);
    Variant& alias = copy;
    copy = alias;
    EXPECT_STREQ(copy.GetText(), "keep");
    original.Clear();
    EXPECT_EQ(original.GetType(), Variant::kEmpty);
    EXPECT_STREQ(copy.GetText(), "keep");
}

TEST(VariantSet, BytesWithoutSourceAreZeroedForTheCallerToFill)
{
    Variant v;
    EXPECT_EQ(v.SetBytes(nullptr, 4), Variant::kBytes);
    std::uint32_t size = 0;
    auto* data = static_cast<std::uint8_t*>(v.GetWritableData(size));
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(PayloadOf(v), Bytes(4, 0));
    data[0] = 7;
    EXPECT_EQ(v.ToInt32(), 7);
}

TEST(VariantData, WritableDataIsRefusedForEmptyReadOnlyAndLists)
{
    std::uint8_t byte = 0;
    Variant list = List(Record(13, 1, 3, {5}));
    BorrowingVariant readOnly(Variant::kConstRange, &byte, 1);
    BorrowingVariant writable(Variant::kRange, &byte, 1);
    Variant empty;
    for (Variant* v : {&empty, static_cast<Variant*>(&readOnly), &list})
    {
        std::uint32_t size = 99;
        EXPECT_EQ(v->GetWritableData(size), nullptr);
        EXPECT_EQ(size, 0u);
    }
    std::uint32_t size = 0;
    EXPECT_EQ(writable.GetWritableData(size), &byte);
    EXPECT_EQ(list.GetText(), nullptr);
}

// Conversions

using Reader = std::function<long double(const Variant&)>;
const std::map<std::string, Reader>& Readers()
{
    static const std::map<std::string, Reader> readers = {
        {"ToBool", [](const Variant& v) { return v.ToBool(); }},
        {"ToInt8", [](const Variant& v) { return v.ToInt8(); }},
        {"ToInt16", [](const Variant& v) { return v.ToInt16(); }},
        {"ToInt32", [](const Variant& v) { return v.ToInt32(); }},
        {"ToInt64", [](const Variant& v) { return v.ToInt64(); }},
        {"ToUInt8", [](const Variant& v) { return v.ToUInt8(); }},
        {"ToUInt16", [](const Variant& v) { return v.ToUInt16(); }},
        {"ToUInt32", [](const Variant& v) { return v.ToUInt32(); }},
        {"ToUInt64", [](const Variant& v) { return v.ToUInt64(); }},
        {"ToFloat", [](const Variant& v) { return v.ToFloat(); }},
        {"ToDouble", [](const Variant& v) { return v.ToDouble(); }},
    };
    return readers;
}

TEST(VariantConversion, ReadersFollowTheConversionRules)
{
    constexpr long double kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr long double kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr long double kUInt64Max = std::numeric_limits<std::uint64_t>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        Variant value;
        const char* reader;
        long double expected;
    };
    const Case cases[] = {
        {Variant(), "ToInt32", 0},
        {Variant(), "ToDouble", 0},
        {Of<std::uint8_t>(Variant::kBool, 7), "ToInt8", 1},
        {Of<std::uint8_t>(Variant::kBool, 7), "ToUInt8", 1},
        {Of<std::uint8_t>(Variant::kBool, 7), "ToInt32", 7},
        {Of<std::uint8_t>(Variant::kBool, 7), "ToDouble", 7},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToInt16", -1},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToUInt8", 255},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToUInt16", 255},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToUInt32", 4294967295.0L},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToUInt64", kUInt64Max},
        {Of<std::int8_t>(Variant::kInt8, -1), "ToFloat", -1},
        {Of<std::int16_t>(Variant::kInt16, -2), "ToInt8", -2},
        {Of<std::int16_t>(Variant::kInt16, -2), "ToUInt16", 65534},
        {Of<std::int16_t>(Variant::kInt16, -2), "ToUInt32", 4294967294.0L},
        {Of<std::int16_t>(Variant::kInt16, 0x1234), "ToInt8", 0x34},
        {Of<std::int32_t>(Variant::kInt32, -1), "ToUInt16", 65535},
        {Of<std::int32_t>(Variant::kInt32, -1), "ToUInt32", 4294967295.0L},
        {Of<std::int32_t>(Variant::kInt32, -1), "ToUInt64", kUInt64Max},
        {Of<std::uint32_t>(Variant::kUInt32, 0xFFFFFFFF), "ToInt32", -1},
        {Of<std::uint32_t>(Variant::kUInt32, 0xFFFFFFFF), "ToInt64", 4294967295.0L},
        {Of<std::uint32_t>(Variant::kUInt32, 0xFFFFFFFF), "ToDouble", 4294967295.0L},
        {Of<std::int64_t>(Variant::kInt64, -1), "ToUInt32", 4294967295.0L},
        {Of<std::int64_t>(Variant::kInt64, -1), "ToDouble", -1},
        {Of<std::uint64_t>(Variant::kUInt64, ~0ull), "ToDouble", 18446744073709551616.0L},
        {Of<float>(Variant::kFloat, -2.5f), "ToInt32", -3},
        {Of<float>(Variant::kFloat, 2.5f), "ToInt32", 3},
        {Of<float>(Variant::kFloat, 2.4f), "ToInt8", 2},
        {Of<float>(Variant::kFloat, -0.5f), "ToInt64", -1},
        // 8- to 32-bit readers round in double; the 64-bit ones in single precision.
        {Of<float>(Variant::kFloat, 0.49999997f), "ToInt32", 0},
        {Of<float>(Variant::kFloat, 0.49999997f), "ToInt64", 1},
        {Of<double>(Variant::kDouble, 3e9), "ToUInt32", 3000000000.0L},
        {Of<double>(Variant::kDouble, 3e9), "ToInt32", kInt32Min},
        {Of<double>(Variant::kDouble, 3e9), "ToInt16", 0},
        {Of<double>(Variant::kDouble, -1.5), "ToUInt64", kUInt64Max - 1},
        {Of<double>(Variant::kDouble, 1e19), "ToUInt64", 10000000000000000000.0L},
        {Of<double>(Variant::kDouble, 1e19), "ToInt64", kInt64Min},
        {Of<double>(Variant::kDouble, 1e20), "ToUInt64", 9223372036854775808.0L},
        {Of<double>(Variant::kDouble, nan), "ToInt32", kInt32Min},
        {Of<double>(Variant::kDouble, nan), "ToInt64", kInt64Min},
        {Of<double>(Variant::kDouble, nan), "ToBool", 1},
        {Of<double>(Variant::kDouble, -0.0), "ToBool", 0},
        {Of<double>(Variant::kDouble, 1e300), "ToFloat", std::numeric_limits<float>::infinity()},
        {Text("abcde"), "ToInt32", 5},
        {Text("abcde"), "ToFloat", 5},
        {Text("abcde"), "ToBool", 1},
        {Text(""), "ToBool", 0},
        {Text(""), "ToInt64", 0},
        {Block({1, 2, 3}), "ToInt16", 0x0201},
        {Block({1, 2, 3}), "ToInt32", 0x030201},
        {Block({1, 2, 3}), "ToDouble", 0x030201},
        {Block({0xFF, 0xFF}), "ToInt16", -1},
        {Block({}), "ToBool", 0},
        {List(Record(13, 1, 3, {5})), "ToInt32", 0},
        {List(Record(13, 1, 3, {5})), "ToDouble", 0},
        {List(Record(13, 1, 3, {5})), "ToBool", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.reader) + " of type " + std::to_string(c.value.GetType()));
        EXPECT_EQ(Readers().at(c.reader)(c.value), c.expected);
    }
}

TEST(VariantConversion, BorrowedRangesReadTheirBytesAndTestTheirPointer)
{
    std::uint8_t bytes[] = {0x10, 0x20};
    BorrowingVariant range(Variant::kConstRange, bytes, 2);
    EXPECT_EQ(range.ToUInt16(), 0x2010);
    EXPECT_TRUE(range.ToBool());
    EXPECT_FALSE(BorrowingVariant(Variant::kRange, nullptr, 4).ToBool());
    EXPECT_EQ(BorrowingVariant(Variant::kRange, nullptr, 4).ToInt32(), 0);
}

// Comparison

TEST(VariantCompare, EqualityNeedsTheSameKindAndValue)
{
    EXPECT_EQ(Text("same"), Text("same"));
    EXPECT_NE(Text("same"), Text("sane"));
    EXPECT_NE(Of<std::int32_t>(Variant::kInt32, 1), Of<std::uint32_t>(Variant::kUInt32, 1));
    Variant nan = Of<double>(Variant::kDouble, std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nan, nan);
    // Yet a copy holds the same value, byte for byte.
    EXPECT_TRUE(nan.IsSameValue(Variant(nan)));
    EXPECT_TRUE(Text("same").IsSameValue(Text("same")));
    EXPECT_FALSE(nan.IsSameValue(Of<double>(Variant::kDouble, -std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(Of<float>(Variant::kFloat, 0.0f).IsSameValue(Of<double>(Variant::kDouble, 0.0)));
    EXPECT_TRUE(Of<double>(Variant::kDouble, 0.0).IsSameValue(Of<double>(Variant::kDouble, -0.0)));
    EXPECT_EQ(Variant(), Variant());
    EXPECT_EQ(Block({}), Block({}));
    EXPECT_NE(Of<std::uint8_t>(Variant::kBool, 1), Of<std::uint8_t>(Variant::kBool, 2));
    std::uint8_t bytes[4] = {};
    EXPECT_EQ(BorrowingVariant(Variant::kRange, bytes, 4), BorrowingVariant(Variant::kRange, bytes, 4));
    EXPECT_NE(BorrowingVariant(Variant::kRange, bytes, 4), BorrowingVariant(Variant::kRange, bytes + 1, 4));
}

TEST(VariantCompare, OrderFollowsTheRules)
{
    struct Case
    {
        const char* name;
        Variant left;
        Variant right;
        bool less;
    };
    Variant listAB;
    Variant listAC;
    Variant listA;
    const Variant ab[] = {Text("a"), Text("b")};
    const Variant ac[] = {Text("a"), Text("c")};
    listAB.SetList(ab, 2);
    listAC.SetList(ac, 2);
    listA.SetList(ab, 1);
    const Case cases[] = {
        {"empty first", Variant(), Of<std::int8_t>(Variant::kInt8, -5), true},
        {"empty is not below empty", Variant(), Variant(), false},
        {"signed", Of<std::int32_t>(Variant::kInt32, -2), Of<std::int32_t>(Variant::kInt32, 1), true},
        {"unsigned", Of<std::uint32_t>(Variant::kUInt32, 1), Of<std::uint32_t>(Variant::kUInt32, 0xFFFFFFFF),
         true},
        {"mixed small kinds by value", Of<std::int8_t>(Variant::kInt8, -1),
         Of<std::uint8_t>(Variant::kUInt8, 0), true},
        {"float against double", Of<double>(Variant::kDouble, 1.5), Of<float>(Variant::kFloat, 1.25f), false},
        {"NaN is below nothing", Of<double>(Variant::kDouble, std::numeric_limits<double>::quiet_NaN()),
         Of<double>(Variant::kDouble, 1), false},
        {"negative before unsigned 64", Of<std::int32_t>(Variant::kInt32, -1),
         Of<std::uint64_t>(Variant::kUInt64, 0), true},
        {"unsigned 64 keeps precision", Of<std::int64_t>(Variant::kInt64, (1ll << 62) + 1),
         Of<std::uint64_t>(Variant::kUInt64, (1ull << 63)), true},
        {"double above 2^64", Of<double>(Variant::kDouble, 1e20), Of<std::uint64_t>(Variant::kUInt64, ~0ull),
         false},
        {"against double above 2^64", Of<std::uint64_t>(Variant::kUInt64, ~0ull),
         Of<double>(Variant::kDouble, 1e20), true},
        {"double below -2^63", Of<double>(Variant::kDouble, -1e19), Of<std::int64_t>(Variant::kInt64, -1),
         true},
        {"rounded double", Of<double>(Variant::kDouble, 2.4), Of<std::int64_t>(Variant::kInt64, 3), true},
        {"shorter bytes first", Block({9}), Block({0, 0}), true},
        {"bytes unsigned", Block({0x01}), Block({0x80}), true},
        {"text signed", Text("\x80"), Text("\x01"), true},
        {"list item by item", listAB, listAC, true},
        {"shorter list first", listA, listAB, true},
        {"equal lists", listAB, listAB, false},
        {"scalar against bytes by eight bytes", Of<std::uint8_t>(Variant::kUInt8, 1), Block({1, 0, 0}),
         false},
        {"bytes against scalar by eight bytes", Block({1, 0, 0}), Of<std::uint8_t>(Variant::kUInt8, 1), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left < c.right, c.less);
    }
}

TEST(VariantCompare, BorrowedRangesOrderStrictlyByLengthThenAddress)
{
    std::uint8_t bytes[8] = {};
    BorrowingVariant shortHigh(Variant::kRange, bytes + 4, 2);
    BorrowingVariant longLow(Variant::kRange, bytes, 4);
    BorrowingVariant longHigh(Variant::kRange, bytes + 1, 4);
    EXPECT_TRUE(shortHigh < longLow);
    EXPECT_FALSE(longLow < shortHigh);
    EXPECT_TRUE(longLow < longHigh);
    EXPECT_FALSE(longHigh < longLow);
    EXPECT_FALSE(longLow < longLow);
}

TEST(VariantCompare, IsNegativeOnlyForSignedKinds)
{
    EXPECT_TRUE(Of<std::int8_t>(Variant::kInt8, -1).IsNegative());
    EXPECT_TRUE(Of<float>(Variant::kFloat, -0.5f).IsNegative());
    EXPECT_FALSE(Of<std::uint8_t>(Variant::kUInt8, 255).IsNegative());
    EXPECT_FALSE(Of<std::uint8_t>(Variant::kBool, 0xFF).IsNegative());
    EXPECT_FALSE(Of<double>(Variant::kDouble, -0.0).IsNegative());
}

} // namespace
