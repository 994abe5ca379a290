#include "Engine/KestraneCommon/EditorParts.h"

#include <atomic>

namespace
{

// Installed while the program's static objects are made, read from any thread.
std::atomic<EditorEngineSource> gEngineSource{nullptr};

} // namespace

void SetEditorEngineSource(EditorEngineSource source)
{
    gEngineSource.store(source);
}

ZV::RCPtr<LRootModuleEngine> GetEditorEngine()
{
    const EditorEngineSource source = gEngineSource.load();
    if (!source)
        return nullptr;
    return source();
}
