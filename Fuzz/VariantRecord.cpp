// Variant records as program files and device value lists carry them: one record is decoded, and what
// decodes must encode to a record that decodes to the same bytes again. Lists are walked item by item,
// and every value is read through each conversion.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Utilities/Storage/VariantEx.h"

#include <cstdint>
#include <vector>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

void ReadEveryWay(const Variant& value)
{
    const VariantEx text(value);
    (void)text.ToString();
    (void)text.ToBool();
    (void)text.ToInt8();
    (void)text.ToInt16();
    (void)text.ToInt32();
    (void)text.ToInt64();
    (void)text.ToUInt8();
    (void)text.ToUInt16();
    (void)text.ToUInt32();
    (void)text.ToUInt64();
    (void)text.ToFloat();
    (void)text.ToDouble();
    (void)(value < text);
    (void)value.IsNegative();
}

std::vector<std::uint8_t> Encode(const Variant& value)
{
    std::vector<std::uint8_t> record(Variant::kRecordHeaderSize + value.GetLength() + 8);
    const std::int32_t size =
        Variant::WriteRecord(value, record.data(), static_cast<std::uint32_t>(record.size()));
    // A value the reader made must be writable.
    Require(size >= 0);
    record.resize(static_cast<std::size_t>(size));
    return record;
}

// A list nests lists inside its records; the depth keeps a hostile nesting from running long.
void Check(const Variant& value, int depth)
{
    ReadEveryWay(value);
    const std::vector<std::uint8_t> record = Encode(value);
    Variant again;
    // The writer must not write what its reader refuses or reads differently.
    Require(Variant::ReadRecord(again, record.data(), static_cast<std::uint32_t>(record.size())) == S_OK &&
            Encode(again) == record);
    if (depth == 0)
        return;
    const std::uint32_t count = value.GetListCount();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Variant item;
        Require(value.GetListItem(i, item) == 0);
        Check(item, depth - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Variant value;
    if (Variant::ReadRecord(value, data, static_cast<std::uint32_t>(size)) == S_OK)
        Check(value, 4);
    return 0;
}
