#pragma once
// The program's octave shift: one byte, by default 04.
// Created by the device module, which owns it; thread rules as for every module.

#include "DeviceControl/GeneratedCode/Engine/Inc/ProgramModule.h"

class LOctave final : public LProgramModule<IOctave>
{
public:
    static ZV::RCPtr<LOctave> Create();

private:
    LOctave();
};
