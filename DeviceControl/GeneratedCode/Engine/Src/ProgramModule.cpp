#include "DeviceControl/GeneratedCode/Engine/Inc/ProgramModule.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceCommunicationInterface.h"

#include <stdexcept>
#include <string>

void CProgramParam::CheckPosition(LParameterizedModule& module) const
{
    std::int32_t rootFirstID = module.GetRoot()->GetFirstParamID();
    if (module.GetFirstParamID() ==
        static_cast<std::int32_t>(static_cast<std::uint32_t>(rootFirstID) + mOffset))
        return;
    std::string function = std::string(mClassName) + "::SetFirstParamID";
    ZV::Raise<std::logic_error>("Invalid FirstParamID", {function.c_str(), mSourcePath, 72});
}

void CProgramParam::CheckOwnID(const LParameterizedModule& module, std::int32_t id, const char* operation,
                               int line) const
{
    if (id == module.GetFirstParamID())
        return;
    std::string function = std::string(mClassName) + "::" + operation;
    ZV::Raise<std::logic_error>({function.c_str(), mSourcePath, line});
}

ZV::Variant CProgramParam::CreateDefault() const
{
    ZV::Variant value;
    value.SetBytes(mDefaultBytes.data(), static_cast<std::uint32_t>(mDefaultBytes.size()));
    return value;
}

ZVRESULT CProgramParam::SetValueLocal(LParameterizedModule& module, const ZV::ParamDescriptor& descriptor,
                                      const ZV::Variant& value, bool fromDevice) const
{
    if (descriptor.mID >= 0)
    {
        if (descriptor.mID != module.GetFirstParamID())
            return -1;
        return module.LParameterizedModule::SetParamValueLocal(descriptor, value, fromDevice);
    }
    if (!ZV::IsDeviceSpecificParamId(descriptor.mID))
        return -1;
    if (!fromDevice)
    {
        // The link's answer is not the model's business: nothing is stored here.
        ZV::RCPtr<IRootModule> root(module.GetRoot());
        ZV::RCPtr<LDeviceCommunicationInterface> link =
            root ? root->GetDeviceCommunicationInterface() : nullptr;
        if (link)
            link->SetParamValue(descriptor, value);
    }
    return S_FALSE;
}
