// Apart from the engine's stand-in, so that suites which never ask for the MIDI manager do not link it.
#include "Engine/KestraneCommon/MidiManager.h"
#include "Tests/Support/ApplicationStub.h"

ZV::RCPtr<ZV::LMidiManager>& ApplicationMidiManager()
{
    static ZV::RCPtr<ZV::LMidiManager> manager;
    return manager;
}

ZV::RCPtr<ZV::LMidiManager> LApplication::GetApplicationMidiManager()
{
    return ApplicationMidiManager();
}
