#include "DeviceControl/GeneratedCode/Engine/Inc/Device.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/Arpeggiator.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/MidiChannel.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/Octave.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/Transpose.h"

#include <stdexcept>

ZV::RCPtr<LDevice> LDevice::Create()
{
    return CreateModule(new LDevice);
}

void LDevice::CreateSubModules()
{
    mMidiChannel = LMidiChannel::Create();
    mOctave = LOctave::Create();
    mTranspose = LTranspose::Create();
    mArpeggiator = LArpeggiator::Create();
}

void LDevice::SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved)
{
    IDevice::SetFirstParamID(parent, firstID, reserved);
    if (GetRoot()->GetFirstParamID() != GetFirstParamID())
        ZV::Raise<std::logic_error>(
            "Invalid FirstParamID",
            {"LDevice::SetFirstParamID", "DeviceControl\\GeneratedCode\\Engine\\Src\\Device", 72});
}
