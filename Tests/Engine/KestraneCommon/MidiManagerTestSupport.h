#pragma once
// The MIDI manager's end-to-end setting, shared by its tests and its benchmark: a virtual MIDI back
// end under the current MIDI layer, an initialised engine reached through the application, a
// recorder of the engine's announced changes on the "application" centre, and the manager itself.
// The simulated keyboard is added by the test that wants one. Used on one thread (the test's, which
// plays the user-interface thread).

#include "Engine/KestraneCommon/MidiManager.h"
#include "Tests/Support/ApplicationStub.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace MidiManagerTest
{

using Bytes = std::vector<std::uint8_t>;
using ZV::Platform::CSimulatedKeyboard;

inline constexpr const char16_t* kStateChange = u"NID_PARAM_MODULE_STATE_CHANGE";

inline Bytes BytesOf(const CSimulatedKeyboard::Program& program)
{
    return Bytes(program.begin(), program.end());
}

inline Bytes BytesOf(const ZV::Variant& value)
{
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    return data ? Bytes(data, data + size) : Bytes{};
}

inline ZV::Variant Block(const Bytes& bytes)
{
    ZV::Variant value;
    value.SetBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return value;
}

// Ends the whole program when it is not destroyed within the limit: a hung request cannot be undone.
class CWatchdog final
{
public:
    explicit CWatchdog(std::chrono::seconds limit)
        : mThread(
              [this, limit]
              {
                  std::unique_lock lock(mLock);
                  if (!mDone.wait_for(lock, limit, [this] { return mDisarmed; }))
                  {
                      std::fprintf(stderr, "watchdog: the test did not end within %lld s\n",
                                   static_cast<long long>(limit.count()));
                      std::_Exit(3);
                  }
              })
    {
    }
    ~CWatchdog()
    {
        {
            const std::lock_guard lock(mLock);
            mDisarmed = true;
        }
        mDone.notify_all();
        mThread.join();
    }
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

private:
    std::mutex mLock;
    std::condition_variable mDone;
    bool mDisarmed = false;
    std::thread mThread;
};

// One announced change: the parameter's identifier and its new bytes.
struct SChange
{
    std::int32_t id;
    Bytes value;

    bool operator==(const SChange&) const = default;
};

// Records the values of every "NID_PARAM_MODULE_STATE_CHANGE" that the "application" centre delivers.
class CChangeRecorder final : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                            const ZV::RCPtr<ZV::LNotification>& notification) override
    {
        if (const ZV::RCPtr<LParamValuePair> pair(notification->GetPayload()); pair)
            mChanges.push_back({pair->GetKey().mID, BytesOf(pair->GetValue())});
        if (const ZV::RCPtr<LParamValuesWrapper> list(notification->GetPayload()); list)
            for (std::uint32_t i = 0; i < list->GetListCount(); ++i)
            {
                ZV::Variant value;
                std::int32_t id = -1;
                ZV::Variant description;
                list->GetValueAt(i, value, id, description);
                mChanges.push_back({id, BytesOf(value)});
            }
        return 0;
    }

    // Delivers what the centre's queue holds and returns the changes received since the last call.
    std::vector<SChange> TakeChanges()
    {
        ZV::GetApplicationNotificationCenter()->ProcessQueue(false);
        return std::exchange(mChanges, {});
    }

private:
    std::vector<SChange> mChanges;
};

class CMidiManagerSetting
{
public:
    CMidiManagerSetting()
    {
        mEngine->Initialize(0);
        ApplicationEngine() = mEngine;
        mChanges->RegisterHandler(ZV::GetApplicationNotificationCenter(), kStateChange, 0);
        mChanges->TakeChanges();
    }
    ~CMidiManagerSetting()
    {
        mManager = nullptr;
        mKeyboard.reset();
        mChanges->UnregisterAll();
        ApplicationEngine() = nullptr;
        mChanges->TakeChanges();
    }
    CMidiManagerSetting(const CMidiManagerSetting&) = delete;
    CMidiManagerSetting& operator=(const CMidiManagerSetting&) = delete;

    CSimulatedKeyboard& AddKeyboard()
    {
        mKeyboard = std::make_unique<CSimulatedKeyboard>(mBackend);
        return *mKeyboard;
    }

    // The engine's four values, back to back.
    Bytes EngineProgram()
    {
        ZV::Array<ZV::ParamValue> values;
        mEngine->GetParamValues({0, 4}, values, -1);
        Bytes program;
        for (std::uint32_t i = 0; i < values.GetCount(); ++i)
        {
            const Bytes value = BytesOf(values.GetAt(i)->mValue);
            program.insert(program.end(), value.begin(), value.end());
        }
        return program;
    }

    ZVRESULT SetEngineValue(std::int32_t id, const ZV::Variant& value)
    {
        return mEngine->SetDeviceParamValue(ZV::ParamDescriptor(id), value);
    }

    // The messages the keyboard received since the last call.
    std::vector<Bytes> TakeReceived()
    {
        std::vector<Bytes> received = mKeyboard->GetReceived();
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(mReceivedSeen));
        mReceivedSeen += received.size();
        return received;
    }

    ZV::Platform::CVirtualMidiBackend mBackend;
    ZV::Platform::CMidiLayer mLayer{mBackend};
    ZV::Platform::CMidiLayerScope mScope{mLayer};
    std::unique_ptr<CSimulatedKeyboard> mKeyboard;
    ZV::RCPtr<LRootModuleEngine> mEngine{new LRootModuleEngine()};
    ZV::RCPtr<CChangeRecorder> mChanges{new CChangeRecorder()};
    ZV::RCPtr<ZV::LMidiManager> mManager = ZV::LMidiManager::Create();

private:
    std::size_t mReceivedSeen = 0;
};

} // namespace MidiManagerTest
