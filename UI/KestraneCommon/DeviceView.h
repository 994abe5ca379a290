#pragma once
// The editor's one screen ("viewDevice", skin class "Kestrane.MainControl.DeviceView") and the device
// module of the main control's module tree: its four modules are the panels "midiChannel",
// "transposePanel/octave", "transposePanel/transpose" and "arpeggiator", found by name when asked (a
// missing one, or one that is no module of its kind, is none).
//
// It carries out the editor's commands and shows each outcome in a message box:
// - from its root window (the menu bar posts them there): "NID_MENU_FILE_LOAD_PRESET_FROM_FILE",
//   "NID_MENU_FILE_SAVE_PRESET_TO_FILE", "NID_MENU_FILE_EXIT_REQ", "NID_MENU_HELP_ABOUT_REQ",
//   "NID_GET_PRESETn_FROM_DEVICE_REQ" and "NID_SEND_PRESETn_TO_DEVICE_REQ" (n 1 to 4);
// - from the "application" centre (the hot keys): Open and Save;
// - from the buttons "getProgramn" and "sendProgramn" of "programBankPanel" ("NID_LEFT_CLICK").
// Get and Send Program go through the application's MIDI manager: a result of 0 or more is success,
// a negative one or an exception is that command's failure. Open and Save go through the program-file
// manager and the file dialog. Before a box shows, the engine's queued changes reach the panels and
// the window is repainted: the box's own loop runs no idle pass, and the user reads the box beside
// the values it reports. User-interface thread only; Get and Send block it while the MIDI manager
// waits.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"
#include "UI/DriverCommon/PresetManager.h"
#include "UI/KestraneCommon/StatusView.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/FileDialog.h"
#include "ZVFramework/Notification/NotificationHandler.h"

#include <cstdint>
#include <initializer_list>

class LDeviceView : public ZV::LControl, public IDevice
{
public:
    LDeviceView(const ZV::RCPtr<ZV::LControl>& parent, const ZV::String& name);

    // The status view made in Initialize (empty before).
    virtual ZV::RCPtr<LStatusView>& GetStatusView(ZV::RCPtr<LStatusView>& view);
    // "veltra".
    virtual ZV::String GetFileExtension();
    // "Veltra Editor (*.veltra)|*.veltra|All Files (*.*)|*.*" with the English texts; opening is not used.
    virtual ZV::String& GetFileFilter(ZV::String& filter, bool opening);
    // "*." and the extension.
    virtual ZV::String GetFilePattern();
    // Open Program: the open dialog, then the file; a refused file shows its message. The load's
    // result, or the dialog's when it was cancelled.
    virtual ZVRESULT LoadPresetFromFile();
    // Save Program: the save dialog, then the file (a failure shows the save-failed message), then
    // "PresetLastFolderPath". SaveFile's result, or the dialog's when it was cancelled.
    virtual ZVRESULT SavePresetToFile();
    virtual ZVRESULT ShowSaveDialog(ZV::String& path);
    virtual ZVRESULT ShowOpenDialog(ZV::String& path);

    // Get Program n into the engine; the MIDI manager's result (E_FAIL for an exception), after the
    // success or failure message.
    std::int32_t GetPresetFromDevice(std::int32_t program);
    // Send Program n from the engine; as GetPresetFromDevice.
    std::int32_t SendPresetToDevice(std::int32_t program);

    // Wires the program-bank buttons (a missing one raises), makes the file dialog, the status view
    // and the program-file manager.
    ZVRESULT Initialize() override;
    // Registers the commands on the root window and Open and Save on the "application" centre.
    void OnRootWindowAttached() override;
    // Changes no menu item: 0.
    std::int32_t QueryMenuItemState(const ZV::RCPtr<ZV::LMenuDescriptor>& menu, std::int32_t itemIndex,
                                    const ZV::String& notificationName,
                                    ZV::LMenuItemDescriptor& item) override;
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                            const ZV::RCPtr<ZV::LNotification>& notification) override;

    using IDevice::GetMidiChannel;
    ZV::RCPtr<IMidiChannel> GetMidiChannel() override;
    using IDevice::GetOctave;
    ZV::RCPtr<IOctave> GetOctave() override;
    using IDevice::GetTranspose;
    ZV::RCPtr<ITranspose> GetTranspose() override;
    using IDevice::GetArpeggiator;
    ZV::RCPtr<IArpeggiator> GetArpeggiator() override;

protected:
    enum class Transfer
    {
        Get,
        Send
    };
    // The application's MIDI manager's answer; -1 without a manager. May raise.
    virtual std::int32_t RunTransfer(Transfer transfer, std::int32_t program);

private:
    using Handler = ZV::LNotificationHandler<LDeviceView>;
    using Notified = int (LDeviceView::*)(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                                          const ZV::RCPtr<ZV::LNotification>&);

    void WireProgramButtons(const ZV::LControl& bank);
    std::int32_t TransferProgram(Transfer transfer, std::int32_t program);
    // The box of a command's outcome (nothing when the text key has no text), once the screen shows
    // what the command changed.
    void ShowOutcome(const char16_t* textKey, const char16_t* captionKey, std::uint32_t style);
    // The open or save dialog with its title key.
    ZVRESULT ShowFileDialog(bool save, ZV::String& path);
    template <class Module>
    ZV::RCPtr<Module> FindModule(std::initializer_list<const char16_t*> path);

    int OnOpen(const ZV::RCPtr<ZV::LNotificationDistributor>&, const ZV::RCPtr<ZV::LNotification>&);
    int OnSave(const ZV::RCPtr<ZV::LNotificationDistributor>&, const ZV::RCPtr<ZV::LNotification>&);
    int OnExit(const ZV::RCPtr<ZV::LNotificationDistributor>&, const ZV::RCPtr<ZV::LNotification>&);
    int OnAbout(const ZV::RCPtr<ZV::LNotificationDistributor>&, const ZV::RCPtr<ZV::LNotification>&);
    int OnGetProgram(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                     const ZV::RCPtr<ZV::LNotification>& notification);
    int OnSendProgram(const ZV::RCPtr<ZV::LNotificationDistributor>& sender,
                      const ZV::RCPtr<ZV::LNotification>& notification);

    ZV::RCPtr<Handler> mHandler;
    ZV::RCPtr<ZV::LFileDialog> mFileDialog;
    ZV::RCPtr<LStatusView> mStatusView;
    ZV::RCPtr<ZV::LPresetManager> mPresetManager;
};
