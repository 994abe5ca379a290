#include "DeviceControl/GeneratedCode/Engine/Inc/Transpose.h"

namespace
{

constexpr std::uint8_t kDefault[] = {0x0C};
constexpr CProgramParam kParam(kTransposeOffset, kDefault, "LTranspose",
                               "DeviceControl\\GeneratedCode\\Engine\\Src\\Transpose");

} // namespace

LTranspose::LTranspose() : LProgramModule(kParam) {}

ZV::RCPtr<LTranspose> LTranspose::Create()
{
    return CreateModule(new LTranspose);
}
