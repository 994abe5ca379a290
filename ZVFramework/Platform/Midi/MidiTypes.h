#pragma once
// The values of the MIDI layer: result codes, callback messages, open flags, header flags, handles and
// the records that callers exchange with it. They keep the numbers of the Windows multimedia MIDI
// interface that the port code was written against, under our own names.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZV::Platform
{

// Result of every layer operation; 0 is success.
using MidiResult = std::uint32_t;

inline constexpr MidiResult kMidiNoError = 0;
inline constexpr MidiResult kMidiError = 1;
inline constexpr MidiResult kMidiBadDeviceId = 2;
inline constexpr MidiResult kMidiInvalidHandle = 5;
inline constexpr MidiResult kMidiNoDriver = 6;
inline constexpr MidiResult kMidiInvalidFlag = 10;
inline constexpr MidiResult kMidiInvalidParameter = 11;
inline constexpr MidiResult kMidiUnprepared = 64;
inline constexpr MidiResult kMidiStillPlaying = 65;

// Callback messages. Input: parameter 1 is the packed short message (data, more data, error) or the
// header (long data, long error); parameter 2 the time stamp in milliseconds since input started.
// Output done: parameter 1 is the header.
inline constexpr std::uint32_t kMidiInOpen = 0x3C1;
inline constexpr std::uint32_t kMidiInClose = 0x3C2;
inline constexpr std::uint32_t kMidiInData = 0x3C3;
inline constexpr std::uint32_t kMidiInLongData = 0x3C4;
inline constexpr std::uint32_t kMidiInError = 0x3C5;
inline constexpr std::uint32_t kMidiInLongError = 0x3C6;
inline constexpr std::uint32_t kMidiInMoreData = 0x3CC;
inline constexpr std::uint32_t kMidiOutOpen = 0x3C7;
inline constexpr std::uint32_t kMidiOutClose = 0x3C8;
inline constexpr std::uint32_t kMidiOutDone = 0x3C9;

// Open flags: no callback, a callback function, and (input) status messages such as more data.
inline constexpr std::uint32_t kMidiCallbackNull = 0;
inline constexpr std::uint32_t kMidiCallbackFunction = 0x30000;
inline constexpr std::uint32_t kMidiCallbackTypeMask = 0x70000;
inline constexpr std::uint32_t kMidiIoStatus = 0x20;

// Header flags.
inline constexpr std::uint32_t kMidiHeaderDone = 1;
inline constexpr std::uint32_t kMidiHeaderPrepared = 2;
inline constexpr std::uint32_t kMidiHeaderInQueue = 4;

// Handles are serial numbers that are never used twice in a process; 0 is the empty handle.
enum class MidiInHandle : std::uint64_t
{
};
enum class MidiOutHandle : std::uint64_t
{
};

using MidiInCallback = void (*)(MidiInHandle handle, std::uint32_t message, std::uintptr_t instance,
                                std::uintptr_t param1, std::uintptr_t param2);
using MidiOutCallback = void (*)(MidiOutHandle handle, std::uint32_t message, std::uintptr_t instance,
                                 std::uintptr_t param1, std::uintptr_t param2);

// A caller's buffer for system-exclusive input or a long output message. The caller owns the header
// and its data; the layer uses them from a successful add or send until it hands the header back
// (flag done) or until the header is unprepared.
struct SMidiHeader
{
    std::uint8_t* mData = nullptr;
    std::uint32_t mBufferLength = 0;
    std::uint32_t mBytesRecorded = 0;
    std::uintptr_t mUser = 0;
    std::uint32_t mFlags = 0;
};

inline constexpr std::size_t kMidiNameLength = 32;

// Capabilities of an input device (76 bytes, as the Windows record).
struct SMidiInCaps
{
    std::uint16_t mManufacturerId = 0;
    std::uint16_t mProductId = 0;
    std::uint32_t mDriverVersion = 0;
    char16_t mName[kMidiNameLength] = {};
    std::uint32_t mSupport = 0;

    std::u16string_view GetName() const { return mName; }
};

// Capabilities of an output device (84 bytes, as the Windows record).
struct SMidiOutCaps
{
    std::uint16_t mManufacturerId = 0;
    std::uint16_t mProductId = 0;
    std::uint32_t mDriverVersion = 0;
    char16_t mName[kMidiNameLength] = {};
    std::uint16_t mTechnology = 0;
    std::uint16_t mVoices = 0;
    std::uint16_t mNotes = 0;
    std::uint16_t mChannelMask = 0;
    std::uint32_t mSupport = 0;

    std::u16string_view GetName() const { return mName; }
};

static_assert(sizeof(SMidiInCaps) == 76);
static_assert(sizeof(SMidiOutCaps) == 84);

} // namespace ZV::Platform
