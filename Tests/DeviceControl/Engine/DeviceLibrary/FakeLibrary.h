#pragma once
// The fake device-control library beside the test program, opened once for the whole run so
// that its state outlives every bridge that loads and unloads it.

#include "DeviceControl/Engine/DeviceLibrary/Fake/FakeDeviceControl.h"
#include "ZVFramework/Platform/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace EngineTest
{

inline FakeDevice::IFakeDeviceControl& FakeLibrary()
{
    static ZV::Platform::DynamicLibrary library =
        ZV::Platform::DynamicLibrary::Open("DeviceControlClient.dll");
    static auto* control = library.ResolveAs<decltype(FakeDeviceControl)>("FakeDeviceControl");
    if (!control)
        throw std::runtime_error("the fake device-control library is not beside the test program");
    return *control();
}

// A device description as the fake lists it.
inline ZV::Variant Device(const char* name)
{
    ZV::Variant device;
    device.SetString(name);
    return device;
}

inline FakeDevice::SListing Listing(std::vector<ZV::Variant> devices, std::int32_t result = 0)
{
    return FakeDevice::SListing{result, true, std::move(devices)};
}

inline std::vector<std::string> FunctionsOf(const std::vector<FakeDevice::SCall>& calls)
{
    std::vector<std::string> functions;
    for (const FakeDevice::SCall& call : calls)
        functions.push_back(call.mFunction);
    return functions;
}

// The remote flag of every device listing the library was asked for, in order.
inline std::vector<std::int32_t> ListingFlags()
{
    std::vector<std::int32_t> flags;
    for (const FakeDevice::SCall& call : FakeLibrary().GetCalls())
        if (call.mFunction == "OVRX_FindRemoteDevices")
            flags.push_back(call.mRemote);
    return flags;
}

} // namespace EngineTest
