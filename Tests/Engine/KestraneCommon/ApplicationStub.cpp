#include "MidiManagerTestSupport.h"

ZV::RCPtr<LRootModuleEngine>& MidiManagerTest::ApplicationEngine()
{
    static ZV::RCPtr<LRootModuleEngine> engine;
    return engine;
}

ZV::RCPtr<LRootModuleEngine> LApplication::GetRootModuleEngine()
{
    return MidiManagerTest::ApplicationEngine();
}
