#pragma once
// What the engine's users need of the application object: the one engine that start-up creates and
// initialises. The application shell defines it; tests define it with an engine of their own.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"

class LApplication
{
public:
    // A new reference to the engine that the one application object holds; null before start-up has
    // created it. Any thread: the MIDI manager calls it on its port object's pool worker too.
    static ZV::RCPtr<LRootModuleEngine> GetRootModuleEngine();
};
