#pragma once
// The root of the editor's own control tree ("mainControl", skin class "Kestrane.MainControl") and of
// a module tree beside the engine's: its device module is the device view ("viewDevice"), whose four
// modules are the edit panels, each given the engine's identifier of the value it shows.
//
// Model to panels: each "NID_PARAM_MODULE_STATE_CHANGE" of the "application" centre is handed to the
// panel that owns the identifier (LParameterizedModule::SetParamValueLocal with fromDevice true).
// Panels to model: a panel offers its whole packed value through OnParamValueChanged (it finds the
// main control with LMainControl::Find), which writes it into the engine unless it is the value being
// applied: while a value is applied the panel sets its controls one by one and offers partly updated
// blocks, none of which may reach the engine. User-interface thread only.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/Notification/NotificationHandler.h"

namespace ZV
{

class LPanel;

class LMainControl final : public LControl, public IRootModule
{
public:
    static constexpr const char16_t* kStateChangeNotification = u"NID_PARAM_MODULE_STATE_CHANGE";

    LMainControl(const RCPtr<LControl>& parent, const String& name);

    // The nearest main control at or above the control; null outside one.
    static RCPtr<LMainControl> Find(LControl& control);

    // Finds "viewDevice" and registers for the engine's changes (a missing device view leaves the
    // main control without either), gives the module tree the engine's first identifier and switches
    // the engine on. The base's result.
    ZVRESULT Initialize() override;
    // The window keeps its rectangle (0); the engine is switched on, as a window that takes the
    // main control again after a skin change needs it running.
    std::int32_t AdjustInitialWindowRect(RectT<double>& rect) override;
    // After a skin change the children are looked up again.
    ZVRESULT OnDescriptorReapplied() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;

    // A panel's offer: written into the engine unless it is the value being applied.
    void OnParamValueChanged(const ParamDescriptor& descriptor, const Variant& value) override;
    // The screens' tree has no device link.
    RCPtr<LDeviceCommunicationInterface> GetDeviceCommunicationInterface() override { return nullptr; }
    // Into the engine; E_FAIL without one.
    ZVRESULT SetDeviceParamValue(const ParamDescriptor& descriptor, const Variant& value) override;
    // The screens never read values through their tree: E_NOTIMPL.
    ZVRESULT GetDeviceParamValue(const ParamDescriptor& descriptor, Variant& value) override;
    using IRootModule::GetDevice;
    RCPtr<IDevice> GetDevice() override { return mDevice; }

    // Applies a single value or a list of values; other payloads are ignored. 1.
    int OnParamModuleStateChange(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification);

    // The identifier being applied; -1 between notifications.
    std::int32_t GetApplyingID() const { return mApplying.mID; }

private:
    // "viewDevice", and the optional panels "viewStatus" and "panelDeviceSelector".
    void FindChildren();
    // Its result is not used: a failed device search shows through the engine's own notifications.
    static void SwitchEngineOn();
    void ApplyValue(const ParamDescriptor& descriptor, const Variant& value);
    // Identifier -2 with an empty value: the device list must be readable, else the program ends.
    void CheckHardwareConfiguration();

    RCPtr<LNotificationHandler<LMainControl>> mHandler;
    ParamDescriptor mApplying{-1};
    RCPtr<IDevice> mDevice;
    // The editor's skin has neither; nothing uses them.
    RCPtr<LPanel> mStatusPanel;
    RCPtr<LPanel> mDeviceSelector;
};

} // namespace ZV
