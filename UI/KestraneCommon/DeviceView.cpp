#include "UI/KestraneCommon/DeviceView.h"

#include "Engine/KestraneCommon/EditorParts.h"
#include "Engine/KestraneCommon/MidiManager.h"
#include "UI/DriverCommon/ApplicationString.h"
#include "UI/DriverCommon/PresetManager.h"
#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/FileDialog.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Controls/MainMenu.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <exception>
#include <string>

using namespace ZV;

namespace
{

constexpr const char16_t* kOpenCommand = u"NID_MENU_FILE_LOAD_PRESET_FROM_FILE";
constexpr const char16_t* kSaveCommand = u"NID_MENU_FILE_SAVE_PRESET_TO_FILE";
constexpr const char16_t* kGetCommands[] = {
    u"NID_GET_PRESET1_FROM_DEVICE_REQ", u"NID_GET_PRESET2_FROM_DEVICE_REQ",
    u"NID_GET_PRESET3_FROM_DEVICE_REQ", u"NID_GET_PRESET4_FROM_DEVICE_REQ"};
constexpr const char16_t* kSendCommands[] = {
    u"NID_SEND_PRESET1_TO_DEVICE_REQ", u"NID_SEND_PRESET2_TO_DEVICE_REQ", u"NID_SEND_PRESET3_TO_DEVICE_REQ",
    u"NID_SEND_PRESET4_TO_DEVICE_REQ"};

// The program-bank buttons in wiring order, with the lines their missing child and failed
// registration are reported at.
struct SProgramButton
{
    const char16_t* Name;
    const char* NarrowName;
    bool Send;
    int MissingLine;
};
constexpr SProgramButton kProgramButtons[] = {
    {u"sendProgram1", "sendProgram1", true, 96},  {u"sendProgram2", "sendProgram2", true, 100},
    {u"sendProgram3", "sendProgram3", true, 104}, {u"sendProgram4", "sendProgram4", true, 108},
    {u"getProgram1", "getProgram1", false, 112},  {u"getProgram2", "getProgram2", false, 116},
    {u"getProgram3", "getProgram3", false, 120},  {u"getProgram4", "getProgram4", false, 124},
};

struct SMessageKeys
{
    const char16_t* Caption;
    const char16_t* Text;
};
constexpr SMessageKeys kGetSucceeded{u"LABEL_GET_PRESET_SUCEESS_MSGBOX_CAPTION",
                                     u"LABEL_GET_PRESET_SUCEESS_MSGBOX_TEXT"};
constexpr SMessageKeys kGetFailed{u"LABEL_GET_PRESET_FAILED_MSGBOX_CAPTION",
                                  u"LABEL_GET_PRESET_FAILED_MIDI_ERROR_MSGBOX_TEXT"};
constexpr SMessageKeys kSendSucceeded{u"LABEL_SEND_PRESET_SUCEESS_MSGBOX_CAPTION",
                                      u"LABEL_SEND_PRESET_SUCEESS_MSGBOX_TEXT"};
constexpr SMessageKeys kSendFailed{u"LABEL_SEND_PRESET_FAILED_MSGBOX_CAPTION",
                                   u"LABEL_SEND_PRESET_FAILED_MIDI_ERROR_MSGBOX_TEXT"};

// The message of a refused program file by its result (-1 .. -4); any other failure reads as corrupt.
const char16_t* LoadFailureKey(ZVRESULT result)
{
    switch (result)
    {
    case -1:
        return u"SETTINGS_FILE_LOAD_OLDER_MESSAGE";
    case -2:
        return u"SETTINGS_FILE_LOAD_NEWER_MESSAGE";
    case -4:
        return u"SETTINGS_FILE_LOAD_WRONG_DEVICE_MESSAGE";
    default:
        return u"SETTINGS_FILE_LOAD_CORRUPT_MESSAGE";
    }
}

// The program number a command names: the first digit 1 to 4 of the command's name, or of the
// clicked button's name; 0 when there is none.
std::int32_t ProgramNumberOf(const String& name)
{
    for (const char16_t* c = name.GetString(); c && *c; ++c)
        if (*c >= u'1' && *c <= u'4')
            return *c - u'0';
    return 0;
}

std::int32_t ProgramNumberOf(const RCPtr<LNotificationDistributor>& sender,
                             const RCPtr<LNotification>& notification)
{
    if (const auto* button = dynamic_cast<const LControl*>(sender.Get()); button)
        return ProgramNumberOf(button->GetName());
    return ProgramNumberOf(GetNotificationName(notification->GetID()));
}

} // namespace

LDeviceView::LDeviceView(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

ZVRESULT LDeviceView::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<Handler>(this);
    mFileDialog = MakeRC<LFileDialog>(u".");
    if (const RCPtr<LControl>& bank = FindChild(u"programBankPanel"); bank)
        WireProgramButtons(*bank);
    // The menu bar asks this view about its items' states.
    if (const RCPtr<LControl>& parent = LControl::GetParent())
        if (auto* bar = dynamic_cast<LMainMenu*>(parent->FindChild(u"mainMenu").Get()))
            bar->SetCommandTarget(GetMenuItemUpdater());
    mStatusView = MakeRC<LStatusView>();
    LPresetManager::Create(mPresetManager);
    return result;
}

void LDeviceView::WireProgramButtons(const LControl& bank)
{
    for (const SProgramButton& entry : kProgramButtons)
    {
        const RCPtr<LControl>& button = bank.FindChild(entry.Name);
        if (!button)
            RaiseNullPointer(std::string("cannot find child ") + entry.NarrowName,
                             {"LDeviceView::Initialize", "UI\\DeviceView", entry.MissingLine});
        CheckResult(
            mHandler->RegisterHandler(entry.Send ? &LDeviceView::OnSendProgram : &LDeviceView::OnGetProgram,
                                      button, u"NID_LEFT_CLICK", 0),
            {"LDeviceView::Initialize", "UI\\DeviceView", entry.MissingLine + 1});
    }
}

void LDeviceView::OnRootWindowAttached()
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    if (window && mHandler)
    {
        const RCPtr<LNotificationDistributor> commands(window);
        mHandler->RegisterHandler(&LDeviceView::OnOpen, commands, kOpenCommand, 0);
        mHandler->RegisterHandler(&LDeviceView::OnSave, commands, kSaveCommand, 0);
        mHandler->RegisterHandler(&LDeviceView::OnExit, commands, u"NID_MENU_FILE_EXIT_REQ", 0);
        mHandler->RegisterHandler(&LDeviceView::OnAbout, commands, u"NID_MENU_HELP_ABOUT_REQ", 0);
        for (const char16_t* name : kGetCommands)
            mHandler->RegisterHandler(&LDeviceView::OnGetProgram, commands, name, 0);
        for (const char16_t* name : kSendCommands)
            mHandler->RegisterHandler(&LDeviceView::OnSendProgram, commands, name, 0);
        const RCPtr<LNotificationDistributor> center(GetApplicationNotificationCenter());
        mHandler->RegisterHandler(&LDeviceView::OnOpen, center, kOpenCommand, 0);
        mHandler->RegisterHandler(&LDeviceView::OnSave, center, kSaveCommand, 0);
    }
    LControl::OnRootWindowAttached();
}

std::int32_t LDeviceView::QueryMenuItemState(const RCPtr<LMenuDescriptor>&, std::int32_t, const String&,
                                             LMenuItemDescriptor&)
{
    return 0;
}

int LDeviceView::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

// Commands

int LDeviceView::OnOpen(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    LoadPresetFromFile();
    return 1;
}

int LDeviceView::OnSave(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    SavePresetToFile();
    return 1;
}

int LDeviceView::OnExit(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", nullptr);
    return 1;
}

int LDeviceView::OnAbout(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    LFrameworkApp* application = GetApplication();
    RCPtr<LControl> dialog;
    if (application && application->CreateControl(dialog, u"dialogAbout"))
        application->RunModal(dialog, true);
    return 1;
}

int LDeviceView::OnGetProgram(const RCPtr<LNotificationDistributor>& sender,
                              const RCPtr<LNotification>& notification)
{
    GetPresetFromDevice(ProgramNumberOf(sender, notification));
    return 1;
}

int LDeviceView::OnSendProgram(const RCPtr<LNotificationDistributor>& sender,
                               const RCPtr<LNotification>& notification)
{
    SendPresetToDevice(ProgramNumberOf(sender, notification));
    return 1;
}

std::int32_t LDeviceView::GetPresetFromDevice(std::int32_t program)
{
    return TransferProgram(Transfer::Get, program);
}

std::int32_t LDeviceView::SendPresetToDevice(std::int32_t program)
{
    return TransferProgram(Transfer::Send, program);
}

std::int32_t LDeviceView::TransferProgram(Transfer transfer, std::int32_t program)
{
    std::int32_t result = E_FAIL;
    try
    {
        result = RunTransfer(transfer, program);
    }
    catch (const std::exception&)
    {
        // The keyboard's road failed: that is this command's failure, and the editor goes on.
        result = E_FAIL;
    }
    const bool get = transfer == Transfer::Get;
    const SMessageKeys& keys =
        result >= 0 ? (get ? kGetSucceeded : kSendSucceeded) : (get ? kGetFailed : kSendFailed);
    ShowOutcome(keys.Text, keys.Caption, Platform::MessageBoxOk);
    return result;
}

void LDeviceView::ShowOutcome(const char16_t* textKey, const char16_t* captionKey, std::uint32_t style)
{
    const String text = GetApplicationString(textKey);
    if (text.IsEmpty())
        return;
    if (const RCPtr<LNotificationCenter> center = GetApplicationNotificationCenter())
        center->ProcessQueue(false);
    if (const RCPtr<LRootWindow> window = GetRootWindow())
        window->RedrawAll();
    ShowMessageBox(text, GetApplicationString(captionKey), style);
}

std::int32_t LDeviceView::RunTransfer(Transfer transfer, std::int32_t program)
{
    const RCPtr<LMidiManager> manager = GetEditorMidiManager();
    if (!manager)
        return LMidiManager::kResultFailed;
    return transfer == Transfer::Get ? manager->GetPresetFromMidiDevice(program)
                                     : manager->SendPresetToMidiDevice(program);
}

RCPtr<LStatusView>& LDeviceView::GetStatusView(RCPtr<LStatusView>& view)
{
    view = mStatusView;
    return view;
}

// Program files

String LDeviceView::GetFileExtension()
{
    return u"veltra";
}

String& LDeviceView::GetFileFilter(String& filter, bool)
{
    const String extension = GetFileExtension();
    filter = GetApplicationString(u"CONTROL_PANEL_SETTINGS_FILTER_SEGMENT_1") + extension + u")|*." +
             extension + GetApplicationString(u"CONTROL_PANEL_SETTINGS_FILTER_SEGMENT_2");
    return filter;
}

String LDeviceView::GetFilePattern()
{
    return String(u"*.") + GetFileExtension();
}

ZVRESULT LDeviceView::ShowFileDialog(bool save, String& path)
{
    String filter;
    GetFileFilter(filter, !save);
    const String title =
        GetApplicationString(save ? u"SAVE_PRESET_DIALOG_TITLE" : u"LOAD_PRESET_DIALOG_TITLE");
    // The dialog adds the extension itself to a name typed without one ("*." would be taken literally).
    const String extension = GetFileExtension();
    const ZVRESULT result = save ? mFileDialog->ShowSave(filter, extension, title, -1)
                                 : mFileDialog->ShowOpen(filter, extension, title, false);
    if (result >= 0)
        path = mFileDialog->GetFileName();
    return result;
}

ZVRESULT LDeviceView::ShowOpenDialog(String& path)
{
    return ShowFileDialog(false, path);
}

ZVRESULT LDeviceView::ShowSaveDialog(String& path)
{
    return ShowFileDialog(true, path);
}

ZVRESULT LDeviceView::LoadPresetFromFile()
{
    String path;
    if (const ZVRESULT chosen = ShowOpenDialog(path); chosen < 0)
        return chosen;
    const ZVRESULT result = mPresetManager->LoadFile(path);
    if (result < 0)
        ShowOutcome(LoadFailureKey(result), u"SETTINGS_FILE_LOAD_CAPTION", Platform::MessageBoxIconError);
    return result;
}

ZVRESULT LDeviceView::SavePresetToFile()
{
    String path;
    if (const ZVRESULT chosen = ShowSaveDialog(path); chosen < 0)
        return chosen;
    const ZVRESULT result = mPresetManager->SaveFile(path);
    if (result < 0)
        ShowOutcome(u"SETTINGS_FILE_SAVE_FAILED_MESSAGE", u"SETTINGS_FILE_SAVE_CAPTION",
                    Platform::MessageBoxIconError);
    // Kept whatever the save answered; nothing reads it back.
    if (LFrameworkApp* application = GetApplication(); application && application->GetIniFileManager())
        application->GetIniFileManager()->SetIniValueStr(application->GetIniFile(1), u"PresetLastFolderPath",
                                                         mFileDialog->GetFolder());
    return result;
}

// Modules

template <class Module>
RCPtr<Module> LDeviceView::FindModule(std::initializer_list<const char16_t*> path)
{
    LControl* control = this;
    for (const char16_t* name : path)
    {
        control = control->FindChild(name).Get();
        if (!control)
            return nullptr;
    }
    return RCPtr<Module>(dynamic_cast<Module*>(control));
}

RCPtr<IMidiChannel> LDeviceView::GetMidiChannel()
{
    return FindModule<IMidiChannel>({u"midiChannel"});
}

RCPtr<IOctave> LDeviceView::GetOctave()
{
    return FindModule<IOctave>({u"transposePanel", u"octave"});
}

RCPtr<ITranspose> LDeviceView::GetTranspose()
{
    return FindModule<ITranspose>({u"transposePanel", u"transpose"});
}

RCPtr<IArpeggiator> LDeviceView::GetArpeggiator()
{
    return FindModule<IArpeggiator>({u"arpeggiator"});
}
