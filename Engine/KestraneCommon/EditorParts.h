#pragma once
// The running editor's engine and MIDI manager, as the MIDI manager, the main control, the program
// files and the device view reach them. Those libraries lie below the editor's application object
// (LApplication, library zv_editor), so they call these two functions, whose sources the application
// installs when it is made; tests and benchmarks install stand-ins (Tests/Support/ApplicationStub).

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"

namespace ZV
{
class LMidiManager;
}

using EditorEngineSource = ZV::RCPtr<LRootModuleEngine> (*)();
using EditorMidiManagerSource = ZV::RCPtr<ZV::LMidiManager> (*)();

// Installed by the application (LApplication::GetRootModuleEngine) or a stand-in. Any thread.
void SetEditorEngineSource(EditorEngineSource source);
// Installed by the application (LApplication::GetApplicationMidiManager) or a stand-in.
void SetEditorMidiManagerSource(EditorMidiManagerSource source);

// A new reference to the engine of the one application; null while no source is installed or the
// source has none. Any thread: the MIDI manager calls it on its port object's pool worker too.
ZV::RCPtr<LRootModuleEngine> GetEditorEngine();
// The MIDI manager of the one application; null while no source is installed or the source has none.
// User-interface thread. Defined with the manager (MidiManager.cpp).
ZV::RCPtr<ZV::LMidiManager> GetEditorMidiManager();
