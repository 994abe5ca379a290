#pragma once
// The device module: the middle node of the parameter tree. It owns the four program
// modules, places them at consecutive identifiers after its own first ID and routes
// identifiers to them; it owns no parameter itself. Owned by the root module; thread
// rules as for every module.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"

class LDevice final : public IDevice
{
public:
    // A device with its four program modules, not yet attached.
    static ZV::RCPtr<LDevice> Create();

    // Attaches the modules, then requires the device's first ID to be the root's.
    void SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved) override;

    using IDevice::GetMidiChannel;
    ZV::RCPtr<IMidiChannel> GetMidiChannel() override { return mMidiChannel; }
    using IDevice::GetOctave;
    ZV::RCPtr<IOctave> GetOctave() override { return mOctave; }
    using IDevice::GetTranspose;
    ZV::RCPtr<ITranspose> GetTranspose() override { return mTranspose; }
    using IDevice::GetArpeggiator;
    ZV::RCPtr<IArpeggiator> GetArpeggiator() override { return mArpeggiator; }

    // Creates the program modules: MIDI channel, octave, transpose, arpeggiator.
    void CreateSubModules();

private:
    LDevice() = default;

    ZV::RCPtr<IMidiChannel> mMidiChannel;
    ZV::RCPtr<IOctave> mOctave;
    ZV::RCPtr<ITranspose> mTranspose;
    ZV::RCPtr<IArpeggiator> mArpeggiator;
};
