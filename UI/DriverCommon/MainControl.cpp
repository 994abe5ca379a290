#include "UI/DriverCommon/MainControl.h"

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleEngine.h"
#include "Engine/KestraneCommon/EditorParts.h"
#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"
#include "ZVFramework/Utilities/Storage/Array.h"

namespace ZV
{

namespace
{

constexpr std::int32_t kHardwareConfigurationID = -2;
constexpr std::int32_t kIgnoredID = -8;

} // namespace

LMainControl::LMainControl(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

RCPtr<LMainControl> LMainControl::Find(LControl& control)
{
    for (LControl* current = &control; current; current = current->LControl::GetParent().Get())
        if (auto* main = dynamic_cast<LMainControl*>(current))
            return RCPtr<LMainControl>(main);
    return nullptr;
}

ZVRESULT LMainControl::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    if (Failed(result))
        return result;
    mHandler = MakeRC<LNotificationHandler<LMainControl>>(this);
    try
    {
        FindChildren();
        if (!mDevice)
            RaiseNullPointer("LMainControl couldn't find viewDevice",
                             {"ZV::LMainControl::Initialize", "UI\\DriverCommon\\MainControl", 39});
        CheckResult(mHandler->RegisterHandler(&LMainControl::OnParamModuleStateChange,
                                              GetApplicationNotificationCenter(), kStateChangeNotification,
                                              0),
                    {"ZV::LMainControl::Initialize", "UI\\DriverCommon\\MainControl", 44});
    }
    catch (const std::exception& error)
    {
        // The editor still opens: without a device view no value reaches a panel.
        DebugStreams::GetNarrowStream() << error.what() << std::endl;
    }
    const RCPtr<LRootModuleEngine> engine = GetEditorEngine();
    SetFirstParamID(nullptr, engine ? engine->GetFirstParamID() : 0, 0);
    SwitchEngineOn();
    return result;
}

std::int32_t LMainControl::AdjustInitialWindowRect(RectT<double>&)
{
    SwitchEngineOn();
    return 0;
}

void LMainControl::SwitchEngineOn()
{
    if (const RCPtr<LRootModuleEngine> engine = GetEditorEngine())
        engine->SetActive(true);
}

void LMainControl::FindChildren()
{
    mDevice = RCPtr<IDevice>(dynamic_cast<IDevice*>(FindChild(u"viewDevice").Get()));
    mStatusPanel = RCPtr<LPanel>(dynamic_cast<LPanel*>(FindChild(u"viewStatus").Get()));
    mDeviceSelector = RCPtr<LPanel>(dynamic_cast<LPanel*>(FindChild(u"panelDeviceSelector").Get()));
}

ZVRESULT LMainControl::OnDescriptorReapplied()
{
    FindChildren();
    return S_OK;
}

int LMainControl::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                      const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LMainControl::OnParamModuleStateChange(const RCPtr<LNotificationDistributor>&,
                                           const RCPtr<LNotification>& notification)
{
    const RCPtr<LRefCountedObject>& payload = notification->GetPayload();
    if (const RCPtr<LParamValuePair> pair(payload); pair)
    {
        ApplyValue(pair->GetKey(), pair->GetValue());
        return 1;
    }
    if (const RCPtr<LParamValuesWrapper> list(payload); list)
    {
        const std::uint32_t count = list->GetListCount();
        for (std::uint32_t index = 0; index < count; ++index)
        {
            Variant value;
            ParamDescriptor descriptor;
            if (list->GetValueAt(index, value, descriptor.mID, descriptor.mDescription) >= 0)
                ApplyValue(descriptor, value);
        }
    }
    return 1;
}

void LMainControl::ApplyValue(const ParamDescriptor& descriptor, const Variant& value)
{
    mApplying = descriptor;
    if (descriptor.mID == kHardwareConfigurationID)
    {
        if (value.GetType() == 0)
            CheckHardwareConfiguration();
    }
    else if (descriptor.mID != kIgnoredID && value.GetType() != 0)
    {
        if (const RCPtr<LParameterizedModule> module = GetParamModule(descriptor.mID); module)
            module->SetParamValueLocal(mApplying, value, true);
    }
    mApplying = ParamDescriptor(-1);
}

void LMainControl::CheckHardwareConfiguration()
{
    const RCPtr<LRootModuleEngine> engine = GetEditorEngine();
    Array<Variant> devices;
    if (engine && engine->GetDeviceList(devices) >= 0)
        return;
    // The main control's own table ("Kestrane|mainControl") holds these texts.
    ShowMessageBox(LookupString(u"HARDWARE_CONFIG_ERROR_MESSAGE"),
                   LookupString(u"HARDWARE_CONFIG_ERROR_TITLE"), Platform::MessageBoxIconError);
    PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ", nullptr);
}

void LMainControl::OnParamValueChanged(const ParamDescriptor& descriptor, const Variant& value)
{
    if (descriptor.Matches(mApplying))
        return;
    SetDeviceParamValue(descriptor, value);
}

ZVRESULT LMainControl::SetDeviceParamValue(const ParamDescriptor& descriptor, const Variant& value)
{
    const RCPtr<LRootModuleEngine> engine = GetEditorEngine();
    return engine ? engine->SetDeviceParamValue(descriptor, value) : E_FAIL;
}

ZVRESULT LMainControl::GetDeviceParamValue(const ParamDescriptor&, Variant&)
{
    return E_NOTIMPL;
}

} // namespace ZV
