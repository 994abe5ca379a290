#include "DeviceControl/GeneratedCode/Engine/Inc/ParamLists.h"
#include "EngineTestSupport.h"
#include "ZVFramework/Utilities/Storage/LPair.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <gtest/gtest.h>

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::ParamDescriptors;
using ZV::ParamRanges;
using ZV::ParamValue;
using ZV::ParamValues;
using ZV::SParamRange;
using ZV::Variant;

// A list of the given records, each a nested list of the given items.
Variant ListOf(const std::vector<std::vector<Variant>>& records)
{
    std::vector<Variant> packed;
    for (const auto& items : records)
    {
        Variant record;
        record.SetList(items.data(), static_cast<std::uint32_t>(items.size()));
        packed.push_back(record);
    }
    Variant list;
    list.SetList(packed.data(), static_cast<std::uint32_t>(packed.size()));
    return list;
}

struct SRecord
{
    std::int32_t mID;
    Variant mDescription;
    Variant mValue;
};

std::vector<SRecord> RecordsOf(const ParamValues& list)
{
    std::vector<SRecord> records(list.GetListCount());
    for (std::uint32_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(list.GetValueAt(i, records[i].mValue, records[i].mID, records[i].mDescription), 0);
    return records;
}

std::vector<std::int32_t> IdsOf(const ParamValues& list)
{
    std::vector<std::int32_t> ids;
    for (const SRecord& record : RecordsOf(list))
        ids.push_back(record.mID);
    return ids;
}

TEST(ParamValues, OneValueIsTheFiftyThreeBytesOfTheDocumentedLayout)
{
    ParamValues list(ParamDescriptor(256), Block({0x05}));

    const Bytes expected = {
        0x35, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0,                   // the outer record
        0x0D, 0, 0, 0, 0x01, 0, 0, 0, 0x0E, 0, 0, 0, 0x05,             // the value
        0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0, 0x00, 0x01, 0, 0, // the ID
        0x0C, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0,                   // the description
    };
    EXPECT_EQ(list.GetType(), Variant::kList);
    EXPECT_EQ(PayloadOf(list), expected);
}

TEST(ParamRanges, OneRangeIsTwoInt32Items)
{
    ParamRanges ranges;
    SParamRange range{0, 4};
    ASSERT_EQ(ranges.Set(&range, 1), 0);

    const Bytes expected = {
        0x2C, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0,             // the outer record
        0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0, 0, 0, 0, 0, // first ID
        0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0, 4, 0, 0, 0, // count
    };
    EXPECT_EQ(PayloadOf(ranges), expected);
}

TEST(ParamDescriptors, OneDescriptorIsTheIdThenTheDescription)
{
    ParamDescriptors descriptors;
    ParamDescriptor descriptor(7);
    ASSERT_EQ(descriptors.Set(&descriptor, 1), 0);

    const Bytes expected = {
        0x28, 0, 0, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0,             // the outer record
        0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0, 7, 0, 0, 0, // the ID
        0x0C, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0,             // the empty description
    };
    EXPECT_EQ(PayloadOf(descriptors), expected);
}

TEST(ParamRanges, ReadsBackEachRangeInOrder)
{
    ParamRanges ranges;
    SParamRange list[] = {{10, 2}, {-8, 1}};
    ASSERT_EQ(ranges.Set(list, 2), 0);

    std::int32_t first = 0;
    std::int32_t count = 0;
    EXPECT_EQ(ranges.GetRange(1, first, count), 0);
    EXPECT_EQ(first, -8);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ranges.GetRange(2, first, count), -4);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(count, 0);
}

TEST(ParamRanges, ARecordOfThreeItemsIsMalformed)
{
    ParamRanges ranges(ListOf({{Int32(1), Int32(2), Int32(3)}}));
    std::int32_t first = 0;
    std::int32_t count = 0;
    EXPECT_EQ(ranges.GetRange(0, first, count), -7);
}

TEST(ParamDescriptors, ARangeTurnsIntoOneDescriptorPerIdentifier)
{
    ParamDescriptors descriptors(0, 4);

    ASSERT_EQ(descriptors.GetListCount(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        std::int32_t id = 99;
        Variant description = Int32(5);
        EXPECT_EQ(descriptors.GetDescriptor(i, id, description), 0);
        EXPECT_EQ(id, static_cast<std::int32_t>(i));
        EXPECT_EQ(description.GetType(), Variant::kEmpty);
    }
    std::int32_t id = 99;
    Variant description = Int32(5);
    EXPECT_EQ(descriptors.GetDescriptor(4, id, description), -4);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(description.GetType(), Variant::kEmpty);
}

TEST(ParamDescriptors, RangesFollowEachOtherAndAnEmptyRangeAddsNothing)
{
    ParamRanges ranges;
    SParamRange list[] = {{5, 2}, {9, 0}, {-3, 1}};
    ranges.Set(list, 3);
    ParamDescriptors descriptors;

    EXPECT_EQ(descriptors.SetFromRanges(ranges), 0);

    std::vector<std::int32_t> ids;
    std::int32_t id;
    Variant description;
    for (std::uint32_t i = 0; descriptors.GetDescriptor(i, id, description) == 0; ++i)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 6, -3}));
}

TEST(ParamValues, ReadsBackValueIdAndDescription)
{
    ParamValue values[] = {{3, Text("a"), Block({1, 2})}, {-4, Variant(), Int32(9)}};
    ParamValues list;
    ASSERT_EQ(list.Set(values, 2), 0);

    std::vector<SRecord> records = RecordsOf(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mID, 3);
    EXPECT_EQ(records[0].mDescription, Text("a"));
    EXPECT_EQ(records[0].mValue, Block({1, 2}));
    EXPECT_EQ(records[1].mID, -4);
    EXPECT_EQ(records[1].mValue, Int32(9));
}

TEST(ParamValues, ARecordOfTwoItemsIsMalformed)
{
    ParamValues list(ListOf({{Block({1}), Int32(0)}}));
    Variant value;
    std::int32_t id = 0;
    Variant description;
    EXPECT_EQ(list.GetValueAt(0, value, id, description), -7);
}

TEST(ParamValues, AVariantThatIsNoListHasNoRecords)
{
    ParamValues list(Block({1, 2, 3}));
    Variant value = Int32(1);
    std::int32_t id = 0;
    Variant description;
    EXPECT_EQ(list.GetValueAt(0, value, id, description), -4);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);
}

TEST(ParamLists, SettingNoElementsKeepsThePreviousList)
{
    ParamValues values(ParamDescriptor(1), Block({4}));
    const Bytes before = PayloadOf(values);
    ParamValue one;
    EXPECT_EQ(values.Set(&one, 0), -4);
    EXPECT_EQ(values.Set(nullptr, 3), -4);
    EXPECT_EQ(PayloadOf(values), before);

    ParamDescriptors descriptors(0, 1);
    EXPECT_EQ(descriptors.Set(nullptr, 0), -4);
    EXPECT_EQ(descriptors.GetListCount(), 1u);

    ParamRanges ranges;
    EXPECT_EQ(ranges.Set(nullptr, 0), -4);
    EXPECT_EQ(ranges.GetType(), Variant::kEmpty);
}

TEST(ParamValues, GetValueFindsTheIdWithItsDescription)
{
    ParamValue values[] = {{2, Variant(), Block({7})}, {2, Text("x"), Block({8})}};
    ParamValues list;
    list.Set(values, 2);

    Variant value;
    EXPECT_EQ(list.GetValue(ParamDescriptor(2, Text("x")), value), 0);
    EXPECT_EQ(value, Block({8}));
    EXPECT_EQ(list.GetValue(ParamDescriptor(2, Text("y")), value), 1);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);
    EXPECT_EQ(list.GetValue(ParamDescriptor(3), value), 1);
}

TEST(ParamValues, GetValueStopsAtAMalformedRecord)
{
    ParamValues list(ListOf({{Block({1}), Int32(0)}, {Block({2}), Int32(1), Variant()}}));
    Variant value = Int32(1);
    EXPECT_EQ(list.GetValue(ParamDescriptor(1), value), -7);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);
}

TEST(ParamValues, SetValueOfTheStoredValueLeavesTheBytesAlone)
{
    ParamValues list(ParamDescriptor(2), Block({5}));
    const Bytes before = PayloadOf(list);

    EXPECT_EQ(list.SetValue(ParamDescriptor(2), Block({5})), 1);
    EXPECT_EQ(PayloadOf(list), before);
}

TEST(ParamValues, SetValueKeepsTheIdentifiersAscending)
{
    ParamValues list(ParamDescriptor(5), Block({5}));

    EXPECT_EQ(list.SetValue(ParamDescriptor(2), Block({2})), 0);
    EXPECT_EQ(list.SetValue(ParamDescriptor(9), Block({9})), 0);
    EXPECT_EQ(list.SetValue(ParamDescriptor(7), Block({7})), 0);

    EXPECT_EQ(IdsOf(list), (std::vector<std::int32_t>{2, 5, 7, 9}));
}

TEST(ParamValues, SetValueOrdersDescriptionsWithinOneIdentifier)
{
    ParamValues list;
    EXPECT_EQ(list.SetValue(ParamDescriptor(1, Int32(20)), Block({2})), 0);
    EXPECT_EQ(list.SetValue(ParamDescriptor(1, Int32(10)), Block({1})), 0);
    EXPECT_EQ(list.SetValue(ParamDescriptor(1, Int32(10)), Block({3})), 0);

    std::vector<SRecord> records = RecordsOf(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mDescription, Int32(10));
    EXPECT_EQ(records[0].mValue, Block({3}));
    EXPECT_EQ(records[1].mDescription, Int32(20));
}

TEST(ParamValues, SetValueOnAnUnsortedListOverwritesTheMatchWithoutAddingARecord)
{
    // ID 2 stands behind ID 5, which does not sort before it.
    ParamValue values[] = {{5, Variant(), Block({5})}, {2, Variant(), Block({2})}};
    ParamValues list;
    list.Set(values, 2);

    EXPECT_EQ(list.SetValue(ParamDescriptor(2), Block({0x22})), 0);

    std::vector<SRecord> records = RecordsOf(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mID, 5);
    EXPECT_EQ(records[1].mID, 2);
    EXPECT_EQ(records[1].mValue, Block({0x22}));
}

TEST(ParamValues, SetValueLeavesAMalformedListUntouched)
{
    ParamValues list(ListOf({{Block({1}), Int32(0), Variant()}, {Block({1})}}));
    const Bytes before = PayloadOf(list);

    EXPECT_EQ(list.SetValue(ParamDescriptor(4), Block({4})), -7);
    EXPECT_EQ(PayloadOf(list), before);
}

TEST(ParamValues, TravelsWrappedAsAReferenceCountedObject)
{
    ParamValues list(ParamDescriptor(3), Block({9}));
    auto wrapped = ZV::LWrapper<ParamValues, ZV::LRefCountedObject>::Create(list);

    Variant value;
    EXPECT_EQ(wrapped->GetValue(ParamDescriptor(3), value), 0);
    EXPECT_EQ(value, Block({9}));
}

TEST(ParamDescriptorToString, NamesAChangedValueByItsIdAsUnsignedDecimal)
{
    using Change = ZV::LPair<ParamDescriptor, Variant, &ZV::ParamDescriptorToString>;
    EXPECT_TRUE(Change::Create(ParamDescriptor(256), Block({1}))->ToString() == "256");
    EXPECT_TRUE(Change::Create(ParamDescriptor(-1), Block({1}))->ToString() == "4294967295");
}

} // namespace
