#pragma once
// The program's transpose amount: one byte, by default 0C.
// Created by the device module, which owns it; thread rules as for every module.

#include "DeviceControl/GeneratedCode/Engine/Inc/ProgramModule.h"

class LTranspose final : public LProgramModule<ITranspose>
{
public:
    static ZV::RCPtr<LTranspose> Create();

private:
    LTranspose();
};
