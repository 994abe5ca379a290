// The whole editor, run in this process as the program runs it (its set-up, the editor's application
// class and start-up, the embedded skin, the GTK loop on the test display) with VELTRA_MIDI=simulated,
// so the program-bank buttons and hot keys reach the simulated keyboard. A script of steps runs on the
// program's own loop, each step once the state it waits for is there; input enters through the main
// window's event sink as the toolkit delivers it. Message boxes are recorded and the file dialogs are
// answered by a fake chooser; the settings live in a folder of the test's own.
#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Platform/ScopedVariable.h"
#include "Support/TestHelpers.h"
#include "Tests/Support/FakeFileChooser.h"
#include "Tests/Support/NoAccessibilityBridge.h"
#include "Tests/Support/ProgramDriver.h"
#include "Tests/Support/RealInput.h"
#include "Tests/Support/WindowManagerProcess.h"
#include "UI/KestraneCommon/ArpeggiatorEditPanel.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/Dialog.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Controls/TextBox.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <tuple>

namespace
{

using namespace ZV;
using Program = Platform::CSimulatedKeyboard::Program;
using Strings = std::vector<std::string>;
using Driver = Testing::CProgramDriver;
namespace fs = std::filesystem;

using ZVTest::Narrow;

const std::string kGetOk = "Retrieve Successful|The program has been successfully retreived.|0";
const std::string kSendOk = "Send Sucess|Program has been sent sucessfully to the device.|0";
// Channel 6, octave -2, transpose +4; the arpeggiator on, mode 3, time division 5, clock 1, latch on,
// three taps, tempo 150 (1, 0x16) and octave range 2.
constexpr Program kProgramTwo = {0x05, 0x02, 0x10, 0x01, 0x03, 0x05, 0x01, 0x01, 0x03, 0x01, 0x16, 0x02};
// Channel 12, octave +3, transpose -5, the arpeggiator off with tempo 90.
constexpr Program kProgramThree = {0x0B, 0x07, 0x07, 0x00, 0x01, 0x02, 0x00, 0x00, 0x04, 0x00, 0x5A, 0x01};

// The program with settings, instance lock and documents in a folder of the test's own; the driver's
// helpers (Started, Click, PressCtrl, Find...) act on it while it runs.
class EditorProgram : public testing::Test, protected Driver
{
protected:
    EditorProgram() { fs::create_directories(mFolder); }
    ~EditorProgram() override { fs::remove_all(mFolder); }

    int RunProgram(std::vector<Driver::SStep> steps)
    {
        std::string stuck;
        const int exitCode = Driver::Run(mProgram, std::move(steps), std::chrono::seconds(60), stuck);
        EXPECT_EQ(stuck, "") << "this step never became ready; boxes: " << ::testing::PrintToString(mBoxes.Boxes)
                             << " shown: " << ::testing::PrintToString(mLastShown);
        return exitCode;
    }
    Platform::CSimulatedKeyboard& Keyboard() { return *mProgram.GetMidi().GetSimulatedKeyboard(); }
    // The boxes shown since the last call.
    Strings TakeBoxes() { return std::exchange(mBoxes.Boxes, {}); }

    RCPtr<LComboBox> Channel() { return Find<LComboBox>("viewDevice/midiChannel/midiChannelComboBox"); }
    RCPtr<LNumericUpDown> Shift(const std::string& panel)
    {
        return Find<LNumericUpDown>("viewDevice/transposePanel/" + panel + "/" + panel + "NumericUpDown");
    }

    // The program the panels show, in the keyboard's byte layout.
    Program Shown()
    {
        const RCPtr<LComboBox> channel = Channel();
        const RCPtr<LNumericUpDown> octave = Shift("octave");
        const RCPtr<LNumericUpDown> transpose = Shift("transpose");
        const RCPtr<LArpeggiatorEditPanel> arpeggiator = Find<LArpeggiatorEditPanel>("viewDevice/arpeggiator");
        Program shown{};
        if (!channel || !octave || !transpose || !arpeggiator)
            return shown;
        shown[0] = static_cast<std::uint8_t>(channel->GetSelectedIndex());
        shown[1] = static_cast<std::uint8_t>(octave->NormalizedToValue(octave->GetValue()) + 4);
        shown[2] = static_cast<std::uint8_t>(transpose->NormalizedToValue(transpose->GetValue()) + 12);
        const LArpeggiatorEditPanel::Block block = arpeggiator->PackBlock();
        std::copy(block.begin(), block.end(), shown.begin() + 3);
        mLastShown = shown;
        return shown;
    }

    void SaveThenOpen(const std::function<void(char)>& pressCtrl, const std::function<bool()>& ready);

    std::string UserSettings() const
    {
        std::ifstream file(mFolder / "config" / "Havrel" / "Veltra Editor" / "UserSettings.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    const fs::path mFolder = fs::temp_directory_path() / ("zv_editor_end_to_end_" + std::to_string(getpid()));
    ScopedVariable mConfig{"XDG_CONFIG_HOME", (mFolder / "config").c_str()};
    ScopedVariable mData{"XDG_DATA_HOME", (mFolder / "data").c_str()};
    ScopedVariable mRuntime{"XDG_RUNTIME_DIR", mFolder.c_str()};
    ScopedVariable mMidi{"VELTRA_MIDI", "simulated"};
    Testing::CNoAccessibilityBridge mNoBridge;
    Program mLastShown{};
    Testing::CRecordingMessageBoxes mBoxes;
    Testing::CFakeFileChooser mChooser;
    CEditorProgram mProgram{{&mBoxes, &mChooser}};
};

std::size_t FileSize(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

TEST_F(EditorProgram, GetProgramTwoFromItsButtonFillsThePanelsBeforeTheBoxShows)
{
    Keyboard().SetProgram(2, kProgramTwo);
    Program besideTheBox{};
    mBoxes.WhileShown = [&] { besideTheBox = Shown(); };
    const int exitCode = RunProgram({
        {"started", [&] { return Started(); }, [&] { Click("viewDevice/programBankPanel/getProgram2"); }},
        {"panels filled", [&] { return Shown() == kProgramTwo; },
         [&]
         {
             EXPECT_EQ(TakeBoxes(), Strings{kGetOk});
             EXPECT_EQ(besideTheBox, kProgramTwo);
             // The channel's item text from the string tables the start-up loaded once.
             EXPECT_EQ(Narrow(Channel()->GetText()), "Channel 6");
             CloseMainWindow();
         }},
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Keyboard().GetReceived().size(), 1u);
}

TEST_F(EditorProgram, AnEditThenSendProgramOnePutsTheExactBytesOnTheWire)
{
    Program edited = Platform::CSimulatedKeyboard::kDefaultProgram;
    edited[1] = 0x05;
    const int exitCode = RunProgram({
        {"started", [&] { return Started(); },
         [&] { Click("viewDevice/transposePanel/octave/octaveNumericUpDown/buttonUp"); }},
        {"octave raised", [&] { return Shown() == edited && Started(); },
         [&] { Click("viewDevice/programBankPanel/sendProgram1"); }},
        {"sent", [&] { return !Keyboard().GetReceived().empty(); },
         [&]
         {
             const std::vector<std::uint8_t> expected = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D,
                                                         0x01, 0x00, 0x05, 0x0C, 0x00, 0x00, 0x00,
                                                         0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
             EXPECT_EQ(Keyboard().GetReceived(), std::vector<std::vector<std::uint8_t>>{expected});
             EXPECT_EQ(Keyboard().GetProgram(1), edited);
             EXPECT_EQ(TakeBoxes(), Strings{kSendOk});
             CloseMainWindow();
         }},
    });
    EXPECT_EQ(exitCode, 0);
}

// Program three, got from the keyboard, saved with Ctrl+S into a new file; program one got, the file
// opened with Ctrl+O and sent as program four. The keys are pressed by the function given, the program
// ready for them once it has started and `ready` holds.
void EditorProgram::SaveThenOpen(const std::function<void(char)>& pressCtrl,
                                 const std::function<bool()>& ready)
{
    Keyboard().SetProgram(3, kProgramThree);
    const fs::path files = mFolder / "programs";
    fs::create_directories(files);
    const int exitCode = RunProgram({
        {"started", [&] { return Started() && ready(); },
         [&] { Click("viewDevice/programBankPanel/getProgram3"); }},
        {"program three shown", [&] { return Shown() == kProgramThree; },
         [&]
         {
             mChooser.Answers.push_back({(files / "three").string()});
             pressCtrl('S');
         }},
        {"saved", [&] { return FileSize(files / "three.veltra") == 120 && Started(); },
         [&] { Click("viewDevice/programBankPanel/getProgram1"); }},
        {"program one shown", [&] { return Shown() == Platform::CSimulatedKeyboard::kStartPrograms[0]; },
         [&]
         {
             mChooser.Answers.push_back({(files / "three.veltra").string()});
             pressCtrl('O');
         }},
        {"file opened", [&] { return Shown() == kProgramThree && Started(); },
         [&] { Click("viewDevice/programBankPanel/sendProgram4"); }},
        {"sent", [&] { return Keyboard().GetReceived().size() == 3; },
         [&]
         {
             EXPECT_EQ(Keyboard().GetProgram(4), kProgramThree);
             ASSERT_EQ(mChooser.Requests.size(), 2u);
             EXPECT_EQ(mChooser.Requests[0].Title, "Select Save Location");
             EXPECT_EQ(mChooser.Requests[1].Title, "Select Program File");
             EXPECT_EQ(TakeBoxes(), (Strings{kGetOk, kGetOk, kSendOk}));
             CloseMainWindow();
         }},
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(UserSettings().find("PresetLastFolderPath=" + files.string() + "\n"), std::string::npos)
        << UserSettings();
}

TEST_F(EditorProgram, SaveThenOpenRoundTripsAProgramAndKeepsTheFolder)
{
    SaveThenOpen(PressCtrl, [] { return true; });
}

// A save past the process's file size limit fails as on a full disk: the editor says the program could not
// be saved, leaves nothing behind and goes on (SIGXFSZ would end it, and this test process with it); with
// the limit raised again the same save is done.
TEST_F(EditorProgram, ASavePastTheFileSizeLimitSaysItCouldNotBeSavedAndTheEditorGoesOn)
{
    const fs::path file = mFolder / "Limited.veltra";
    rlimit previous = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto save = [&]
    {
        mChooser.Answers.push_back({file.string()});
        PressCtrl('S');
    };
    const int exitCode = RunProgram({
        {"started", [&] { return Started(); },
         [&]
         {
             rlimit lowered = previous;
             lowered.rlim_cur = 64;
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
             save();
         }},
        {"refused", [&] { return !mBoxes.Boxes.empty() && Started(); },
         [&]
         {
             setrlimit(RLIMIT_FSIZE, &previous);
             EXPECT_EQ(TakeBoxes(), Strings{"Program File Save|The program file could not be saved.|16"});
             EXPECT_FALSE(fs::exists(file));
             save();
         }},
        {"saved", [&] { return FileSize(file) == 120 && Started(); }, [&] { CloseMainWindow(); }},
    });
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(std::count_if(fs::directory_iterator(mFolder), fs::directory_iterator(),
                            [](const fs::directory_entry& entry)
                            { return entry.path().filename().string().starts_with(".zv-save-"); }),
              0);
}

// Polled until the window manager has started, so that it frames every window the program maps; false
// when it has not within the watchdog time.
bool ManagerStarted(const ZVTest::WindowManagerProcess& manager)
{
    return ZVTest::WaitFor([&] { return manager.IsRunning(); });
}

// Layouts whose S and O keys type no Latin letter, and those keys' symbols in the first group.
struct NonLatinLayout
{
    const char* Name;
    const char* Layouts;
    guint S;
    guint O;
};

void PrintTo(const NonLatinLayout& layout, std::ostream* out)
{
    *out << layout.Layouts;
}

// The editor on a display whose keyboard has other layouts, without or under a window manager. The US
// layout comes back after it.
class EditorProgramOnAKeyboard : public EditorProgram
{
protected:
    void UseKeyboard(const std::string& layoutsAndOptions, bool underAWindowManager)
    {
        if (underAWindowManager)
        {
            mManager.emplace();
            ASSERT_TRUE(ManagerStarted(*mManager));
        }
        // The program's loop reads the new keymap: the steps wait for it.
        ASSERT_EQ(ZVTest::RunCommand(ZVTest::SetKeyboardLayoutCommand(layoutsAndOptions)), 0);
    }
    void TearDown() override { EXPECT_EQ(ZVTest::RunCommand(ZVTest::SetKeyboardLayoutCommand("us")), 0); }

    std::optional<ZVTest::WindowManagerProcess> mManager;
};

class EditorProgramOnALayout : public EditorProgramOnAKeyboard,
                               public testing::WithParamInterface<std::tuple<NonLatinLayout, bool>>
{
protected:
    void SetUp() override { UseKeyboard(Layout().Layouts, std::get<1>(GetParam())); }

    const NonLatinLayout& Layout() const { return std::get<0>(GetParam()); }
    bool LayoutShown() const { return ZVTest::KeymapShows({{39, 0, Layout().S}}); }
};

// Real Ctrl+S and Ctrl+O through the X server save and open on a Russian or Greek layout as on the US
// one: the hot keys are named by the key's Latin letter.
TEST_P(EditorProgramOnALayout, RealCtrlSAndCtrlOSaveAndOpenAProgram)
{
    SaveThenOpen(
        [&](char letter)
        {
            const guint symbol = letter == 'S' ? Layout().S : Layout().O;
            EXPECT_EQ(ZVTest::RunCommand(std::string("xdotool key ctrl+") + gdk_keyval_name(symbol)), 0);
        },
        [&] { return LayoutShown(); });
}

INSTANTIATE_TEST_SUITE_P(
    EditorProgram, EditorProgramOnALayout,
    testing::Combine(
        testing::Values(NonLatinLayout{"Russian", "ru,us", GDK_KEY_Cyrillic_yeru, GDK_KEY_Cyrillic_shcha},
                        NonLatinLayout{"Greek", "gr,us", GDK_KEY_Greek_sigma, GDK_KEY_Greek_omicron}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<NonLatinLayout, bool>>& info)
    {
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) ? "UnderAWindowManager" : "WithoutAWindowManager");
    });

TEST_F(EditorProgram, AboutOpensWithTheVersionTextsAndCloses)
{
    const int exitCode = RunProgram({
        {"started", [&] { return Started(); }, [&] { PostCommand(u"NID_MENU_HELP_ABOUT_REQ"); }},
        {"about shown", [&] { return Window(1) && Window(1)->GetNative().IsVisible(); },
         [&]
         {
             const RCPtr<LControl> about = RootControl(1);
             ASSERT_TRUE(about);
             EXPECT_EQ(Narrow(about->FindChild(u"labelProduct")->GetText()), "1.0.0.0");
             EXPECT_EQ(Narrow(about->FindChild(u"labelCopyright")->GetText()),
                       "Copyright \u00A9 2024 Havrel. All rights reserved.");
             Window(1)->OnCloseRequest();
         }},
        {"about closed", [&] { return !Window(1); }, [&] { CloseMainWindow(); }},
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(EditorProgram, ClosingTheWindowEndsTheProgramWithZero)
{
    EXPECT_EQ(RunProgram({{"started", [&] { return Started(); }, [&] { CloseMainWindow(); }}}), 0);
}

// A loop that never comes back (a child process that never answers the toolkit, a step that waits for
// ever) can neither close the window nor end the program: the test process ends with the step named,
// rather than hanging silently until the test runner's time-out.
TEST(EditorProgramDeathTest, AStepThatBlocksTheLoopEndsTheTestProcessNamingTheStep)
{
    // The child runs the test afresh, as this process may have threads. It cannot remove its settings
    // folder: the folder is named after this process, its parent, which does.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto folder = [](pid_t test)
    { return fs::temp_directory_path() / ("zv_editor_blocked_loop_" + std::to_string(test)); };
    EXPECT_EXIT(
        {
            const fs::path own = folder(getppid());
            fs::create_directories(own);
            const ScopedVariable config("XDG_CONFIG_HOME", own.c_str());
            const ScopedVariable data("XDG_DATA_HOME", own.c_str());
            const ScopedVariable runtime("XDG_RUNTIME_DIR", own.c_str());
            const ScopedVariable midi("VELTRA_MIDI", "simulated");
            const Testing::CNoAccessibilityBridge noBridge;
            Testing::CRecordingMessageBoxes boxes;
            CEditorProgram program({&boxes, nullptr});
            std::string stuck;
            Driver::Run(program,
                        {{"blocking the loop", [] { return true; },
                          []
                          {
                              for (;;)
                                  std::this_thread::sleep_for(std::chrono::hours(1));
                          }}},
                        std::chrono::seconds(1), stuck, std::chrono::seconds(1));
        },
        testing::ExitedWithCode(EXIT_FAILURE), "step \"blocking the loop\" was not done in time");
    fs::remove_all(folder(getpid()));
}

// One input of a person and the state that shows it has arrived.
struct SInput
{
    std::string Name;
    std::function<void()> Act;
    std::function<bool()> Arrived;
};

// The steps that give the inputs one after the other, each once the one before it has arrived, and
// then close the program.
std::vector<Driver::SStep> OneAfterTheOther(const std::vector<SInput>& inputs)
{
    std::vector<Driver::SStep> steps;
    std::function<bool()> ready = [] { return Driver::Started(); };
    std::string name = "started";
    for (const SInput& input : inputs)
    {
        steps.push_back({name, ready, input.Act});
        ready = input.Arrived;
        name = input.Name;
    }
    steps.push_back({name, ready, [] { Driver::CloseMainWindow(); }});
    return steps;
}

RCPtr<LComboMenu> Title(const char* name)
{
    return Driver::Find<LComboMenu>(std::string("mainMenu/") + name);
}

RCPtr<LPopupMenu> MenuOf(const char* title)
{
    const RCPtr<LComboMenu> menu = Title(title);
    return menu ? menu->GetPopupMenu() : nullptr;
}

RCPtr<LControl> Focused()
{
    return Driver::Window(0)->GetRootWindow()->GetFocusControl();
}

// The real pointer onto the middle of a control.
void PointAt(const RCPtr<LControl>& control)
{
    ASSERT_TRUE(control);
    const RectT<double>& rect = control->GetRect();
    ASSERT_TRUE(Testing::MovePointerOnto(
        *Driver::Window(0), *control,
        {static_cast<std::int32_t>(rect.width / 2), static_cast<std::int32_t>(rect.height / 2)}));
}

RCPtr<LControl> RowOf(const RCPtr<LPopupMenu>& menu, std::int32_t item)
{
    return menu ? RCPtr<LControl>(menu->GetRowControl(menu->GetRowIndexOfItem(item))) : nullptr;
}

// The item is highlighted and the submenu open is the item's, or none for an item without one.
bool RestsOn(const RCPtr<LPopupMenu>& menu, std::int32_t item, bool hasSubmenu)
{
    if (!menu || menu->GetCaret() != item || !menu->IsItemSelected(item))
        return false;
    const RCPtr<LPopupMenu>& submenu = menu->GetOpenSubmenu();
    if (!hasSubmenu)
        return !submenu;
    return submenu && submenu->IsVisible(true) &&
           submenu->GetMenuDescriptor().Get() ==
               menu->GetMenuDescriptor()->GetItems().GetAtConst(static_cast<std::uint32_t>(item))->Get();
}

// With the real pointer and keys: a click on "File" opens it, the pointer rests on every item (each
// item with sub-items opens its submenu, whose rows the pointer crosses as well, the parent keeping
// its item highlighted), Escape closes the chain and gives the focus back to the text box that had it;
// then, with "File" open again, moving onto "Help" switches to it, and Escape closes it.
TEST_F(EditorProgram, EveryMenuOfTheMenuBarFollowsThePointerAndClosesOnEscape)
{
    const std::string box = "viewDevice/transposePanel/octave/octaveNumericUpDown/textBox";
    const auto openedBy = [](const char* title)
    { return [title] { return Title(title)->IsDropDownOpen() && Focused() == MenuOf(title); }; };
    const auto closedTo = [box](const char* title)
    {
        return [title, box] {
            return !Title(title)->IsDropDownOpen() && !MenuOf(title)->GetOpenSubmenu() &&
                   Focused() == Find(box);
        };
    };
    const auto click = [](const char* title)
    {
        return [title]
        {
            PointAt(Title(title));
            ASSERT_TRUE(Testing::ClickLeftButton());
        };
    };
    const auto escape = [] { ASSERT_TRUE(Testing::PressKey("Escape")); };
    std::vector<SInput> inputs = {
        {"the text box clicked",
         [box]
         {
             PointAt(Find(box));
             ASSERT_TRUE(Testing::ClickLeftButton());
         },
         [box] { return Focused() == Find(box); }},
        {"File clicked", click("File"), openedBy("File")},
    };
    // "File": Send Program and Get Program (four programs each), a separator, Open, Save, a separator, Exit.
    const struct
    {
        std::int32_t item;
        std::int32_t subItems;
    } file[] = {{0, 4}, {1, 4}, {3, 0}, {4, 0}, {6, 0}};
    for (const auto& [item, subItems] : file)
    {
        inputs.push_back({"resting on File item " + std::to_string(item),
                          [item] { PointAt(RowOf(MenuOf("File"), item)); },
                          [item, subItems] { return RestsOn(MenuOf("File"), item, subItems != 0); }});
        for (std::int32_t sub = 0; sub < subItems; ++sub)
            inputs.push_back({"resting on item " + std::to_string(sub) + " of its submenu",
                              [sub] { PointAt(RowOf(MenuOf("File")->GetOpenSubmenu(), sub)); },
                              [item, sub]
                              {
                                  const RCPtr<LPopupMenu> menu = MenuOf("File");
                                  return RestsOn(menu->GetOpenSubmenu(), sub, false) &&
                                         menu->IsItemSelected(item);
                              }});
    }
    inputs.push_back({"Escape in File", escape, closedTo("File")});
    inputs.push_back({"File clicked again", click("File"), openedBy("File")});
    inputs.push_back({"onto Help", [] { PointAt(Title("Help")); },
                      [openedBy] { return openedBy("Help")() && !Title("File")->IsDropDownOpen(); }});
    inputs.push_back({"resting on About", [] { PointAt(RowOf(MenuOf("Help"), 0)); },
                      [] { return RestsOn(MenuOf("Help"), 0, false); }});
    inputs.push_back({"Escape in Help", escape, closedTo("Help")});
    EXPECT_EQ(RunProgram(OneAfterTheOther(inputs)), 0);
    EXPECT_TRUE(TakeBoxes().empty());
}

// The international US layout, whose apostrophe key is a dead acute, with the Compose key on the right
// Ctrl; without and under a window manager. The keys of a dead key, Compose or Ctrl+Shift+U belong to an
// input method only where text is typed: elsewhere the next key acts as it always does, as it does in
// a GTK combo box, button or menu.
class EditorProgramOnTheInternationalLayout : public EditorProgramOnAKeyboard,
                                              public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override { UseKeyboard("us -variant intl -option compose:rctrl", GetParam()); }

    // The program's display has read the layout: the apostrophe key and the right Ctrl show it.
    static bool LayoutRead()
    {
        return ZVTest::KeymapShows({{48, 0, GDK_KEY_dead_acute}, {105, 0, GDK_KEY_Multi_key}});
    }
    // The inputs, the first once the program has read the layout.
    int RunInputs(std::vector<SInput> inputs)
    {
        inputs.insert(inputs.begin(), SInput{"layout read", [] {}, [] { return Started() && LayoutRead(); }});
        return RunProgram(OneAfterTheOther(inputs));
    }
};

TEST_P(EditorProgramOnTheInternationalLayout, AComboBoxOpensOnDownAfterADeadKeyComposeOrACode)
{
    const auto mode = [] { return Find<LComboBox>("viewDevice/arpeggiator/arpModeComboBox"); };
    const auto closedAndFocused = [mode] { return !mode()->IsDropDownOpen() && Focused() == mode(); };
    std::vector<SInput> inputs = {{"MODE focused", [mode] { mode()->SetFocus(true); }, closedAndFocused}};
    for (const std::string keys : {"dead_acute", "Multi_key", "ctrl+shift+u"})
    {
        inputs.push_back({keys + " Down", [keys] { ASSERT_TRUE(Testing::PressKey(keys + " Down")); },
                          [mode] { return mode()->IsDropDownOpen(); }});
        inputs.push_back(
            {"Escape after " + keys, [] { ASSERT_TRUE(Testing::PressKey("Escape")); }, closedAndFocused});
    }
    EXPECT_EQ(RunInputs(inputs), 0);
}

TEST_P(EditorProgramOnTheInternationalLayout, AButtonActsOnReturnAfterADeadKey)
{
    const auto onOff = [] { return Find("viewDevice/arpeggiator/arpEnabledButton"); };
    std::uint8_t before = 0;
    EXPECT_EQ(RunInputs({
                  {"ON/OFF focused",
                   [&]
                   {
                       before = Shown()[3];
                       onOff()->SetFocus(true);
                   },
                   [onOff] { return Focused() == onOff(); }},
                  {"dead_acute Return", [] { ASSERT_TRUE(Testing::PressKey("dead_acute Return")); },
                   [&] { return Shown()[3] != before; }},
              }),
              0);
}

TEST_P(EditorProgramOnTheInternationalLayout, AnOpenMenuOpensAboutOnDownAndReturnAfterADeadKey)
{
    EXPECT_EQ(
        RunInputs({
            {"Help clicked",
             []
             {
                 PointAt(Title("Help"));
                 ASSERT_TRUE(Testing::ClickLeftButton());
             },
             [] { return Title("Help")->IsDropDownOpen() && Focused() == MenuOf("Help"); }},
            {"dead_acute Down Return", [] { ASSERT_TRUE(Testing::PressKey("dead_acute Down Return")); },
             [] { return Window(1) && Window(1)->GetNative().IsVisible(); }},
            {"About closed", [] { Window(1)->OnCloseRequest(); }, [] { return !Window(1) && Started(); }},
        }),
        0);
    EXPECT_TRUE(TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EditorProgram, EditorProgramOnTheInternationalLayout, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "UnderAWindowManager" : "WithoutAWindowManager"; });

} // namespace

namespace
{

// The About box under a window manager, closed as a person closes it: real keys and a real click, sent
// to the display through XTEST (xdotool), each once the box is on screen with the keyboard focus on its
// button, and each step waits for the box to go before the next one opens it again.
TEST_F(EditorProgram, TheAboutBoxClosesWithEnterWithEscapeAndWithItsButton)
{
    const ZVTest::WindowManagerProcess manager;
    ASSERT_TRUE(ManagerStarted(manager));

    RCPtr<LControl> about;
    std::vector<std::int32_t> results;
    const auto open = [&] { PostCommand(u"NID_MENU_HELP_ABOUT_REQ"); };
    // Mapped, given the keyboard focus by the window manager, the focus on the OK button, and placed where
    // the skin puts it, centred over the main window: the manager may still move a window it has focused.
    const auto onScreen = [&]
    {
        OSWindow* window = Window(1);
        if (!window || !window->GetNative().IsVisible() || !RootControl(1))
            return false;
        const RectT<double>& main = RootControl(0)->GetRect();
        const RectT<double>& box = RootControl(1)->GetRect();
        const PointT<std::int32_t> mainClient = Window(0)->GetNative().GetClientOrigin();
        const PointT<std::int32_t> centred{
            mainClient.x + static_cast<std::int32_t>(std::lround((main.width - box.width) / 2)),
            mainClient.y + static_cast<std::int32_t>(std::lround((main.height - box.height) / 2))};
        if (window->GetNative().GetClientOrigin() != centred)
            return false;
        if (!window->GetNative().IsActive())
        {
            window->GetNative().SetFocus();
            return false;
        }
        about = RootControl(1);
        const RCPtr<LRootWindow> root = *GetApplication()->GetRootWindows().GetAtConst(1);
        return root->GetFocusControl() == about->FindChild(u"buttonOK");
    };
    const auto gone = [&] { return !Window(1); };
    const auto keep = [&]
    {
        results.push_back(dynamic_cast<LDialog&>(*about).GetResult());
        about = nullptr;
    };
    const auto clickOk = [&]
    {
        const RCPtr<LControl> button = about->FindChild(u"buttonOK");
        const PointT<std::int32_t> client = Window(1)->GetNative().GetClientOrigin();
        const PointT<double> origin = button->GetWindowOrigin();
        const long x = client.x + std::lround(origin.x + button->GetRect().width / 2);
        const long y = client.y + std::lround(origin.y + button->GetRect().height / 2);
        EXPECT_EQ(ZVTest::RunCommand("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                                     " click 1"),
                  0);
    };
    const int exitCode = RunProgram({
        {"started", [&] { return Started(); }, open},
        {"about shown for Enter", onScreen, [&] { EXPECT_EQ(ZVTest::RunCommand("xdotool key Return"), 0); }},
        {"closed by Enter", gone,
         [&]
         {
             keep();
             open();
         }},
        {"about shown for Escape", onScreen, [&] { EXPECT_EQ(ZVTest::RunCommand("xdotool key Escape"), 0); }},
        {"closed by Escape", gone,
         [&]
         {
             keep();
             open();
         }},
        {"about shown for its button", onScreen, clickOk},
        {"closed by its button", gone,
         [&]
         {
             keep();
             CloseMainWindow();
         }},
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(results,
              (std::vector<std::int32_t>{LDialog::ResultOk, LDialog::ResultCancel, LDialog::ResultOk}));
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
