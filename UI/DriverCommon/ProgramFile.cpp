#include "UI/DriverCommon/ProgramFile.h"

#include "Engine/KestraneCommon/KeyboardProtocol.h"

#include <algorithm>
#include <utility>

namespace ZV::ProgramFile
{

namespace
{

std::uint32_t Load32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool IsKnownDevice(std::uint32_t first, std::uint32_t second)
{
    return std::any_of(kDeviceTypes.begin(), kDeviceTypes.end(),
                       [&](const auto& words) { return words[0] == first && words[1] == second; });
}

// A value the program has under that identifier, as the keyboard takes it.
bool IsProgramValue(std::uint32_t id, const Variant& value)
{
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    return value.GetType() == Variant::kBytes &&
           KeyboardProtocol::IsValidProgramBlock(id, std::span(data, data ? size : 0));
}

// One record at the front of rest: its value into values and its length, or 0 when it is malformed.
std::size_t ReadRecord(std::span<const std::uint8_t> rest, std::vector<ParamValue>& values)
{
    if (rest.size() < 4)
        return 0;
    const std::uint32_t length = Load32(rest, 0);
    if (length < kRecordPrefixSize || length > rest.size() || Load32(rest, 4) != 0)
        return 0;
    const std::uint32_t id = Load32(rest, 8);
    Variant value;
    // Bytes of the record past the value's variant record are ignored.
    if (Variant::ReadRecord(value, rest.data() + kRecordPrefixSize, length - kRecordPrefixSize) < 0 ||
        !IsProgramValue(id, value))
        return 0;
    values.emplace_back(ParamDescriptor(static_cast<std::int32_t>(id)), value);
    return length;
}

} // namespace

std::int32_t Read(std::span<const std::uint8_t> file, std::vector<ParamValue>& values)
{
    values.clear();
    if (file.size() < kHeaderSize)
        return kReadMalformed;
    // Another device's file is reported as such whatever its version.
    if (!IsKnownDevice(Load32(file, 4), Load32(file, 8)))
        return kReadOtherDevice;
    const std::uint32_t version = Load32(file, 0);
    if (version > kFormatVersion)
        return kReadNewerVersion;
    if (version == 0)
        return kReadOlderVersion;
    std::vector<ParamValue> read;
    for (auto rest = file.subspan(kHeaderSize); !rest.empty();)
    {
        const std::size_t length = ReadRecord(rest, read);
        if (length == 0)
            return kReadMalformed;
        rest = rest.subspan(length);
    }
    values = std::move(read);
    return kReadOk;
}

ZVRESULT Write(const IArray<ParamValue>& values, std::vector<std::uint8_t>& file)
{
    file.clear();
    if (values.GetCount() != KeyboardProtocol::kProgramBlockSizes.size())
        return E_FAIL;
    std::vector<std::uint8_t> written;
    Append32(written, kFormatVersion);
    Append32(written, kDeviceTypes[0][0]);
    Append32(written, kDeviceTypes[0][1]);
    for (std::uint32_t id = 0; id < values.GetCount(); ++id)
    {
        const Variant& value = values.GetAtConst(id)->mValue;
        if (!IsProgramValue(id, value))
            return E_FAIL;
        const std::uint32_t length = kRecordPrefixSize + Variant::kRecordHeaderSize + value.GetLength();
        Append32(written, length);
        Append32(written, 0);
        Append32(written, id);
        const std::size_t record = written.size();
        written.resize(record + length - kRecordPrefixSize);
        if (Variant::WriteRecord(value, written.data() + record, length - kRecordPrefixSize) < 0)
            return E_FAIL;
    }
    file = std::move(written);
    return S_OK;
}

} // namespace ZV::ProgramFile
