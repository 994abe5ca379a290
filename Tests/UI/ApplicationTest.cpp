#include "Engine/KestraneCommon/Application.h"

#include "Engine/KestraneCommon/MidiManager.h"
#include "Platform/ScopedVariable.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"
#include "ZVFramework/Renderer/FontText.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The skin's classes that have no control yet: their sub-trees are left out of the window.
// Empty this list as they are registered; the test fails until a registered type leaves it.
const std::set<std::string> kTypesNotYetBuilt = {"Framework.ComboMenu", "Framework.MainMenu"};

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
    std::set<std::string> missing;
    for (const std::string& type : classes)
    {
        if (!Factory->HasControlCreateFunction(String(ConvertFromUtf8(type.c_str()))))
            missing.insert(type);
    }
    EXPECT_EQ(missing, kTypesNotYetBuilt);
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

// The editor's windows on its own skin, without operating-system windows: the root window's
// picture renderer lays text out with the real fonts, as on screen.
class EditorWindows : public EditorStartUp
{
protected:
    void SetUp() override
    {
        Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
        ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    }
    void TearDown() override
    {
        for (const RCPtr<LRootWindow>& window : mWindows)
        {
            window->AttachRootControl(nullptr);
            Application->RemoveRootWindow(window);
        }
    }

    // The skin's top-level control of that name in a window of its own.
    RCPtr<LControl> Open(const char16_t* name)
    {
        RCPtr<LRenderer> renderer;
        LRenderer::Create(renderer, Application->GetRendererType(), {0, 0, 760, 464}, nullptr);
        const RCPtr<LRootWindow> window = LRootWindow::Create(renderer, nullptr);
        mWindows.push_back(window);
        Application->AddRootWindow(window);
        EXPECT_EQ(window->SetRootControl(name), S_OK);
        Application->ProcessIdle(true);
        return window->GetRootControl();
    }

    // Every control below the top-level one that is shown, with its path.
    static std::vector<std::pair<std::string, RCPtr<LControl>>> ShownControls(const RCPtr<LControl>& top)
    {
        std::vector<std::pair<std::string, RCPtr<LControl>>> shown;
        const std::function<void(const RCPtr<LControl>&, const std::string&)> walk =
            [&](const RCPtr<LControl>& control, const std::string& path)
        {
            const auto& children = control->GetChildren();
            for (std::uint32_t i = 0; i < children.GetCount(); ++i)
            {
                const RCPtr<LControl>& child = children.GetAt(i, LControl::ChildControlList::StorageOrder);
                const std::string childPath = path + "/" + child->GetName().ToNarrow().GetString();
                if (!child->IsVisible(false))
                    continue;
                shown.emplace_back(childPath, child);
                walk(child, childPath);
            }
        };
        walk(top, top->GetName().ToNarrow().GetString());
        return shown;
    }

    std::vector<RCPtr<LRootWindow>> mWindows;
};

// The pointer reaches every control a user clicks: the centre of each hits the control
// itself or one of its children, never a sibling drawn over it or nothing.
TEST_F(EditorWindows, AHitTestFindsEveryClickableControlOfTheMainWindowAtItsCentre)
{
    const RCPtr<LControl> main = Open(u"mainControl");
    ASSERT_TRUE(main);
    const std::set<std::string> clickable = {"Framework.Button", "Framework.ComboBox", "Framework.ComboMenu",
                                             "Framework.TextBox", "Framework.ListBoxItem", "Framework.MenuItem"};
    std::size_t checked = 0;
    for (const auto& [path, control] : ShownControls(main))
    {
        const std::string cls = control->GetControlDescriptor()->GetClass().ToNarrow().GetString();
        if (!clickable.contains(cls) || !control->IsEnabled(true))
            continue;
        ++checked;
        const PointT<double> origin = control->GetWindowOrigin();
        const PointT<std::int32_t> centre{static_cast<std::int32_t>(origin.x + control->GetRect().width / 2),
                                          static_cast<std::int32_t>(origin.y + control->GetRect().height / 2)};
        RCPtr<LControl> hit;
        main->GetRootWindow()->FindControlAt(hit, centre, false);
        ASSERT_TRUE(hit) << path << " at " << centre.x << ", " << centre.y;
        bool inside = false;
        for (LControl* up = hit.Get(); up && !inside; up = up->GetParent().Get())
            inside = up == control.Get();
        EXPECT_TRUE(inside) << path << " at " << centre.x << ", " << centre.y << " hits "
                            << hit->GetName().ToNarrow().GetString();
    }
    // Seven combo boxes, three up-downs (text box and two steps each), the on/off
    // button and the eight program buttons.
    EXPECT_GE(checked, 7u + 3u * 3u + 1u + 8u);
}

// Laid out and readable: a window has the skin's fixed size, every control shown lies
// inside it, and every text fits the look that shows it, across and up and down.
struct WindowLayout
{
    const char* Name;
    const char16_t* Control;
    double Width;
    double Height;
    std::size_t Texts;
};

void PrintTo(const WindowLayout& layout, std::ostream* out)
{
    *out << layout.Name;
}

class EditorWindowLayout : public EditorWindows, public testing::WithParamInterface<WindowLayout>
{
};

TEST_P(EditorWindowLayout, EveryShownControlLiesInsideTheWindowAndItsTextFits)
{
    const RCPtr<LControl> top = Open(GetParam().Control);
    ASSERT_TRUE(top);
    const RectT<double>& window = top->GetRect();
    EXPECT_EQ(window.width, GetParam().Width);
    EXPECT_EQ(window.height, GetParam().Height);
    std::size_t texts = 0;
    for (const auto& [path, control] : ShownControls(top))
    {
        const PointT<double> origin = control->GetWindowOrigin();
        const RectT<double>& rect = control->GetRect();
        EXPECT_GE(origin.x, window.x) << path;
        EXPECT_GE(origin.y, window.y) << path;
        EXPECT_LE(origin.x + rect.width, window.x + window.width) << path;
        EXPECT_LE(origin.y + rect.height, window.y + window.height) << path;
        if (control->GetText().IsEmpty())
            continue;
        ++texts;
        EXPECT_FALSE(control->IsTextClipped()) << path << " \"" << control->GetText().ToNarrow().GetString() << "\"";
        const RCPtr<LLook>& look = control->GetLook(-1);
        ASSERT_TRUE(look && look->GetText() && look->GetDescriptor()->HasTextProperties()) << path;
        const LLookDescriptor::TextProperties& edges = look->GetDescriptor()->GetTextProperties();
        // The line sits in the text area by its vertical alignment and must not be cut by the control's edges.
        const double textTop = edges.TopRel * rect.height + edges.TopAbs;
        const double area = edges.BottomRel * rect.height + edges.BottomAbs - textTop;
        const double line = look->GetText()->GetLineRect(0).height;
        const double lineTop = textTop + (area - line) * edges.VAlign;
        EXPECT_GE(lineTop, 0.0) << path;
        EXPECT_LE(lineTop + line, rect.height) << path;
    }
    EXPECT_GE(texts, GetParam().Texts);
}

// The main window's section and program labels, combo boxes, up-downs and switch; the
// About box's product and copyright lines.
INSTANTIATE_TEST_SUITE_P(Editor, EditorWindowLayout,
                         testing::Values(WindowLayout{"MainWindow", u"mainControl", 760, 464, 20},
                                         WindowLayout{"AboutBox", u"dialogAbout", 380, 140, 2}),
                         [](const testing::TestParamInfo<WindowLayout>& info) { return std::string(info.param.Name); });

} // namespace
