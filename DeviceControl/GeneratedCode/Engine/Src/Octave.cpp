#include "DeviceControl/GeneratedCode/Engine/Inc/Octave.h"

namespace
{

constexpr std::uint8_t kDefault[] = {0x04};
constexpr CProgramParam kParam(kOctaveOffset, kDefault, "LOctave",
                               "DeviceControl\\GeneratedCode\\Engine\\Src\\Octave");

} // namespace

LOctave::LOctave() : LProgramModule(kParam) {}

ZV::RCPtr<LOctave> LOctave::Create()
{
    return CreateModule(new LOctave);
}
