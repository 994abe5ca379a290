// The main control and the device view over real controls, the real engine, the MIDI manager against
// the simulated keyboard and the editor's real string tables; panels are small stand-ins that record
// what they are given and offer what they are told to.
#include "Engine/KestraneCommon/MidiManagerTestSupport.h"
#include "Tests/Support/Controls/ControlTestKit.h"
#include "Tests/Support/FakeFileChooser.h"
#include "UI/DriverCommon/MainControl.h"
#include "UI/KestraneCommon/DeviceView.h"
#include "UI/KestraneCommon/ScreenControlTypes.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlCreators.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{

using namespace ZV;
using namespace ZVTest;
using namespace MidiManagerTest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A panel: records each value applied to it and reports it back as a real panel does after setting
// its controls; Edit offers a value as a control change would.
template <class Module>
class TestPanel final : public LControl, public Module
{
public:
    TestPanel(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name), Module(false) {}

    ZVRESULT SetParamValueLocal(const ParamDescriptor& descriptor, const Variant& value, bool) override
    {
        Applied.push_back(BytesOf(value));
        Offer(value);
        return 0;
    }
    void Offer(const Variant& value)
    {
        if (const RCPtr<LMainControl> main = LMainControl::Find(*this); main)
            main->OnParamValueChanged(ParamDescriptor(this->GetFirstParamID()), value);
    }

    std::vector<Bytes> Applied;
};

// A device view whose keyboard road raises.
class RaisingDeviceView final : public LDeviceView
{
public:
    using LDeviceView::LDeviceView;

protected:
    std::int32_t RunTransfer(Transfer, std::int32_t) override { throw std::runtime_error("port gone"); }
};

// A device view whose keyboard road answers the result a test sets.
class AnsweringDeviceView final : public LDeviceView
{
public:
    using LDeviceView::LDeviceView;
    static inline std::int32_t Answer = 0;

protected:
    std::int32_t RunTransfer(Transfer, std::int32_t) override { return Answer; }
};

using FakeChooser = ZV::Testing::CFakeFileChooser;

// Counts the exit requests that reach the "application" centre.
class ExitRecorder final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&) override
    {
        ++Count;
        return 1;
    }
    int Count = 0;
};

std::string Button(const std::string& name, int x)
{
    return ZVTest::Control("Framework.Button", name, At(x, 0, 10, 10), "", "", "States14");
}

std::string EditorSkin(const std::string& deviceViewType, bool withBank = true)
{
    std::string buttons;
    for (int n = 1; n <= 4; ++n)
        buttons += Button("getProgram" + std::to_string(n), 10 * n) +
                   Button("sendProgram" + std::to_string(n), 100 + 10 * n);
    const std::string bank = withBank ? ZVTest::Control("Framework.Panel", "programBankPanel",
                                                        At(0, 80, 200, 10), buttons, "", "States7")
                                      : "";
    const std::string transpose =
        ZVTest::Control("Framework.Panel", "transposePanel", At(0, 20, 100, 20),
                        ZVTest::Control("Test.Octave", "octave", At(0, 0, 10, 10)) +
                            ZVTest::Control("Test.Transpose", "transpose", At(20, 0, 10, 10)));
    const std::string view =
        ZVTest::Control(deviceViewType, "viewDevice", At(0, 0, 200, 100),
                        ZVTest::Control("Test.MidiChannel", "midiChannel", At(0, 0, 10, 10)) + transpose +
                            ZVTest::Control("Test.Arpeggiator", "arpeggiator", At(0, 50, 10, 10)) + bank,
                        "", "States7");
    return KitSkin(
        ZVTest::Control("Kestrane.MainControl", "mainControl", At(0, 0, 200, 100), view, "", "States7"));
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class Screens : public ControlKit
{
protected:
    Screens()
    {
        mFactory->LoadStringTables(u"::APP_STRINGS", u"::FRAMEWORK_STRINGS", 0x0409);
        RegisterEditorControlTypes(*mFactory, GetScreenControlTypes());
        mFactory->RegisterControlCreateFunction(u"Test.MidiChannel",
                                                &CreateControlInstance<TestPanel<IMidiChannel>>);
        mFactory->RegisterControlCreateFunction(u"Test.Octave", &CreateControlInstance<TestPanel<IOctave>>);
        mFactory->RegisterControlCreateFunction(u"Test.Transpose",
                                                &CreateControlInstance<TestPanel<ITranspose>>);
        mFactory->RegisterControlCreateFunction(u"Test.Arpeggiator",
                                                &CreateControlInstance<TestPanel<IArpeggiator>>);
        mFactory->RegisterControlCreateFunction(u"Test.RaisingDeviceView",
                                                &CreateControlInstance<RaisingDeviceView>);
        mFactory->RegisterControlCreateFunction(u"Test.AnsweringDeviceView",
                                                &CreateControlInstance<AnsweringDeviceView>);
        ApplicationMidiManager() = mSetting.mManager;
    }
    ~Screens() override
    {
        mWindow->AttachRootControl(nullptr);
        ApplicationMidiManager() = nullptr;
    }

    void MakeEditor(const std::string& deviceViewType = "Kestrane.MainControl.DeviceView")
    {
        Make(EditorSkin(deviceViewType));
        Idle(2);
        mSetting.mChanges->TakeChanges();
    }
    template <class Module>
    TestPanel<Module>& Panel(const std::string& path)
    {
        return *Get<TestPanel<Module>>("mainControl/viewDevice/" + path);
    }
    RCPtr<LDeviceView> View() { return Get<LDeviceView>("mainControl/viewDevice"); }
    RCPtr<LMainControl> Main() { return Get<LMainControl>("mainControl"); }
    // The message boxes shown since the last call, as "caption|text|style".
    Strings TakeBoxes()
    {
        Strings boxes;
        for (const auto& box : mApplication->GetMessageBoxes())
            boxes.push_back(std::string(box.Caption.ToNarrow().GetString()) + "|" +
                            box.Text.ToNarrow().GetString() + "|" + std::to_string(box.Type));
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(mBoxesSeen));
        mBoxesSeen += boxes.size();
        return boxes;
    }
    void PostCommand(const char16_t* name)
    {
        mWindow->Post(LNotification::Create(name, LNotification::GetEmptyPayload()));
        Idle(2);
    }

    CWatchdog mWatchdog{60s};
    CMidiManagerSetting mSetting;
    FakeChooser mChooser;
    Platform::CShellServicesScope mServices{{.FileChooser = &mChooser}};
    TempFolder mFiles;
    std::size_t mBoxesSeen = 0;
};

const std::string kGetOk = "Retrieve Successful|The program has been successfully retreived.|0";
const std::string kGetFailed =
    "Retrieve Program Error|Error retrieving program from device.  Connect controller and try again.|0";
const std::string kSendOk = "Send Sucess|Program has been sent sucessfully to the device.|0";
const std::string kSendFailed = "Send Program Error|Error connecting to device. Verify your Havrel Veltra is "
                                "connected to the computer and try again.|0";
const CSimulatedKeyboard::Program kProgramTwo = {0x05, 0x02, 0x10, 0x01, 0x02, 0x03,
                                                 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};

TEST_F(Screens, TheModuleTreeCarriesTheEnginesIdentifiers)
{
    MakeEditor();
    EXPECT_EQ(Panel<IMidiChannel>("midiChannel").GetFirstParamID(), 0);
    EXPECT_EQ(Panel<IOctave>("transposePanel/octave").GetFirstParamID(), 1);
    EXPECT_EQ(Panel<ITranspose>("transposePanel/transpose").GetFirstParamID(), 2);
    EXPECT_EQ(Panel<IArpeggiator>("arpeggiator").GetFirstParamID(), 3);
    EXPECT_EQ(Main()->GetDevice().Get(), static_cast<IDevice*>(View().Get()));
    EXPECT_FALSE(Main()->GetDeviceCommunicationInterface());
}

TEST_F(Screens, TheDeviceViewHandsOutTheOneStatusViewItMade)
{
    MakeEditor();
    RCPtr<LStatusView> first;
    RCPtr<LStatusView> second;
    EXPECT_TRUE(View()->GetStatusView(first));
    EXPECT_EQ(View()->GetStatusView(second).Get(), first.Get());
}

TEST_F(Screens, AnEngineChangeReachesItsPanelAndIsNotWrittenBack)
{
    MakeEditor();
    ASSERT_GE(mSetting.SetEngineValue(1, Block({0x05})), 0);
    Idle(2);
    EXPECT_EQ(Panel<IOctave>("transposePanel/octave").Applied, std::vector<Bytes>{{0x05}});
    EXPECT_TRUE(Panel<IMidiChannel>("midiChannel").Applied.empty());
    // Only the engine's own change: the panel's report of the applied value went nowhere.
    EXPECT_EQ(mSetting.mChanges->TakeChanges(), (std::vector<SChange>{{1, {0x05}}}));
    EXPECT_EQ(Main()->GetApplyingID(), -1);
}

TEST_F(Screens, AfterASkinChangeTheMainControlStillRoutesEngineChanges)
{
    MakeEditor();
    const RCPtr<LDeviceView> view = View();
    EXPECT_EQ(GetApplication()->SetSkin(0), S_OK);
    EXPECT_EQ(View(), view);
    ASSERT_GE(mSetting.SetEngineValue(1, Block({0x05})), 0);
    Idle(2);
    EXPECT_EQ(Panel<IOctave>("transposePanel/octave").Applied, std::vector<Bytes>{{0x05}});
}

TEST_F(Screens, ASkinChangeKeepsTheMainWindowsRectangle)
{
    MakeEditor();
    const RectT<std::int32_t> rect = Main()->GetRect().ToIntRect();
    EXPECT_EQ(GetApplication()->SetSkin(0), S_OK);
    EXPECT_EQ(Main()->GetRect().ToIntRect(), rect);
}

TEST_F(Screens, APanelEditIsWrittenIntoTheEngine)
{
    MakeEditor();
    Panel<IOctave>("transposePanel/octave").Offer(Block({0x03}));
    Panel<IOctave>("transposePanel/octave").Offer(Block({0x02}));
    EXPECT_EQ(mSetting.mChanges->TakeChanges(), (std::vector<SChange>{{1, {0x03}}, {1, {0x02}}}));
    EXPECT_EQ(mSetting.EngineProgram()[1], 0x02);
}

TEST_F(Screens, AListOfValuesIsAppliedInOrderAndEmptyOrUnknownValuesAreDropped)
{
    MakeEditor();
    const ParamValue values[] = {{ParamDescriptor(3), Block({1, 2, 3, 4, 5, 6, 7, 8, 9})},
                                 {ParamDescriptor(0), Block({0x07})},
                                 {ParamDescriptor(2), Variant()},
                                 {ParamDescriptor(9), Block({0x01})},
                                 {ParamDescriptor(-8), Block({0x01})}};
    ParamValues list;
    ASSERT_GE(list.Set(values, 5), 0);
    GetApplicationNotificationCenter()->Distribute(
        LNotification::Create(LMainControl::kStateChangeNotification, LParamValuesWrapper::Create(list)));
    EXPECT_EQ(Panel<IArpeggiator>("arpeggiator").Applied, (std::vector<Bytes>{{1, 2, 3, 4, 5, 6, 7, 8, 9}}));
    EXPECT_EQ(Panel<IMidiChannel>("midiChannel").Applied, std::vector<Bytes>{{0x07}});
    EXPECT_TRUE(Panel<ITranspose>("transposePanel/transpose").Applied.empty());
    EXPECT_EQ(Main()->GetApplyingID(), -1);
    // The panels' reports of the applied values reached no engine.
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(CSimulatedKeyboard::kDefaultProgram));
}

// The box's own loop runs no idle pass: the panels change, and the window is repainted, before it shows.
// The test's box answers at once, so what holds when the click returns, before any idle pass, held
// beside the box.
TEST_F(Screens, GetProgramTwoFromItsButtonFillsThePanelsBeforeItsBoxShows)
{
    mSetting.AddKeyboard().SetProgram(2, kProgramTwo);
    MakeEditor();
    std::vector<std::string>& windowCalls = WindowTree::mServices.Calls;
    windowCalls.clear();
    const auto button = Get<LControl>("mainControl/viewDevice/programBankPanel/getProgram2");
    Click(WindowPoint(*button, {5, 5}));
    EXPECT_EQ(TakeBoxes(), Strings{kGetOk});
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(kProgramTwo));
    EXPECT_EQ(Panel<IMidiChannel>("midiChannel").Applied, std::vector<Bytes>{{0x05}});
    EXPECT_EQ(Panel<IOctave>("transposePanel/octave").Applied, std::vector<Bytes>{{0x02}});
    EXPECT_EQ(Panel<ITranspose>("transposePanel/transpose").Applied, std::vector<Bytes>{{0x10}});
    const std::vector<Bytes> arpeggiator = {Bytes(kProgramTwo.begin() + 3, kProgramTwo.end())};
    EXPECT_EQ(Panel<IArpeggiator>("arpeggiator").Applied, arpeggiator);
    EXPECT_NE(std::find(windowCalls.begin(), windowCalls.end(), "redraw"), windowCalls.end());
    Idle(2);
    EXPECT_EQ(Panel<IMidiChannel>("midiChannel").Applied, std::vector<Bytes>{{0x05}}) << "applied once";
}

TEST_F(Screens, AnEditThenSendProgramOneFromTheMenuPutsTheProgramOnTheWire)
{
    mSetting.AddKeyboard();
    MakeEditor();
    Panel<IOctave>("transposePanel/octave").Offer(Block({0x03}));
    PostCommand(u"NID_SEND_PRESET1_TO_DEVICE_REQ");
    const Bytes expected = {0xF0, 0x7D, 0x7F, 0x55, 0x61, 0x00, 0x0D, 0x01, 0x00, 0x03, 0x0C,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00, 0xF7};
    EXPECT_EQ(mSetting.TakeReceived(), std::vector<Bytes>{expected});
    // The manager answers the bytes it sent (21): that is success.
    EXPECT_EQ(TakeBoxes(), Strings{kSendOk});
}

TEST_F(Screens, EveryGetAndSendCommandReachesTheKeyboardWithItsNumber)
{
    mSetting.AddKeyboard();
    MakeEditor();
    for (std::uint8_t n = 1; n <= 4; ++n)
    {
        const std::string digit = std::to_string(n);
        PostCommand(String(("NID_GET_PRESET" + digit + "_FROM_DEVICE_REQ").c_str()).GetString());
        Click(WindowPoint(*Get<LControl>("mainControl/viewDevice/programBankPanel/sendProgram" + digit),
                          {5, 5}));
        const std::vector<Bytes> received = mSetting.TakeReceived();
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0][7], n);
        EXPECT_EQ(received[1][7], n);
        EXPECT_EQ(TakeBoxes(), (Strings{kGetOk, kSendOk}));
    }
}

TEST_F(Screens, WithoutAKeyboardGetAndSendShowTheirFailures)
{
    MakeEditor();
    EXPECT_EQ(View()->GetPresetFromDevice(1), -1);
    EXPECT_EQ(View()->SendPresetToDevice(1), -1);
    EXPECT_EQ(TakeBoxes(), (Strings{kGetFailed, kSendFailed}));
}

TEST_F(Screens, AKeyboardThatDoesNotAnswerShowsTheGetFailure)
{
    CSimulatedKeyboard::SBehaviour silent;
    silent.mAnswer = false;
    mSetting.AddKeyboard().SetBehaviour(silent);
    MakeEditor();
    EXPECT_EQ(View()->GetPresetFromDevice(3), -3);
    EXPECT_EQ(TakeBoxes(), Strings{kGetFailed});
}

TEST_F(Screens, AnExceptionOnTheKeyboardsRoadShowsTheFailureAndTheEditorGoesOn)
{
    Make(EditorSkin("Test.RaisingDeviceView"));
    EXPECT_EQ(View()->GetPresetFromDevice(2), E_FAIL);
    EXPECT_EQ(View()->SendPresetToDevice(2), E_FAIL);
    EXPECT_EQ(TakeBoxes(), (Strings{kGetFailed, kSendFailed}));
}

TEST_F(Screens, AnyResultOfZeroOrMoreIsSuccessAndAnyNegativeOneFailure)
{
    Make(EditorSkin("Test.AnsweringDeviceView"));
    for (const std::int32_t answer : {0, 1, 21, 0x7FFFFFFF, -1, -2, -3, -4, E_FAIL})
    {
        AnsweringDeviceView::Answer = answer;
        EXPECT_EQ(View()->GetPresetFromDevice(1), answer);
        EXPECT_EQ(View()->SendPresetToDevice(1), answer);
        const Strings expected = answer >= 0 ? Strings{kGetOk, kSendOk} : Strings{kGetFailed, kSendFailed};
        EXPECT_EQ(TakeBoxes(), expected) << answer;
    }
}

TEST_F(Screens, OpenAsksForAVeltraFileAndLoadsTheGoldenFile)
{
    MakeEditor();
    Panel<IOctave>("transposePanel/octave").Offer(Block({0x06}));
    mSetting.mChanges->TakeChanges();
    mChooser.Answers.push_back({ZV_PROGRAM_FILE_FIXTURES "/DefaultProgram.veltra"});
    PostCommand(u"NID_MENU_FILE_LOAD_PRESET_FROM_FILE");
    ASSERT_EQ(mChooser.Requests.size(), 1u);
    const Platform::FileChooserRequest& request = mChooser.Requests[0];
    EXPECT_EQ(request.Mode, Platform::FileChooserMode::Open);
    EXPECT_EQ(request.Title, "Select Program File");
    ASSERT_EQ(request.Filters.size(), 2u);
    EXPECT_EQ(request.Filters[0].Name, "Veltra Editor (*.veltra)");
    EXPECT_EQ(request.Filters[0].Patterns, std::vector<std::string>{"*.veltra"});
    EXPECT_EQ(request.Filters[1].Name, "All Files (*.*)");
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(CSimulatedKeyboard::kDefaultProgram));
    EXPECT_TRUE(TakeBoxes().empty());
    Idle(2);
    EXPECT_EQ(Panel<IOctave>("transposePanel/octave").Applied.back(), Bytes{0x04});
}

TEST_F(Screens, ARefusedFileShowsItsMessageAndChangesNothing)
{
    MakeEditor();
    const Bytes golden = ReadFile(ZV_PROGRAM_FILE_FIXTURES "/DefaultProgram.veltra");
    struct SCase
    {
        std::size_t offset;
        std::uint8_t byte;
        std::size_t length;
        const char* message;
    };
    // Each with the error icon (16) and the string table's text, which is one for all but a newer file.
    const std::string incompatible =
        "Program File Load|Program file is not compatible with this vesion of the "
        "program editor|16";
    const std::string newer = "Program File Load|Program file is not compatible with this version of the "
                              "program editor|16";
    // Header: format version (offset 0), device words (4, 8).
    const SCase cases[] = {{0, 0x00, golden.size(), incompatible.c_str()},
                           {0, 0x02, golden.size(), newer.c_str()},
                           {4, 0x01, golden.size(), incompatible.c_str()},
                           {0, 0x01, golden.size() - 1, incompatible.c_str()}};
    Panel<IOctave>("transposePanel/octave").Offer(Block({0x06}));
    const Bytes before = mSetting.EngineProgram();
    for (const SCase& entry : cases)
    {
        Bytes bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(entry.length));
        bytes[entry.offset] = entry.byte;
        const String path = mFiles.Write("refused.veltra", std::string(bytes.begin(), bytes.end()));
        mChooser.Answers.push_back({path.ToNarrow().GetString()});
        EXPECT_LT(View()->LoadPresetFromFile(), 0);
        EXPECT_EQ(TakeBoxes(), Strings{entry.message}) << entry.offset << " " << int(entry.byte);
        EXPECT_EQ(mSetting.EngineProgram(), before);
    }
}

TEST_F(Screens, SaveWritesTheGoldenFileAndOpenReadsItBack)
{
    MakeEditor();
    const std::string path =
        (fs::path(mFiles.Write("x", "").ToNarrow().GetString()).parent_path() / "saved").string();
    mChooser.Answers.push_back({path});
    PostCommand(u"NID_MENU_FILE_SAVE_PRESET_TO_FILE");
    ASSERT_EQ(mChooser.Requests.size(), 1u);
    EXPECT_EQ(mChooser.Requests[0].Mode, Platform::FileChooserMode::Save);
    EXPECT_EQ(mChooser.Requests[0].Title, "Select Save Location");
    // The extension is added to a name typed without one.
    EXPECT_EQ(ReadFile(path + ".veltra"), ReadFile(ZV_PROGRAM_FILE_FIXTURES "/DefaultProgram.veltra"));
    EXPECT_TRUE(TakeBoxes().empty());

    Panel<IOctave>("transposePanel/octave").Offer(Block({0x01}));
    mChooser.Answers.push_back({path + ".veltra"});
    EXPECT_EQ(View()->LoadPresetFromFile(), 0);
    EXPECT_EQ(mSetting.EngineProgram(), BytesOf(CSimulatedKeyboard::kDefaultProgram));
}

TEST_F(Screens, AFailedSaveShowsItsMessageAndCancelledDialogsDoNothing)
{
    MakeEditor();
    mChooser.Answers.push_back({"/nonexistent-folder/inner/program.veltra"});
    EXPECT_LT(View()->SavePresetToFile(), 0);
    EXPECT_EQ(TakeBoxes(), Strings{"Program File Save|The program file could not be saved.|16"});
    EXPECT_EQ(View()->SavePresetToFile(), E_FAIL);
    EXPECT_EQ(View()->LoadPresetFromFile(), E_FAIL);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Screens, SavingKeepsTheChosenFolderEvenWhenTheSaveFailsAndACancelledSaveKeepsNothing)
{
    MakeEditor();
    const RCPtr<LIniFileManager>& settings = mApplication->GetIniFileManager();
    ASSERT_GE(settings->Load(String()), 0);
    std::int32_t user = 0;
    ASSERT_EQ(settings->OpenIniFile(mFiles.GetPath() + String(u"/UserSettings.ini"), u"1_0_0",
                                    u"Veltra Editor", user),
              S_OK);
    mApplication->SetIniFile(1, user);
    const auto stored = [&]
    {
        String folder;
        settings->GetIniValueStr(user, u"PresetLastFolderPath", u"(none)", folder);
        return std::string(folder.ToNarrow().GetString());
    };
    EXPECT_EQ(View()->SavePresetToFile(), E_FAIL);
    EXPECT_EQ(stored(), "(none)");
    mChooser.Answers.push_back({"/nonexistent-folder/inner/program.veltra"});
    EXPECT_LT(View()->SavePresetToFile(), 0);
    EXPECT_EQ(stored(), "/nonexistent-folder/inner");
    mChooser.Answers.push_back({std::string(mFiles.GetPath().ToNarrow().GetString()) + "/program.veltra"});
    EXPECT_EQ(View()->SavePresetToFile(), S_OK);
    EXPECT_EQ(stored(), mFiles.GetPath().ToNarrow().GetString());
    settings->CloseIniFile(user, 0);
}

TEST_F(Screens, ExitPostsTheApplicationsExitRequestAndAboutIsHandled)
{
    MakeEditor();
    const auto exits = MakeRC<ExitRecorder>();
    exits->RegisterHandler(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", 0);
    PostCommand(u"NID_MENU_FILE_EXIT_REQ");
    EXPECT_EQ(exits->Count, 1);
    PostCommand(u"NID_MENU_HELP_ABOUT_REQ");
    EXPECT_TRUE(TakeBoxes().empty());
    exits->UnregisterAll();
}

TEST_F(Screens, OpenAndSaveAlsoComeFromTheApplicationCentre)
{
    MakeEditor();
    PostNotification(GetApplicationNotificationCenter(), u"NID_MENU_FILE_LOAD_PRESET_FROM_FILE", nullptr);
    PostNotification(GetApplicationNotificationCenter(), u"NID_MENU_FILE_SAVE_PRESET_TO_FILE", nullptr);
    Idle(2);
    ASSERT_EQ(mChooser.Requests.size(), 2u);
    EXPECT_EQ(mChooser.Requests[0].Mode, Platform::FileChooserMode::Open);
    EXPECT_EQ(mChooser.Requests[1].Mode, Platform::FileChooserMode::Save);
}

TEST_F(Screens, AMissingProgramButtonIsANullPointerErrorAtItsLine)
{
    std::string buttons;
    for (int n = 1; n <= 4; ++n)
        if (n != 3)
            buttons += Button("sendProgram" + std::to_string(n), 10 * n);
    EXPECT_THROW(
        {
            try
            {
                Make(KitSkin(ZVTest::Control(
                    "Kestrane.MainControl.DeviceView", "viewDevice", At(0, 0, 200, 100),
                    ZVTest::Control("Framework.Panel", "programBankPanel", At(0, 80, 200, 10), buttons))));
            }
            catch (const std::exception& error)
            {
                EXPECT_NE(std::string(error.what()).find("cannot find child sendProgram3"),
                          std::string::npos);
                EXPECT_NE(std::string(error.what()).find("Line 104"), std::string::npos) << error.what();
                throw;
            }
        },
        std::exception);
}

TEST_F(Screens, WithoutADeviceViewTheMainControlStartsAndReachesNoPanel)
{
    Make(KitSkin(ZVTest::Control("Kestrane.MainControl", "mainControl", At(0, 0, 200, 100))));
    ASSERT_TRUE(Main());
    EXPECT_FALSE(Main()->GetDevice());
    ASSERT_GE(mSetting.SetEngineValue(1, Block({0x05})), 0);
    Idle(2);
    EXPECT_EQ(Main()->GetApplyingID(), -1);
}

TEST_F(Screens, AnUnreadableHardwareConfigurationShowsItsBoxAndEndsTheProgram)
{
    MakeEditor();
    const auto exits = MakeRC<ExitRecorder>();
    exits->RegisterHandler(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", 0);
    const auto announce = [](const Variant& value)
    {
        GetApplicationNotificationCenter()->Distribute(LNotification::Create(
            LMainControl::kStateChangeNotification, LParamValuePair::Create(ParamDescriptor(-2), value)));
    };
    // Without an engine there is no device list to read.
    ApplicationEngine() = nullptr;
    announce(Block({0x01}));
    Idle(2);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(exits->Count, 0);
    announce(Variant());
    Idle(2);
    // The texts live in the main control's own table, "Kestrane|mainControl" in the editor's skin, which
    // this kit's tree (below "top") does not name: an error box, with the table's texts where it has them.
    ASSERT_EQ(mApplication->GetMessageBoxes().size(), 1u);
    EXPECT_EQ(mApplication->GetMessageBoxes()[0].Type, 0x10u);
    EXPECT_EQ(exits->Count, 1);
    EXPECT_EQ(Main()->GetApplyingID(), -1);
    exits->UnregisterAll();
}

TEST_F(Screens, WithoutTheProgramBankTheMenuCommandsStillWork)
{
    Make(EditorSkin("Kestrane.MainControl.DeviceView", false));
    PostCommand(u"NID_GET_PRESET4_FROM_DEVICE_REQ");
    EXPECT_EQ(TakeBoxes(), Strings{kGetFailed});
}

} // namespace
