#pragma once
// Stands in, for tests and benchmarks, for the application object that start-up creates:
// LApplication::GetRootModuleEngine answers the engine set here, LApplication::GetApplicationMidiManager
// the manager. Set and cleared on the test's thread while no other thread asks for them.

#include "Engine/KestraneCommon/Application.h"

ZV::RCPtr<LRootModuleEngine>& ApplicationEngine();
ZV::RCPtr<ZV::LMidiManager>& ApplicationMidiManager();
