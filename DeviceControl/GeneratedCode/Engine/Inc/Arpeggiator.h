#pragma once
// The program's arpeggiator settings: one block of nine bytes, by default 00 00 00 00 00 02 00 78 00.
// Created by the device module, which owns it; thread rules as for every module.

#include "DeviceControl/GeneratedCode/Engine/Inc/ProgramModule.h"

class LArpeggiator final : public LProgramModule<IArpeggiator>
{
public:
    static ZV::RCPtr<LArpeggiator> Create();

private:
    LArpeggiator();
};
