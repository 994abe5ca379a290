// The MIDI manager that LApplication answers is the one set here.
#include "Engine/KestraneCommon/MidiManager.h"
#include "Tests/Support/ApplicationStub.h"

#include "Engine/KestraneCommon/EditorParts.h"

namespace
{

[[maybe_unused]] const bool kMidiManagerSourceInstalled =
    (SetEditorMidiManagerSource(&LApplication::GetApplicationMidiManager), true);

} // namespace

ZV::RCPtr<ZV::LMidiManager>& ApplicationMidiManager()
{
    static ZV::RCPtr<ZV::LMidiManager> manager;
    return manager;
}

ZV::RCPtr<ZV::LMidiManager> LApplication::GetApplicationMidiManager()
{
    return ApplicationMidiManager();
}
