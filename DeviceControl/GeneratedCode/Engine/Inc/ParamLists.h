#pragma once
// The three list types that pack many parameters into one variant of kind 16, a list of
// records: runs of identifiers, descriptors, and values with their descriptors. Each
// record's data is itself a nested list with a fixed number of items:
//   ParamRanges       first ID (int32), count (int32)
//   ParamDescriptors  ID (int32), description
//   ParamValues       value, ID (int32), description
// They are variants and convert, compare and copy as such; they cross the device link
// and travel in state-change notifications. Readers return -4 for a missing record (or a
// variant that is no list) and -7 for a record with the wrong number of items. Plain
// values, used by one thread at a time.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamDescriptor.h"

#include <cstdint>

namespace ZV
{

// A run of consecutive identifiers.
struct SParamRange
{
    std::int32_t mFirstID = 0;
    std::int32_t mCount = 0;
};

// Results of the list readers and writers.
inline constexpr ZVRESULT kParamListNoRecord = -4;
inline constexpr ZVRESULT kParamListBadRecord = -7;

class ParamRanges : public Variant
{
public:
    ParamRanges() = default;
    explicit ParamRanges(const Variant& list) : Variant(list) {}

    // One record per range, in array order; -4 and no change for no ranges.
    ZVRESULT Set(const SParamRange* ranges, std::uint32_t count);
    // Sets (-1, 0) first.
    ZVRESULT GetRange(std::uint32_t index, std::int32_t& firstID, std::int32_t& count) const;
};

class ParamDescriptors : public Variant
{
public:
    ParamDescriptors() = default;
    explicit ParamDescriptors(const Variant& list) : Variant(list) {}
    // The descriptors of the identifiers first to first + count - 1.
    ParamDescriptors(std::int32_t firstID, std::int32_t count);

    // One record per descriptor, in array order; -4 and no change for no descriptors.
    ZVRESULT Set(const ParamDescriptor* descriptors, std::uint32_t count);
    // One record per identifier of every range, each with the empty description.
    ZVRESULT SetFromRanges(const ParamRanges& ranges);
    // Sets the ID to -1 and clears the description first.
    ZVRESULT GetDescriptor(std::uint32_t index, std::int32_t& id, Variant& description) const;
};

class ParamValues : public Variant
{
public:
    ParamValues() = default;
    explicit ParamValues(const Variant& list) : Variant(list) {}
    ParamValues(const ParamDescriptor& descriptor, const Variant& value);

    // One record per element, in array order; -4 and no change for no elements.
    ZVRESULT Set(const ParamValue* values, std::uint32_t count);
    // Sets the ID to -1 and clears the value first.
    ZVRESULT GetValueAt(std::uint32_t index, Variant& value, std::int32_t& id, Variant& description) const;
    // 0 with the value of the first record matching the descriptor, 1 and an empty value
    // when none matches, or a reader's error (value empty) for a malformed record.
    ZVRESULT GetValue(const ParamDescriptor& descriptor, Variant& value) const;
    // Stores the value for the descriptor: overwrites the first matching record, or
    // inserts a new one in front of the first record that does not sort before the
    // descriptor (ID, then description). 0 when the list changed, 1 when it already held
    // that value, or a reader's error with the list untouched.
    ZVRESULT SetValue(const ParamDescriptor& descriptor, const Variant& value);
};

} // namespace ZV
