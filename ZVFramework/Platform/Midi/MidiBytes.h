#pragma once
// Small pure helpers over MIDI bytes shared by the layer and its back ends: the length of a short
// message by its status byte, packing a short message into 32 bits (first byte lowest) and back, and
// fitting a device name into a capabilities record.

#include "ZVFramework/Platform/Midi/MidiTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ZV::Platform
{

inline constexpr std::uint8_t kMidiSysExStart = 0xF0;
inline constexpr std::uint8_t kMidiSysExEnd = 0xF7;

constexpr bool IsMidiStatus(std::uint8_t byte)
{
    return (byte & 0x80) != 0;
}
constexpr bool IsMidiRealTime(std::uint8_t byte)
{
    return byte >= 0xF8;
}

// Bytes of the short message that begins with `status`, status included: 3 for note and controller
// messages and the song position, 2 for program change, channel pressure, time code and song select,
// 1 for the other system messages. 0 for data bytes and the system-exclusive bytes F0 and F7, which
// begin no short message.
std::size_t MidiShortMessageLength(std::uint8_t status);

// The first bytes of `message` (up to four) packed with the first byte lowest; missing bytes are 0.
std::uint32_t PackMidiShortMessage(std::span<const std::uint8_t> message);

// Unpacks a short message into `bytes`; returns its length by the status byte, 0 when the lowest byte
// begins no short message.
std::size_t UnpackMidiShortMessage(std::uint32_t packed, std::array<std::uint8_t, 3>& bytes);

// Copies `name` into a record's name field: at most 31 UTF-16 units and a terminator, never ending
// in the first half of a surrogate pair.
void CopyMidiDeviceName(std::u16string_view name, char16_t (&field)[kMidiNameLength]);

} // namespace ZV::Platform
