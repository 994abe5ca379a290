// What the ALSA sequencer hands the MIDI back end: port names, as UTF-8 from the sequencer, and events
// read from the input queue. The first byte gives the length of a port name that follows; the rest is
// events: a type byte, then either a length byte and that many system-exclusive bytes (for a
// system-exclusive event) or the 12 bytes of the event's data. Names keep their well-formed beginning
// exactly; decoded events give their own bytes back, and encoded again give the same bytes.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/Midi/AlsaMidiCoding.h"
#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace ZV;
using namespace ZV::Platform;

namespace
{

using ZVFuzz::Require;
using Bytes = std::vector<std::uint8_t>;

void CheckName(std::string_view name)
{
    const std::u16string wide = AlsaNameToUtf16(name);
    const StringA back = ConvertToUtf8(wide.c_str(), static_cast<int>(wide.size()));
    const std::string_view kept(back.GetString(), static_cast<std::size_t>(back.GetLength()));
    Require(name.substr(0, kept.size()) == kept);
}

// Short messages come back as ALSA encodes them again: the same bytes.
void CheckShortMessage(CAlsaEventCoder& coder, const Bytes& bytes)
{
    Require(bytes.size() <= 12 && bytes[0] >= 0x80);
    CAlsaEventCoder encoder;
    Bytes again;
    encoder.Encode(bytes,
                   [&coder, &again](snd_seq_event_t& event)
                   {
                       const Bytes piece = coder.Decode(event);
                       again.insert(again.end(), piece.begin(), piece.end());
                       return true;
                   });
    Require(again.empty() || again == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::span<const std::uint8_t> input(data + 1, size - 1);
    const std::size_t nameLength = std::min<std::size_t>(data[0], input.size());
    CheckName(std::string_view(reinterpret_cast<const char*>(input.data()), nameLength));
    input = input.subspan(nameLength);

    CAlsaEventCoder decoder;
    CAlsaEventCoder checker;
    while (!input.empty())
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        event.type = input[0];
        input = input.subspan(1);
        if (event.type == SND_SEQ_EVENT_SYSEX)
        {
            const std::size_t length = input.empty() ? 0 : std::min<std::size_t>(input[0], input.size() - 1);
            const std::span<const std::uint8_t> bytes = input.subspan(input.empty() ? 0 : 1, length);
            snd_seq_ev_set_sysex(&event, static_cast<unsigned>(bytes.size()),
                                 const_cast<std::uint8_t*>(bytes.data()));
            Require(decoder.Decode(event) == Bytes(bytes.begin(), bytes.end()));
            input = input.subspan(std::min(input.size(), length + 1));
            continue;
        }
        const std::size_t length = std::min(sizeof event.data.raw8.d, input.size());
        std::memcpy(event.data.raw8.d, input.data(), length);
        input = input.subspan(length);
        const Bytes bytes = decoder.Decode(event);
        if (!bytes.empty())
            CheckShortMessage(checker, bytes);
    }
    return 0;
}
