#pragma once
// The editor's application: its names, its settings files, its cursors, its MIDI
// manager and its parameter engine, made by start-up and released in that order
// (the MIDI manager first, as its pool may still ask for the engine).
//
// The class is defined in UI/Application.cpp, the program's own library: tests
// of the engine and the MIDI manager define GetRootModuleEngine with an engine
// of their own instead (Tests/Support/ApplicationStub). User-interface thread,
// except GetRootModuleEngine.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"
#include "ZVFramework/Application/ApplicationBase.h"

namespace ZV
{
class LMidiManager;
}

class LApplication final : public ZV::LApplicationBase
{
public:
    LApplication(const ZV::RCPtr<ZV::LControlFactory>& factory,
                 const ZV::RCPtr<ZV::LStringTable>& frameworkStrings, const ZV::String& commandLine);

    // A new reference to the engine of the one application; null before start-up
    // has made it and from the moment the application releases it. Any thread:
    // the MIDI manager calls it on its port object's pool worker too.
    static ZV::RCPtr<LRootModuleEngine> GetRootModuleEngine();

    // The MIDI manager of the one application; null outside start-up to shutdown. User-interface
    // thread. Tests define it with a manager of their own (Tests/Support/ApplicationStub).
    static ZV::RCPtr<ZV::LMidiManager> GetApplicationMidiManager();

    ZV::String GetSettingsVersion() override { return u"1_0_0"; }
    ZV::String GetMainControlName() override { return u"mainControl"; }
    // The program's own drop cursors, no cursor for the split, rotate and
    // magnifier names, else the desktop's.
    ZV::CursorHandle GetCursor(const ZV::String& name) override;
    // Folders 5 and 6 are the documents folder.
    ZV::String GetFolder(std::int32_t pathId) override;
    // "UserSettings.ini" in folder 3 (user 1) or "AppSettings.ini" in folder 2
    // (user 0), opened on first use; 0 while no file is open, when the folder is
    // unknown, and for other values of user.
    std::int32_t GetIniFile(std::int32_t user) override;
    std::int32_t GetRendererType() override { return 1; }
    // The framework's start-up, the "GHK_WIN" hot keys, the editor's control types,
    // the MIDI manager and the engine.
    ZVRESULT RunApplicationStartup() override;
    bool CanExit() override { return true; }
    ZV::RCPtr<ZV::LMidiManager> GetMidiManager() const;

private:
    ~LApplication() override;

    ZV::RCPtr<LRootModuleEngine> mEngine;
    std::int32_t mAppSettings = 0;
    std::int32_t mUserSettings = 0;
    ZV::RCPtr<ZV::LMidiManager> mMidiManager;
};
