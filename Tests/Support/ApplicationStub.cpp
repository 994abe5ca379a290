#include "Tests/Support/ApplicationStub.h"

ZV::RCPtr<LRootModuleEngine>& ApplicationEngine()
{
    static ZV::RCPtr<LRootModuleEngine> engine;
    return engine;
}

ZV::RCPtr<LRootModuleEngine> LApplication::GetRootModuleEngine()
{
    return ApplicationEngine();
}
