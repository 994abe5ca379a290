#pragma once
// The program's MIDI channel: one byte, by default 00.
// Created by the device module, which owns it; thread rules as for every module.

#include "DeviceControl/GeneratedCode/Engine/Inc/ProgramModule.h"

class LMidiChannel final : public LProgramModule<IMidiChannel>
{
public:
    static ZV::RCPtr<LMidiChannel> Create();

private:
    LMidiChannel();
};
