#include "Tests/Support/ApplicationStub.h"

#include "Engine/KestraneCommon/MidiManager.h"

ZV::RCPtr<LRootModuleEngine>& ApplicationEngine()
{
    static ZV::RCPtr<LRootModuleEngine> engine;
    return engine;
}

ZV::RCPtr<LRootModuleEngine> LApplication::GetRootModuleEngine()
{
    return ApplicationEngine();
}

ZV::RCPtr<ZV::LMidiManager>& ApplicationMidiManager()
{
    static ZV::RCPtr<ZV::LMidiManager> manager;
    return manager;
}

ZV::RCPtr<ZV::LMidiManager> LApplication::GetApplicationMidiManager()
{
    return ApplicationMidiManager();
}
