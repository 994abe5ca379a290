#include "ZVFramework/Platform/Midi/MidiBytes.h"

#include <algorithm>

namespace ZV::Platform
{

std::size_t MidiShortMessageLength(std::uint8_t status)
{
    if (!IsMidiStatus(status) || status == kMidiSysExStart || status == kMidiSysExEnd)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

std::uint32_t PackMidiShortMessage(std::span<const std::uint8_t> message)
{
    std::uint32_t packed = 0;
    const std::size_t count = std::min<std::size_t>(message.size(), 4);
    for (std::size_t i = 0; i < count; ++i)
        packed |= static_cast<std::uint32_t>(message[i]) << (8 * i);
    return packed;
}

std::size_t UnpackMidiShortMessage(std::uint32_t packed, std::array<std::uint8_t, 3>& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(packed >> (8 * i));
    return MidiShortMessageLength(bytes[0]);
}

void CopyMidiDeviceName(std::u16string_view name, char16_t (&field)[kMidiNameLength])
{
    std::size_t length = std::min(name.size(), kMidiNameLength - 1);
    const bool splitsPair = length < name.size() && name[length - 1] >= 0xD800 && name[length - 1] < 0xDC00;
    if (splitsPair)
        --length;
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy_n(name.begin(), length, field);
}

} // namespace ZV::Platform
