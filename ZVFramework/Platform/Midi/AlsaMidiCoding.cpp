#include "ZVFramework/Platform/Midi/AlsaMidiCoding.h"

#include "ZVFramework/Platform/Midi/AlsaLibrary.h"

#include <new>

namespace ZV::Platform
{

bool IsListedAlsaPort(int client, unsigned int capability, int ownClient, MidiDirection direction)
{
    if (client == SND_SEQ_CLIENT_SYSTEM || client == ownClient ||
        (capability & SND_SEQ_PORT_CAP_NO_EXPORT) != 0)
        return false;
    const unsigned int needed = direction == MidiDirection::Input
                                    ? SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                    : SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    return (capability & needed) == needed;
}

namespace
{

// Decodes one UTF-8 sequence at `at`; returns its length, 0 when it is ill-formed.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead < 0xE0)
    {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead < 0xF0)
    {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    }
    else if (lead >= 0xF0 && lead < 0xF5)
    {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    }
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code < 0xE000;
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::u16string AlsaNameToUtf16(std::string_view utf8)
{
    std::u16string result;
    for (std::size_t at = 0; at < utf8.size();)
    {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(utf8, at, code);
        if (length == 0)
            break;
        if (code < 0x10000)
            result.push_back(static_cast<char16_t>(code));
        else
        {
            result.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        at += length;
    }
    return result;
}

namespace
{

snd_midi_event_t* NewCoder()
{
    if (!Alsa())
        return nullptr;
    snd_midi_event_t* coder = nullptr;
    if (Alsa()->snd_midi_event_new(CAlsaEventCoder::kSysExChunk, &coder) < 0)
        throw std::bad_alloc();
    // Every decoded message carries its own status byte.
    Alsa()->snd_midi_event_no_status(coder, 1);
    return coder;
}

} // namespace

void CAlsaEventCoder::SCoderRelease::operator()(snd_midi_event_t* coder) const
{
    Alsa()->snd_midi_event_free(coder);
}

CAlsaEventCoder::CAlsaEventCoder() : mCoder(NewCoder()) {}

std::vector<std::uint8_t> CAlsaEventCoder::Decode(const snd_seq_event_t& event)
{
    if (event.type == SND_SEQ_EVENT_SYSEX)
    {
        const auto* data = static_cast<const std::uint8_t*>(event.data.ext.ptr);
        return {data, data + event.data.ext.len};
    }
    if (!mCoder)
        return {};
    unsigned char bytes[12];
    const long count = Alsa()->snd_midi_event_decode(mCoder.get(), bytes, sizeof bytes, &event);
    if (count <= 0)
        return {};
    return {bytes, bytes + count};
}

bool CAlsaEventCoder::Encode(std::span<const std::uint8_t> bytes,
                             const std::function<bool(snd_seq_event_t&)>& emit)
{
    if (!mCoder)
        return false;
    Alsa()->snd_midi_event_reset_encode(mCoder.get());
    bool complete = true;
    for (const std::uint8_t byte : bytes)
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        complete = Alsa()->snd_midi_event_encode_byte(mCoder.get(), byte, &event) == 1;
        if (complete && !emit(event))
            return false;
    }
    return complete;
}

} // namespace ZV::Platform
