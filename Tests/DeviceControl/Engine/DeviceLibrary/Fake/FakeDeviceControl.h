#pragma once
// The test-side controls of the fake device-control library: its listings, connect result,
// device information and write result are scripted, every export call is logged, and value
// batches are delivered through the connected callback from the library's own thread, which
// OVRX_ReleaseAll (and a new connect) ends, dropping what it has not delivered.
// Reached through the library's extra export FakeDeviceControl; any thread may use it.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FakeDevice
{

// One answer of OVRX_FindRemoteDevices: its result and, when listed, the devices as a list.
struct SListing
{
    std::int32_t mResult = 0;
    bool mListed = true;
    std::vector<ZV::Variant> mDevices;
};

// One logged call of an export.
struct SCall
{
    SCall(std::string function, std::int32_t remote = -1, std::int32_t id = 0, const ZV::Variant& device = {},
          const ZV::Variant& argument = {})
        : mFunction(std::move(function)), mRemote(remote), mID(id), mDevice(device), mArgument(argument)
    {
    }

    std::string mFunction;
    std::int32_t mRemote;
    std::int32_t mID; // the parameter of a value read or write
    ZV::Variant mDevice;
    ZV::Variant mArgument;
};

class IFakeDeviceControl
{
public:
    // Back to the defaults (empty listings answering 0, connect 0, no device information,
    // writes 0), with an empty log. Stops the delivery thread of a connection left open.
    virtual void Reset() = 0;
    // The answers of the listing with this remote flag, in call order; the last one repeats.
    virtual void ScriptListings(std::int32_t remote, const std::vector<SListing>& listings) = 0;
    virtual void SetConnectResult(std::int32_t result) = 0;
    // The device information answer: result and the present byte.
    virtual void SetDeviceInfo(std::int32_t result, bool present) = 0;
    virtual void SetWriteResult(std::int32_t result) = 0;
    virtual std::vector<SCall> GetCalls() = 0;
    virtual int CountCalls(const std::string& function) = 0;
    // Waits up to timeoutMs until the log holds count calls of function.
    virtual bool WaitForCalls(const std::string& function, int count, std::uint32_t timeoutMs) = 0;
    // Queues one batch (or a null list) for the delivery thread; false without a connection.
    virtual bool Deliver(const ZV::ParamValues& values) = 0;
    virtual bool DeliverNull() = 0;
    // Waits up to timeoutMs until every queued batch has been handed to the callback.
    virtual bool WaitUntilDelivered(std::uint32_t timeoutMs) = 0;

protected:
    ~IFakeDeviceControl() = default;
};

} // namespace FakeDevice

extern "C" FakeDevice::IFakeDeviceControl* FakeDeviceControl();
