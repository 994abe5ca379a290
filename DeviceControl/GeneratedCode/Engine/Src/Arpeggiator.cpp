#include "DeviceControl/GeneratedCode/Engine/Inc/Arpeggiator.h"

namespace
{

constexpr std::uint8_t kDefault[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00};
constexpr CProgramParam kParam(kArpeggiatorOffset, kDefault, "LArpeggiator",
                               "DeviceControl\\GeneratedCode\\Engine\\Src\\Arpeggiator");

} // namespace

LArpeggiator::LArpeggiator() : LProgramModule(kParam) {}

ZV::RCPtr<LArpeggiator> LArpeggiator::Create()
{
    return CreateModule(new LArpeggiator);
}
