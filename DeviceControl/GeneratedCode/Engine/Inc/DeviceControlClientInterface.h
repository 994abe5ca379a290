#pragma once
// The bridge to the device-control library: loads it at construction, resolves each export
// by name and wraps it in a virtual operation. A missing library or export never fails:
// its wrapper answers -1 (IsDeviceConnected: false). Owned by the device link; callable
// from any thread (it keeps no state besides what construction resolved).

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClient.h"
#include "ZVFramework/Platform/DynamicLibrary.h"

#include <cstddef>
#include <cstdint>

namespace ZV
{

class DeviceControlClientInterface
{
public:
    // The library at libraryPath, or with none "DeviceControlClient.dll" in the program's
    // folder; a path longer than kMaxLibraryPath characters counts as no library.
    explicit DeviceControlClientInterface(const char16_t* libraryPath = nullptr);
    // With the library loaded: OVRX_ReleaseAll, then unload.
    virtual ~DeviceControlClientInterface();
    DeviceControlClientInterface(const DeviceControlClientInterface&) = delete;
    DeviceControlClientInterface& operator=(const DeviceControlClientInterface&) = delete;

    virtual std::int32_t FindDevices(const GUID* filter, std::uint32_t count, Variant& listing);
    virtual std::int32_t FindRemoteDevices(const GUID* filter, std::uint32_t count, Variant& listing,
                                           std::int32_t remote);
    virtual std::int32_t ConnectDevice(const Variant& device, OVRX_ValuesCallback callback, void* context);
    virtual std::int32_t RequestParamRanges(const Variant& device, const ParamRanges& ranges);
    virtual std::int32_t RequestParamValues(const Variant& device, const ParamDescriptors& descriptors);
    // The value request with a list of the one descriptor.
    virtual std::int32_t RequestParamValue(const Variant& device, const ParamDescriptor& descriptor);
    virtual std::int32_t GetParamRanges(const Variant& device, const Variant& request, Variant& answer);
    virtual std::int32_t GetParamValues(const Variant& device, const Variant& request, Variant& answer);
    virtual std::int32_t GetParamValue(const Variant& device, const ParamDescriptor& descriptor,
                                       Variant& value);
    virtual std::int32_t SetParamValue(const Variant& device, const ParamDescriptor& descriptor,
                                       const Variant& value);
    virtual std::int32_t SetParamValues(const Variant& device, const ParamValues& values);
    virtual bool IsDeviceConnected(const Variant& device);
    virtual std::int32_t DisconnectDevice(const Variant& device);
    // record holds kDeviceInfoSize bytes.
    virtual std::int32_t GetDeviceInfo(const Variant& device, std::uint8_t* record);

    bool IsLoaded() const { return mLibrary.IsLoaded(); }

    static constexpr std::size_t kMaxLibraryPath = 260;

private:
    Platform::DynamicLibrary mLibrary;
    decltype(&OVRX_FindDevices) mFindDevices = nullptr;
    decltype(&OVRX_FindRemoteDevices) mFindRemoteDevices = nullptr;
    decltype(&OVRX_ConnectDevice) mConnectDevice = nullptr;
    decltype(&OVRX_RequestParamRanges) mRequestParamRanges = nullptr;
    decltype(&OVRX_RequestParamValues) mRequestParamValues = nullptr;
    decltype(&OVRX_GetParamRanges) mGetParamRanges = nullptr;
    decltype(&OVRX_GetParamValues) mGetParamValues = nullptr;
    decltype(&OVRX_GetParamValue) mGetParamValue = nullptr;
    decltype(&OVRX_SetParamValue) mSetParamValue = nullptr;
    decltype(&OVRX_SetParamValues) mSetParamValues = nullptr;
    decltype(&OVRX_IsDeviceConnected) mIsDeviceConnected = nullptr;
    decltype(&OVRX_DisconnectDevice) mDisconnectDevice = nullptr;
    decltype(&OVRX_GetDeviceInfo) mGetDeviceInfo = nullptr;
    decltype(&OVRX_ReleaseAll) mReleaseAll = nullptr;
};

} // namespace ZV
