#include "Engine/KestraneCommon/Application.h"

#include "Engine/KestraneCommon/MidiManager.h"
#include "Tests/UI/EditorStartUpFixture.h"
#include "Platform/ScopedVariable.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>

namespace
{

namespace fs = std::filesystem;
using namespace ZV;
using ZVTest::EditorApplication;
using ZVTest::EditorStartUp;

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

// Every class of every skin set with its descendants.
void CollectClasses(const LControlDescriptor& descriptor, std::set<std::string>& classes)
{
    const auto& children = descriptor.GetSubControls();
    for (std::uint32_t i = 0; i < children.GetCount(); ++i)
    {
        classes.insert(children.GetDataConst()[i]->GetClass().ToNarrow().GetString());
        CollectClasses(*children.GetDataConst()[i], classes);
    }
}

TEST_F(EditorStartUp, RegistersEveryClassTheSkinUsesAndTheMainControlIsCreated)
{
    Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    std::set<std::string> classes;
    for (std::uint32_t i = 0; i < Factory->GetSkinSets().GetCount(); ++i)
        CollectClasses(*Factory->GetSkinSets().GetDataConst()[i], classes);
    EXPECT_GT(classes.size(), 15u);
    for (const std::string& type : classes)
    {
        EXPECT_TRUE(Factory->HasControlCreateFunction(ConvertFromUtf8(type.c_str()))) << type;
    }
    RCPtr<LControl> main;
    Application->CreateControl(main, u"mainControl");
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsCreated());
}

// The editor's plain panels and the drop lists' corner are the framework's panel and label
// under other names.
TEST_F(EditorStartUp, TheEditorsPanelAndLabelNamesMakeTheFrameworksPanelAndLabel)
{
    Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
    ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    const auto create = [this](const char16_t* type)
    {
        const auto descriptor = MakeRC<LControlDescriptor>(String(type), String(u"c"), nullptr);
        descriptor->SetLayoutDescriptor(LLayoutDescriptor::Create());
        RCPtr<LControl> control;
        Factory->CreateControl(control, descriptor, nullptr);
        return control;
    };
    for (const char16_t* panel : {u"Kestrane.TransposePanel", u"Kestrane.ProgramBankPanel"})
    {
        const RCPtr<LControl> control = create(panel);
        ASSERT_TRUE(control);
        EXPECT_EQ(typeid(*control), typeid(LPanel));
    }
    const RCPtr<LControl> corner = create(u"Kestrane.MainControl.DeviceView.ControllerBody");
    ASSERT_TRUE(corner);
    EXPECT_EQ(typeid(*corner), typeid(LLabel));
}

TEST_F(EditorStartUp, ASkinWithoutSkinSetsFailsStartUp)
{
    auto empty = MakeRC<LControlFactory>(String(u"Kestrane"));
    Application = MakeRC<LApplication>(empty, nullptr, u"editor");
    EXPECT_EQ(Application->RunApplicationStartup(), E_FAIL);
}

} // namespace
