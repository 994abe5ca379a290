#include "Engine/KestraneCommon/Application.h"

#include "Engine/KestraneCommon/EditorParts.h"
#include "Engine/KestraneCommon/MidiManager.h"
#include "UI/KestraneCommon/ScreenControlTypes.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/Controls/ControlTypes.h"

#include <mutex>
#include <utility>

namespace
{

// The one application while its engine may be asked for, and the lock under
// which the engine field is read by other threads and written by this one.
std::mutex gEngineLock;
LApplication* gEngineOwner = nullptr;

// The libraries below the application reach its engine and MIDI manager through these sources.
[[maybe_unused]] const bool kSourcesInstalled =
    (SetEditorEngineSource(&LApplication::GetRootModuleEngine),
     SetEditorMidiManagerSource(&LApplication::GetApplicationMidiManager), true);

ZV::String JoinPath(const ZV::String& folder, const char16_t* name)
{
    return folder + ZV::String(u"/") + ZV::String(name);
}

} // namespace

LApplication::LApplication(const ZV::RCPtr<ZV::LControlFactory>& factory,
                           const ZV::RCPtr<ZV::LStringTable>& frameworkStrings, const ZV::String& commandLine)
    : LApplicationBase(factory, frameworkStrings, commandLine)
{
    const std::lock_guard lock(gEngineLock);
    gEngineOwner = this;
}

LApplication::~LApplication()
{
    // The MIDI manager's pool stops here and may still ask for the engine.
    ZV::RCPtr<ZV::LMidiManager> midi = std::move(mMidiManager);
    midi = nullptr;
    ZV::RCPtr<LRootModuleEngine> engine;
    {
        const std::lock_guard lock(gEngineLock);
        engine = std::move(mEngine);
        gEngineOwner = nullptr;
    }
    engine = nullptr;
}

ZV::RCPtr<LRootModuleEngine> LApplication::GetRootModuleEngine()
{
    const std::lock_guard lock(gEngineLock);
    return gEngineOwner ? gEngineOwner->mEngine : nullptr;
}

ZV::CursorHandle LApplication::GetCursor(const ZV::String& name)
{
    using namespace ZV;
    // The constants themselves (and their copies) are recognised, not their texts.
    const char16_t* text = name.GetString();
    if (text == UI_CURSOR_DROP_MOVE.GetString())
        return LoadProgramCursor("#102");
    if (text == UI_CURSOR_DROP_COPY.GetString())
        return LoadProgramCursor("#103");
    for (const String* none : {&UI_CURSOR_SPLIT_V, &UI_CURSOR_SPLIT_H, &UI_CURSOR_ROTATE, &UI_CURSOR_MAG,
                               &UI_CURSOR_MAG_PLUS, &UI_CURSOR_MAG_MINUS})
    {
        if (text == none->GetString())
            return nullptr;
    }
    return LApplicationBase::GetCursor(name);
}

ZV::String LApplication::GetFolder(std::int32_t pathId)
{
    return LApplicationBase::GetFolder(pathId == 5 || pathId == 6 ? ZV::PathIdDocuments : pathId);
}

std::int32_t LApplication::GetIniFile(std::int32_t user)
{
    if (user != 0 && user != 1)
        return 0;
    std::int32_t& handle = user == 1 ? mUserSettings : mAppSettings;
    if (handle != 0)
        return handle;
    const ZV::String folder = GetFolder(user == 1 ? ZV::PathIdLocalAppData : ZV::PathIdCommonAppData);
    // Without the folder there is no file to open: never one at the file system's root.
    if (folder.IsEmpty())
        return 0;
    GetIniFileManager()->OpenIniFile(JoinPath(folder, user == 1 ? u"UserSettings.ini" : u"AppSettings.ini"),
                                     GetSettingsVersion(), GetProductName(), handle);
    return handle;
}

ZVRESULT LApplication::RunApplicationStartup()
{
    if (const ZVRESULT result = LApplicationBase::RunApplicationStartup(); result < 0)
        return result;
    // Without a factory (and so without string tables or skin) there is nothing to load or register.
    const ZV::RCPtr<ZV::LControlFactory>& factory = GetControlFactory();
    ZVRESULT result = 0;
    if (factory)
    {
        result = GetGlobalHotKeyManager()->GetBindings().LoadFromStringTable(
            GetApplicationStringTable().Get(), u"GHK_WIN");
        if (result < 0)
            return result;
        ZV::RegisterFrameworkControlTypes(*factory, ZV::GetViewControlTypes());
        ZV::RegisterEditorControlTypes(*factory, GetScreenControlTypes());
    }
    mMidiManager = ZV::LMidiManager::Create();
    ZV::RCPtr<LRootModuleEngine> engine(new LRootModuleEngine());
    {
        const std::lock_guard lock(gEngineLock);
        mEngine = engine;
    }
    // A failed engine marks itself offline; start-up goes on.
    engine->Initialize(0);
    return result;
}

ZV::RCPtr<ZV::LMidiManager> LApplication::GetApplicationMidiManager()
{
    const std::lock_guard lock(gEngineLock);
    return gEngineOwner ? gEngineOwner->mMidiManager : nullptr;
}

ZV::RCPtr<ZV::LMidiManager> LApplication::GetMidiManager() const
{
    return mMidiManager;
}
