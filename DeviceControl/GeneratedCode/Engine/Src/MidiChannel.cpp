#include "DeviceControl/GeneratedCode/Engine/Inc/MidiChannel.h"

namespace
{

constexpr std::uint8_t kDefault[] = {0x00};
constexpr CProgramParam kParam(kMidiChannelOffset, kDefault, "LMidiChannel",
                               "DeviceControl\\GeneratedCode\\Engine\\Src\\MidiChannel");

} // namespace

LMidiChannel::LMidiChannel() : LProgramModule(kParam) {}

ZV::RCPtr<LMidiChannel> LMidiChannel::Create()
{
    return CreateModule(new LMidiChannel);
}
