#pragma once
// The keyboard's system-exclusive protocol as pure functions over bytes: building the get-program
// request, the program message and the identity request, framing a message, and recognising and
// cutting a program reply. Messages are held as signed characters, as the ports send them; every
// comparison reads the bytes as unsigned. No state, no lock: any thread may call them.

#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ZV::KeyboardProtocol
{

inline constexpr std::uint8_t kSysExStart = 0xF0;
inline constexpr std::uint8_t kSysExEnd = 0xF7;
inline constexpr std::uint8_t kManufacturerId = 0x7D;
inline constexpr std::uint8_t kAllDevices = 0x7F;
inline constexpr std::uint8_t kProductId = 0x55;
// Asks for a program, and marks the keyboard's program reply.
inline constexpr std::uint8_t kCommandGetProgram = 0x63;
// Carries a program for the keyboard to store.
inline constexpr std::uint8_t kCommandStoreProgram = 0x61;
// The two length bytes: what follows up to the end byte, the program number alone or with the data.
inline constexpr std::uint8_t kLengthHigh = 0x00;
inline constexpr std::uint8_t kLengthProgramNumber = 0x01;
inline constexpr std::uint8_t kLengthProgramData = 0x0D;

// Byte sizes of the four values of a program: MIDI channel, octave, transpose, arpeggiator.
inline constexpr std::array<std::size_t, 4> kProgramBlockSizes = {1, 1, 1, 9};
inline constexpr std::size_t kProgramDataLength = 12;
// Framed lengths.
inline constexpr std::size_t kGetProgramRequestLength = 9;
inline constexpr std::size_t kProgramMessageLength = 21;
// Offsets in a framed program message or reply.
inline constexpr std::size_t kProgramNumberOffset = 7;
inline constexpr std::size_t kProgramDataOffset = 8;
// The MIDI standard's universal identity request to all devices, framed.
inline constexpr std::array<std::uint8_t, 6> kIdentityRequest = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

// The program numbers a message can carry: a number with bit 7 set would be read as a status byte.
inline constexpr std::int32_t kLastProgramNumber = 0x7F;

// Views of the four values' bytes of one program, in identifier order.
using ProgramBlocks = std::array<std::span<const std::uint8_t>, 4>;

// The bytes of a message as unsigned values.
std::span<const std::uint8_t> AsBytes(const IArray<signed char>& message);

// True for 0..kLastProgramNumber.
constexpr bool IsValidProgramNumber(std::int32_t program)
{
    return program >= 0 && program <= kLastProgramNumber;
}

// Replaces out by the get-program request without its frame: 7D 7F 55 63 00 01 p, where p is the
// low 8 bits of program.
void BuildGetProgramRequest(std::int32_t program, IArray<signed char>& out);

// True when the block of value index (0 to 3) has its size (1, 1, 1, 9) and every byte is below 80.
bool IsValidProgramBlock(std::size_t index, std::span<const std::uint8_t> block);

// True when every block has its size (1, 1, 1, 9) and every data byte is below 80, so that the
// message keeps its layout and its frame.
bool IsValidProgram(const ProgramBlocks& blocks);

// Replaces out by the program message without its frame: 7D 7F 55 61 00 0D p d0 ... d11 (19 bytes).
// E_FAIL, leaving out empty, when the blocks are not a valid program.
ZVRESULT BuildProgramMessage(std::int32_t program, const ProgramBlocks& blocks, IArray<signed char>& out);

// Replaces out by the identity request, framed (6 bytes).
void BuildIdentityRequest(IArray<signed char>& out);

// Frames message in place: F0 in front unless it starts with it, F7 at the end unless it ends with
// it; a single byte b becomes F0 b F7. S_OK; E_FAIL (message unchanged) for an empty message or a
// single F0 or F7, and E_FAIL when the message cannot grow by a frame byte.
ZVRESULT FrameSysEx(IArray<signed char>& message);

// True for exactly 21 bytes beginning F0 7D 7F 55 63 00 0D. The program number is not examined.
bool IsProgramReply(std::span<const std::uint8_t> message);

// The four values' bytes of a program reply, cut by the fixed layout; nothing when message is not a
// program reply. The views point into message.
std::optional<ProgramBlocks> CutProgramReply(std::span<const std::uint8_t> message);

} // namespace ZV::KeyboardProtocol
