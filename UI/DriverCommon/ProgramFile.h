#pragma once
// The bytes of a program file: a header of three words (format version 1, then the two device words of
// the one accepted device type, 0 and 0), then one record per value in identifier order: record length
// (the whole record), a reserved 0, the identifier, and the value's variant record (size, 1, type code,
// bytes). Every number is an unsigned 32-bit little-endian word; a program's file is 120 bytes.
// A file is checked whole before anything of it is used, and only the program's own values pass: an
// identifier of 0 to 3 with a byte block of that value's size (1, 1, 1, 9), every byte below 80, as the
// keyboard takes them. Pure functions over bytes: any thread.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamDescriptor.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ZV::ProgramFile
{

inline constexpr std::uint32_t kFormatVersion = 1;
// The device words of each device type whose files are accepted (one type: 0, 0).
inline constexpr std::array<std::array<std::uint32_t, 2>, 1> kDeviceTypes = {{{0, 0}}};
inline constexpr std::size_t kHeaderSize = 12;
// Length, reserved word and identifier, in front of each value's variant record.
inline constexpr std::size_t kRecordPrefixSize = 12;
// A larger file is refused unread: no record of a program comes near.
inline constexpr std::size_t kMaxFileSize = 65536;

// Results of reading a file.
inline constexpr std::int32_t kReadOk = 0;
inline constexpr std::int32_t kReadOlderVersion = -1;
inline constexpr std::int32_t kReadNewerVersion = -2;
// The file cannot be opened, is truncated, or holds a malformed record or a value the program has not.
inline constexpr std::int32_t kReadMalformed = -3;
inline constexpr std::int32_t kReadOtherDevice = -4;

// Checks the whole file; on kReadOk values holds its values in file order (a file may hold fewer or more
// than four records, a later one for an identifier overriding an earlier one), otherwise it is empty.
// The device words are checked before the version; a file ending inside the header or a record, or
// with a record length past its end, is malformed; one ending exactly after a record is whole.
std::int32_t Read(std::span<const std::uint8_t> file, std::vector<ParamValue>& values);

// The file of the program whose four values, in identifier order, are given; E_FAIL (file empty) unless
// there are exactly four values that a file may hold, so that whatever is written reads back.
ZVRESULT Write(const IArray<ParamValue>& values, std::vector<std::uint8_t>& file);

} // namespace ZV::ProgramFile
