#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClientInterface.h"

#include "ZVFramework/Utilities/Storage/Utf.h"

#include <optional>
#include <string>

namespace ZV
{

namespace
{

constexpr const char* kLibraryName = "DeviceControlClient.dll";

std::optional<std::string> LibraryPath(const char16_t* given)
{
    if (given)
        return std::string(ConvertToUtf8(given).GetString());
    return Platform::ProgramFolderPath(kLibraryName, DeviceControlClientInterface::kMaxLibraryPath);
}

// The export's result, or -1 when the library or the export is missing.
template <class Function, class... Args>
std::int32_t CallExport(Function* function, Args... args)
{
    return function ? function(args...) : -1;
}

} // namespace

DeviceControlClientInterface::DeviceControlClientInterface(const char16_t* libraryPath)
{
    if (std::optional<std::string> path = LibraryPath(libraryPath))
        mLibrary = Platform::DynamicLibrary::Open(*path);
    if (!mLibrary.IsLoaded())
        return;
    mFindDevices = mLibrary.ResolveAs<decltype(OVRX_FindDevices)>("OVRX_FindDevices");
    mFindRemoteDevices = mLibrary.ResolveAs<decltype(OVRX_FindRemoteDevices)>("OVRX_FindRemoteDevices");
    mConnectDevice = mLibrary.ResolveAs<decltype(OVRX_ConnectDevice)>("OVRX_ConnectDevice");
    mRequestParamRanges = mLibrary.ResolveAs<decltype(OVRX_RequestParamRanges)>("OVRX_RequestParamRanges");
    mRequestParamValues = mLibrary.ResolveAs<decltype(OVRX_RequestParamValues)>("OVRX_RequestParamValues");
    mGetParamRanges = mLibrary.ResolveAs<decltype(OVRX_GetParamRanges)>("OVRX_GetParamRanges");
    mGetParamValues = mLibrary.ResolveAs<decltype(OVRX_GetParamValues)>("OVRX_GetParamValues");
    mGetParamValue = mLibrary.ResolveAs<decltype(OVRX_GetParamValue)>("OVRX_GetParamValue");
    mSetParamValue = mLibrary.ResolveAs<decltype(OVRX_SetParamValue)>("OVRX_SetParamValue");
    mSetParamValues = mLibrary.ResolveAs<decltype(OVRX_SetParamValues)>("OVRX_SetParamValues");
    mIsDeviceConnected = mLibrary.ResolveAs<decltype(OVRX_IsDeviceConnected)>("OVRX_IsDeviceConnected");
    mDisconnectDevice = mLibrary.ResolveAs<decltype(OVRX_DisconnectDevice)>("OVRX_DisconnectDevice");
    mGetDeviceInfo = mLibrary.ResolveAs<decltype(OVRX_GetDeviceInfo)>("OVRX_GetDeviceInfo");
    mReleaseAll = mLibrary.ResolveAs<decltype(OVRX_ReleaseAll)>("OVRX_ReleaseAll");
}

DeviceControlClientInterface::~DeviceControlClientInterface()
{
    if (!mLibrary.IsLoaded())
        return;
    CallExport(mReleaseAll);
    mLibrary.Unload();
}

std::int32_t DeviceControlClientInterface::FindDevices(const GUID* filter, std::uint32_t count,
                                                       Variant& listing)
{
    return CallExport(mFindDevices, filter, count, &listing);
}

std::int32_t DeviceControlClientInterface::FindRemoteDevices(const GUID* filter, std::uint32_t count,
                                                             Variant& listing, std::int32_t remote)
{
    return CallExport(mFindRemoteDevices, filter, count, &listing, remote);
}

std::int32_t DeviceControlClientInterface::ConnectDevice(const Variant& device, OVRX_ValuesCallback callback,
                                                         void* context)
{
    return CallExport(mConnectDevice, &device, callback, context);
}

std::int32_t DeviceControlClientInterface::RequestParamRanges(const Variant& device,
                                                              const ParamRanges& ranges)
{
    return CallExport(mRequestParamRanges, &device, &ranges);
}

std::int32_t DeviceControlClientInterface::RequestParamValues(const Variant& device,
                                                              const ParamDescriptors& descriptors)
{
    return CallExport(mRequestParamValues, &device, &descriptors);
}

std::int32_t DeviceControlClientInterface::RequestParamValue(const Variant& device,
                                                             const ParamDescriptor& descriptor)
{
    ParamDescriptors descriptors;
    descriptors.Set(&descriptor, 1);
    return RequestParamValues(device, descriptors);
}

std::int32_t DeviceControlClientInterface::GetParamRanges(const Variant& device, const Variant& request,
                                                          Variant& answer)
{
    return CallExport(mGetParamRanges, &device, &request, &answer);
}

std::int32_t DeviceControlClientInterface::GetParamValues(const Variant& device, const Variant& request,
                                                          Variant& answer)
{
    return CallExport(mGetParamValues, &device, &request, &answer);
}

std::int32_t DeviceControlClientInterface::GetParamValue(const Variant& device,
                                                         const ParamDescriptor& descriptor, Variant& value)
{
    return CallExport(mGetParamValue, &device, &descriptor, &value);
}

std::int32_t DeviceControlClientInterface::SetParamValue(const Variant& device,
                                                         const ParamDescriptor& descriptor,
                                                         const Variant& value)
{
    return CallExport(mSetParamValue, &device, &descriptor, &value);
}

std::int32_t DeviceControlClientInterface::SetParamValues(const Variant& device, const ParamValues& values)
{
    return CallExport(mSetParamValues, &device, &values);
}

bool DeviceControlClientInterface::IsDeviceConnected(const Variant& device)
{
    return mIsDeviceConnected && mIsDeviceConnected(&device) == 0;
}

std::int32_t DeviceControlClientInterface::DisconnectDevice(const Variant& device)
{
    return CallExport(mDisconnectDevice, &device);
}

std::int32_t DeviceControlClientInterface::GetDeviceInfo(const Variant& device, std::uint8_t* record)
{
    return CallExport(mGetDeviceInfo, &device, record);
}

} // namespace ZV
