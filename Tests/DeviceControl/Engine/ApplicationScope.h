#pragma once
// Start-up and shutdown of the engine as the application does them: the one engine, initialised
// with first parameter ID 0, reachable through LApplication::GetRootModuleEngine while a
// CApplicationScope lives.

#include "Tests/Support/ApplicationStub.h"

class CApplicationScope final
{
public:
    // The sleep function replaces the engine's pacing waits before it initialises.
    explicit CApplicationScope(const PollSleepFunction& sleep)
    {
        ZV::RCPtr<LRootModuleEngine> engine(new LRootModuleEngine);
        engine->SetPollSleepFunction(sleep);
        ApplicationEngine() = engine;
        engine->Initialize(0);
    }
    ~CApplicationScope() { ApplicationEngine() = nullptr; }
    CApplicationScope(const CApplicationScope&) = delete;
    CApplicationScope& operator=(const CApplicationScope&) = delete;
};
