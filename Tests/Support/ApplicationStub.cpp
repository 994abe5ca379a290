#include "Tests/Support/ApplicationStub.h"

#include "Engine/KestraneCommon/EditorParts.h"

namespace
{

[[maybe_unused]] const bool kEngineSourceInstalled =
    (SetEditorEngineSource(&LApplication::GetRootModuleEngine), true);

} // namespace

ZV::RCPtr<LRootModuleEngine>& ApplicationEngine()
{
    static ZV::RCPtr<LRootModuleEngine> engine;
    return engine;
}

ZV::RCPtr<LRootModuleEngine> LApplication::GetRootModuleEngine()
{
    return ApplicationEngine();
}
