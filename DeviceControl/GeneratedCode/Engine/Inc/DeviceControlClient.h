#pragma once
// The C call interface of the optional device-control library "DeviceControlClient.dll"
// (libDeviceControlClient.so here). The library receives the framework's own value types
// by address, so it must be built from these headers with the same compiler. Every export
// returns a signed 32-bit result; negative is failure.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamLists.h"

#include <cstdint>

namespace ZV
{

// An identifier of a kind of device, as the library's device filters name them.
struct GUID
{
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    bool operator==(const GUID&) const = default;
};

} // namespace ZV

// The library calls it with the context given at connect, a value it owns, and one batch of
// values (a ParamValues list), on a thread of its own.
using OVRX_ValuesCallback = void (*)(void* context, void* reserved, const ZV::ParamValues* values);

// The device information record: its size and the byte that is non-zero while the device is present.
inline constexpr std::uint32_t kDeviceInfoSize = 256;
inline constexpr std::uint32_t kDeviceInfoPresentOffset = 252;

extern "C"
{
    std::int32_t OVRX_FindDevices(const ZV::GUID* filter, std::uint32_t count, ZV::Variant* listing);
    // Fills the listing with a kind-16 list of device descriptions; remote is 0 or 1.
    std::int32_t OVRX_FindRemoteDevices(const ZV::GUID* filter, std::uint32_t count, ZV::Variant* listing,
                                        std::int32_t remote);
    std::int32_t OVRX_ConnectDevice(const ZV::Variant* device, OVRX_ValuesCallback callback, void* context);
    std::int32_t OVRX_RequestParamRanges(const ZV::Variant* device, const ZV::ParamRanges* ranges);
    std::int32_t OVRX_RequestParamValues(const ZV::Variant* device, const ZV::ParamDescriptors* descriptors);
    std::int32_t OVRX_GetParamRanges(const ZV::Variant* device, const ZV::Variant* request,
                                     ZV::Variant* answer);
    std::int32_t OVRX_GetParamValues(const ZV::Variant* device, const ZV::Variant* request,
                                     ZV::Variant* answer);
    std::int32_t OVRX_GetParamValue(const ZV::Variant* device, const ZV::ParamDescriptor* descriptor,
                                    ZV::Variant* value);
    std::int32_t OVRX_SetParamValue(const ZV::Variant* device, const ZV::ParamDescriptor* descriptor,
                                    const ZV::Variant* value);
    std::int32_t OVRX_SetParamValues(const ZV::Variant* device, const ZV::ParamValues* values);
    // 0 while connected.
    std::int32_t OVRX_IsDeviceConnected(const ZV::Variant* device);
    std::int32_t OVRX_DisconnectDevice(const ZV::Variant* device);
    // Fills a record of kDeviceInfoSize bytes.
    std::int32_t OVRX_GetDeviceInfo(const ZV::Variant* device, std::uint8_t* record);
    // Ends every connection and callback; called once, before the library is unloaded.
    std::int32_t OVRX_ReleaseAll();
}
