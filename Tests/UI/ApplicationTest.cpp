#include "Engine/KestraneCommon/Application.h"

#include "Engine/KestraneCommon/MidiManager.h"
#include "Platform/ScopedVariable.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace
{

namespace fs = std::filesystem;
using namespace ZV;

class EditorApplication : public testing::Test
{
protected:
    EditorApplication()
        : mFolder(fs::temp_directory_path() / ("zv_editor_application_" + std::to_string(getpid()))),
          mConfig("XDG_CONFIG_HOME", (mFolder / "config").c_str()),
          mData("XDG_DATA_HOME", (mFolder / "data").c_str())
    {
    }
    ~EditorApplication() override
    {
        Application = nullptr;
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
    ScopedVariable mConfig;
    ScopedVariable mData;
    Testing::CHeadlessShell Shell;
    RCPtr<LApplication> Application = MakeRC<LApplication>(nullptr, nullptr, u"editor");
};

TEST_F(EditorApplication, SettingsFilesOpenOnFirstUseInTheirFolders)
{
    const std::int32_t user = Application->GetIniFile(1);
    EXPECT_NE(user, 0);
    EXPECT_EQ(Application->GetIniFile(1), user);
    const std::int32_t shared = Application->GetIniFile(0);
    EXPECT_NE(shared, 0);
    EXPECT_NE(shared, user);
    EXPECT_EQ(Application->GetIniFile(2), 0);
    EXPECT_EQ(Application->GetIniFileManager()->SetIniValueInt(user, u"CurrentSkinIndex", 0), S_OK);
    EXPECT_TRUE(fs::exists(mFolder / "config" / "Havrel" / "Veltra Editor" / "UserSettings.ini"));
}

TEST_F(EditorApplication, WithoutItsFolderNoSettingsFileIsOpened)
{
    fs::remove_all(mFolder);
    const fs::path rootFile = "/UserSettings.ini";
    const bool existedBefore = fs::exists(rootFile);
    ScopedVariable unusable("XDG_CONFIG_HOME", "/dev/null/config");
    ScopedVariable noHome("HOME", "/dev/null/home");
    EXPECT_EQ(Application->GetIniFile(1), 0);
    EXPECT_EQ(Application->GetIniFile(1), 0);
    EXPECT_EQ(fs::exists(rootFile), existedBefore);
}

TEST_F(EditorApplication, TheProgramsCursorsAreRecognisedByTheConstantsThemselves)
{
    EXPECT_EQ(Application->GetCursor(UI_CURSOR_DROP_MOVE), reinterpret_cast<CursorHandle>(100));
    const String copy = UI_CURSOR_DROP_COPY;
    EXPECT_EQ(Application->GetCursor(copy), reinterpret_cast<CursorHandle>(101));
    EXPECT_EQ(Shell.Desktop.Pictures.size(), 2u);
    for (const String* none : {&UI_CURSOR_MAG, &UI_CURSOR_MAG_PLUS, &UI_CURSOR_MAG_MINUS, &UI_CURSOR_ROTATE,
                               &UI_CURSOR_SPLIT_H, &UI_CURSOR_SPLIT_V})
        EXPECT_EQ(Application->GetCursor(*none), nullptr);
    // A text equal to a constant is not the constant: the desktop's arrow.
    EXPECT_EQ(Application->GetCursor(String(u"UI_CURSOR_DROP_MOVE")), reinterpret_cast<CursorHandle>(1));
}

TEST_F(EditorApplication, FoldersFiveAndSixAreTheDocuments)
{
    const String documents = Application->GetFolder(PathIdDocuments);
    EXPECT_TRUE(Application->GetFolder(5) == documents);
    EXPECT_TRUE(Application->GetFolder(6) == documents);
    EXPECT_THROW(Application->GetFolder(7), std::out_of_range);
}

TEST_F(EditorApplication, TheEngineIsReachableFromStartUpUntilTheApplicationIsGone)
{
    Platform::CVirtualMidiBackend backend;
    Platform::CMidiLayer layer(backend);
    const Platform::CMidiLayerScope midi(layer);
    EXPECT_FALSE(LApplication::GetRootModuleEngine());
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    EXPECT_TRUE(Application->GetMidiManager());
    const RCPtr<LRootModuleEngine> engine = LApplication::GetRootModuleEngine();
    EXPECT_TRUE(engine);
    Application->RunApplicationShutdown();
    Application = nullptr;
    EXPECT_FALSE(LApplication::GetRootModuleEngine());
    EXPECT_EQ(GetApplication(), nullptr);
}

TEST_F(EditorApplication, TheLastReleaseDropsTheNotificationCentresAndTheGlobalApplication)
{
    const RCPtr<LNotificationCenter> before = GetApplicationNotificationCenter();
    Application->RunApplicationShutdown();
    Application = nullptr;
    EXPECT_NE(GetApplicationNotificationCenter(), before);
    EXPECT_EQ(GetApplication(), nullptr);
}

TEST_F(EditorApplication, AnotherThreadAskingForTheEngineSeesItOrNothingWhileTheApplicationGoes)
{
    Platform::CVirtualMidiBackend backend;
    Platform::CMidiLayer layer(backend);
    const Platform::CMidiLayerScope midi(layer);
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    auto asker = std::async(std::launch::async,
                            [&]
                            {
                                while (!stop)
                                    seen += LApplication::GetRootModuleEngine() ? 1 : 0;
                            });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (seen == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_GT(seen, 0);
    Application->RunApplicationShutdown();
    Application = nullptr;
    stop = true;
    ASSERT_EQ(asker.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(LApplication::GetRootModuleEngine());
}

TEST_F(EditorApplication, StartUpSelectsTheStoredSkinSetWithinTheSkinSetsAndStoresIt)
{
    Platform::CVirtualMidiBackend backend;
    Platform::CMidiLayer layer(backend);
    const Platform::CMidiLayerScope midi(layer);
    Application = nullptr;
    struct Case
    {
        std::optional<std::int32_t> stored;
        std::int32_t selected;
    };
    // The fixture's skin document has two skin sets.
    for (const Case& c : {Case{std::nullopt, 0}, Case{1, 1}, Case{99, 1}, Case{-3, 0}})
    {
        fs::remove_all(mFolder);
        auto factory = MakeRC<LControlFactory>(String(u"Kestrane"));
        ASSERT_EQ(factory->LoadApplicationResources(String(ZV_SKIN_FIXTURES), 0x0409), S_OK);
        auto application = MakeRC<LApplication>(factory, nullptr, u"editor");
        const std::int32_t settings = application->GetIniFile(1);
        ASSERT_NE(settings, 0);
        if (c.stored)
            application->GetIniFileManager()->SetIniValueInt(settings, u"CurrentSkinIndex", *c.stored);
        EXPECT_EQ(application->RunApplicationStartup(), S_OK);
        EXPECT_EQ(factory->GetCurrentSkinIndex(), c.selected);
        EXPECT_EQ(application->GetCurrentSkinIndex(), c.selected);
        application->RunApplicationShutdown();
    }
}

class EditorStartUp : public EditorApplication
{
protected:
    EditorStartUp()
    {
        Application = nullptr;
        EXPECT_EQ(Factory->LoadApplicationResources(String(u"::"), 0x0409), S_OK);
    }
    ~EditorStartUp() override
    {
        if (Application)
            Application->RunApplicationShutdown();
    }

    std::string Bound(const char16_t* keyText) const
    {
        const HotKeyBindings& bindings = Application->GetGlobalHotKeyManager()->GetBindings();
        return bindings.FindNotification(KeyCode(String(keyText))).ToNarrow().GetString();
    }

    Platform::CVirtualMidiBackend Backend;
    Platform::CMidiLayer Layer{Backend};
    Platform::CMidiLayerScope Midi{Layer};
    RCPtr<LControlFactory> Factory = MakeRC<LControlFactory>(String(u"Kestrane"));
};

TEST_F(EditorStartUp, TheEmbeddedTablesGiveSevenHotKeysWithAltF4AsTheExitRequest)
{
    Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    const std::pair<const char16_t*, const char*> expected[] = {
        {u"VKEY_DELETE", "NID_EDIT_DELETE_REQ"},
        {u"Alt+VKEY_F4", "NID_APP_EXIT_REQ"},
        {u"Ctrl+VKEY_C", "NID_EDIT_COPY_REQ"},
        {u"Ctrl+VKEY_X", "NID_EDIT_CUT_REQ"},
        {u"Ctrl+VKEY_V", "NID_EDIT_PASTE_REQ"},
        {u"Ctrl+VKEY_O", "NID_MENU_FILE_LOAD_PRESET_FROM_FILE"},
        {u"Ctrl+VKEY_S", "NID_MENU_FILE_SAVE_PRESET_TO_FILE"},
    };
    for (const auto& [key, name] : expected)
        EXPECT_EQ(Bound(key), name) << name;
    // "GHK_MAC" entries are never loaded.
    EXPECT_EQ(Bound(u"COMMAND+VKEY_C"), "");
}

TEST_F(EditorStartUp, AGhkEntryForAltF4KeepsItsBindingOverTheDefault)
{
    Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
    Application->GetApplicationStringTable()->SetString(u"GHK.NID_CLOSE_ALL_REQ", u"Alt+VKEY_F4");
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    EXPECT_EQ(Bound(u"Alt+VKEY_F4"), "NID_CLOSE_ALL_REQ");
    EXPECT_FALSE(Application->GetGlobalHotKeyManager()->GetBindings().Contains(u"NID_APP_EXIT_REQ"));
}

TEST_F(EditorStartUp, EveryEditorTypeTheSkinUsesCanBeCreatedUntilTheScreensExist)
{
    Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    for (const char16_t* type : {u"Kestrane.MainControl", u"Kestrane.MainControl.DeviceView",
                                 u"Kestrane.MainControl.DeviceView.ControllerBody", u"Framework.Label"})
        EXPECT_TRUE(Factory->HasControlCreateFunction(type)) << String(type).ToNarrow().GetString();
    RCPtr<LControl> main;
    Application->CreateControl(main, u"mainControl");
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsCreated());
}

TEST_F(EditorStartUp, ASkinWithoutSkinSetsFailsStartUp)
{
    auto empty = MakeRC<LControlFactory>(String(u"Kestrane"));
    Application = MakeRC<LApplication>(empty, nullptr, u"editor");
    EXPECT_EQ(Application->RunApplicationStartup(), E_FAIL);
}

} // namespace
