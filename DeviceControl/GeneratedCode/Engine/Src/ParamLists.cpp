#include "DeviceControl/GeneratedCode/Engine/Inc/ParamLists.h"

#include <array>
#include <string>
#include <vector>

namespace ZV
{

namespace
{

Variant Int32Variant(std::int32_t value)
{
    Variant result;
    result.Set(Variant::kInt32, &value, sizeof value);
    return result;
}

template <std::size_t N>
Variant MakeRecord(const std::array<Variant, N>& items)
{
    Variant record;
    record.SetList(items.data(), N);
    return record;
}

// Replaces the list by one record per item; -4 and no change for no items.
template <class T, class ToRecord>
ZVRESULT SetRecords(Variant& list, const T* items, std::uint32_t count, ToRecord toRecord)
{
    if (!items || count == 0)
        return kParamListNoRecord;
    std::vector<Variant> records;
    records.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        records.push_back(toRecord(items[i]));
    list.SetList(records.data(), count);
    return S_OK;
}

// The items of record index: -4 without such a record, -7 unless it is a nested list of
// exactly N items.
template <std::size_t N>
ZVRESULT ReadItems(const Variant& list, std::uint32_t index, std::array<Variant, N>& items)
{
    Variant record;
    if (list.GetListItem(index, record) < 0)
        return kParamListNoRecord;
    if (record.GetType() != Variant::kList || record.GetListCount() != N)
        return kParamListBadRecord;
    for (std::uint32_t i = 0; i < N; ++i)
        record.GetListItem(i, items[i]);
    return S_OK;
}

Variant DescriptorRecord(std::int32_t id, const Variant& description)
{
    return MakeRecord<2>({Int32Variant(id), description});
}

// Whether a stored descriptor comes before the given one in a sorted value list.
bool SortsBefore(const ParamDescriptor& stored, const ParamDescriptor& given)
{
    if (stored.mID != given.mID)
        return stored.mID < given.mID;
    return stored.mDescription < given.mDescription;
}

} // namespace

String ParamDescriptorToString(const ParamDescriptor& descriptor)
{
    return String(std::to_string(static_cast<std::uint32_t>(descriptor.mID)).c_str());
}

ZVRESULT ParamRanges::Set(const SParamRange* ranges, std::uint32_t count)
{
    return SetRecords(*this, ranges, count,
                      [](const SParamRange& range) {
                          return MakeRecord<2>({Int32Variant(range.mFirstID), Int32Variant(range.mCount)});
                      });
}

ZVRESULT ParamRanges::GetRange(std::uint32_t index, std::int32_t& firstID, std::int32_t& count) const
{
    firstID = -1;
    count = 0;
    std::array<Variant, 2> items;
    ZVRESULT result = ReadItems(*this, index, items);
    if (result < 0)
        return result;
    firstID = items[0].ToInt32();
    count = items[1].ToInt32();
    return S_OK;
}

ParamDescriptors::ParamDescriptors(std::int32_t firstID, std::int32_t count)
{
    ParamRanges ranges;
    SParamRange range{firstID, count};
    ranges.Set(&range, 1);
    SetFromRanges(ranges);
}

ZVRESULT ParamDescriptors::Set(const ParamDescriptor* descriptors, std::uint32_t count)
{
    return SetRecords(*this, descriptors, count,
                      [](const ParamDescriptor& descriptor)
                      { return DescriptorRecord(descriptor.mID, descriptor.mDescription); });
}

ZVRESULT ParamDescriptors::SetFromRanges(const ParamRanges& ranges)
{
    std::vector<Variant> records;
    for (std::uint32_t i = 0, n = ranges.GetListCount(); i < n; ++i)
    {
        std::int32_t first;
        std::int32_t count;
        ranges.GetRange(i, first, count);
        for (std::int32_t k = 0; k < count; ++k)
            records.push_back(DescriptorRecord(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(first) + k), Variant()));
    }
    SetList(records.data(), static_cast<std::uint32_t>(records.size()));
    return S_OK;
}

ZVRESULT ParamDescriptors::GetDescriptor(std::uint32_t index, std::int32_t& id, Variant& description) const
{
    id = -1;
    description.Clear();
    std::array<Variant, 2> items;
    ZVRESULT result = ReadItems(*this, index, items);
    if (result < 0)
        return result;
    id = items[0].ToInt32();
    description = items[1];
    return S_OK;
}

ParamValues::ParamValues(const ParamDescriptor& descriptor, const Variant& value)
{
    ParamValue record(descriptor, value);
    Set(&record, 1);
}

ZVRESULT ParamValues::Set(const ParamValue* values, std::uint32_t count)
{
    return SetRecords(*this, values, count,
                      [](const ParamValue& value)
                      {
                          return MakeRecord<3>({value.mValue, Int32Variant(value.mDescriptor.mID),
                                                value.mDescriptor.mDescription});
                      });
}

ZVRESULT ParamValues::GetValueAt(std::uint32_t index, Variant& value, std::int32_t& id,
                                 Variant& description) const
{
    value.Clear();
    id = -1;
    std::array<Variant, 3> items;
    ZVRESULT result = ReadItems(*this, index, items);
    if (result < 0)
        return result;
    value = items[0];
    id = items[1].ToInt32();
    description = items[2];
    return S_OK;
}

ZVRESULT ParamValues::GetValue(const ParamDescriptor& descriptor, Variant& value) const
{
    value.Clear();
    ParamValue record;
    for (std::uint32_t i = 0, n = GetListCount(); i < n; ++i)
    {
        ZVRESULT result =
            GetValueAt(i, record.mValue, record.mDescriptor.mID, record.mDescriptor.mDescription);
        if (result < 0)
            return result;
        if (record.mDescriptor.Matches(descriptor))
        {
            value = record.mValue;
            return S_OK;
        }
    }
    return S_FALSE;
}

ZVRESULT ParamValues::SetValue(const ParamDescriptor& descriptor, const Variant& value)
{
    std::uint32_t count = GetListCount();
    std::vector<ParamValue> records(count);
    ParamValue* match = nullptr;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        ParamValue& record = records[i];
        ZVRESULT result =
            GetValueAt(i, record.mValue, record.mDescriptor.mID, record.mDescriptor.mDescription);
        if (result < 0)
            return result;
        if (!record.mDescriptor.Matches(descriptor))
            continue;
        if (record.mValue.IsSameValue(value))
            return S_FALSE;
        if (!match)
            match = &record;
    }
    // A list that is not sorted may hold the match behind a record that sorts after the
    // descriptor: only a list without a match gets a new record.
    if (match)
    {
        match->mValue = value;
    }
    else
    {
        auto at = records.begin();
        while (at != records.end() && SortsBefore(at->mDescriptor, descriptor))
            ++at;
        records.insert(at, ParamValue(descriptor, value));
    }
    Set(records.data(), static_cast<std::uint32_t>(records.size()));
    return S_OK;
}

} // namespace ZV
