#pragma once
// Stands in, for tests and benchmarks, for the application object that start-up creates: LApplication's
// two accessors, and so GetEditorEngine and GetEditorMidiManager, answer the engine and the manager set
// here. Set and cleared on the test's thread while no other thread asks for them.

#include "Engine/KestraneCommon/Application.h"

ZV::RCPtr<LRootModuleEngine>& ApplicationEngine();
ZV::RCPtr<ZV::LMidiManager>& ApplicationMidiManager();
