#pragma once
// Stands in, for tests, for the application services that the engine's users rely on: the
// one engine that start-up creates and initialises with first parameter ID 0, reachable
// through LApplication::GetRootModuleEngine while a CApplicationScope lives.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"

class LApplication
{
public:
    // A new reference to the engine; null outside a CApplicationScope.
    static ZV::RCPtr<LRootModuleEngine> GetRootModuleEngine() { return Engine(); }

private:
    friend class CApplicationScope;

    // The application's field; set and cleared on the test's thread only.
    static ZV::RCPtr<LRootModuleEngine>& Engine()
    {
        static ZV::RCPtr<LRootModuleEngine> engine;
        return engine;
    }
};

// Start-up and shutdown of the engine as the application does them.
class CApplicationScope final
{
public:
    // The sleep function replaces the engine's pacing waits before it initialises.
    explicit CApplicationScope(const PollSleepFunction& sleep)
    {
        ZV::RCPtr<LRootModuleEngine> engine(new LRootModuleEngine);
        engine->SetPollSleepFunction(sleep);
        LApplication::Engine() = engine;
        engine->Initialize(0);
    }
    ~CApplicationScope() { LApplication::Engine() = nullptr; }
    CApplicationScope(const CApplicationScope&) = delete;
    CApplicationScope& operator=(const CApplicationScope&) = delete;
};
