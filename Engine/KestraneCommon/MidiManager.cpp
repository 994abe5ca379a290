#include "Engine/KestraneCommon/MidiManager.h"

#include "Engine/KestraneCommon/EditorParts.h"
#include "Engine/KestraneCommon/KeyboardProtocol.h"
#include "ZVFramework/Midi/MidiComm.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"

#include <atomic>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Engine\\KestraneCommon\\MidiManager";

RaiseSite Site(const char* function, int line)
{
    return {function, kSourcePath, line};
}

// Ports opened for the length of one operation; releasing them closes them.
struct SOpenPorts
{
    RCPtr<LRefCountedObject> render;
    RCPtr<LRefCountedObject> capture;
    ZVRESULT captureResult = E_FAIL;
};

SOpenPorts OpenBothPorts(LMidiCommInterface& midiComm)
{
    SOpenPorts ports;
    const String name(LMidiManager::kDevicePortName);
    midiComm.OpenRenderPort(name, ports.render);
    ports.captureResult = midiComm.OpenCapturePort(name, ports.capture);
    return ports;
}

} // namespace

RCPtr<LMidiManager> LMidiManager::Create()
{
    RCPtr<LMidiManager> manager(new LMidiManager());
    manager->mMidiComm = LMidiComm::Create();
    manager->mCurrentMidiComm.store(manager->mMidiComm.Get(), std::memory_order_release);
    return manager;
}

LMidiManager::LMidiManager() : mHandler(new LNotificationHandler<LMidiManager>(this)) {}

LMidiManager::~LMidiManager() = default;

int LMidiManager::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                      const RCPtr<LNotification>& notification)
{
    return mHandler->Dispatch(sender, notification);
}

int LMidiManager::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                                         NotificationID id)
{
    mHandler->UnregisterHandler(distributor.Get(), id);
    return LNotificationClient::UnregisterNotification(distributor, id);
}

ZVRESULT LMidiManager::RegisterCaptureHandler()
{
    CAutoLock lock(mMidiComm->GetFilterLock());
    return mHandler->RegisterHandler(&LMidiManager::OnMidiDataCaptured, mMidiComm,
                                     kMidiDataCapturedNotification, 0);
}

ZVRESULT LMidiManager::UnregisterCaptureHandler()
{
    CAutoLock lock(mMidiComm->GetFilterLock());
    const ZVRESULT result = UnregisterHandler(mMidiComm, kMidiDataCapturedNotification);
    return mHandler->UnregisterHandler(mMidiComm.Get(), kMidiDataCapturedNotification) ? result : E_FAIL;
}

bool LMidiManager::OpenMidiPorts(const String& captureName, const String& renderName)
{
    UnregisterCaptureHandler();
    mMidiComm = LMidiComm::Create();
    mCurrentMidiComm.store(mMidiComm.Get(), std::memory_order_release);
    RegisterCaptureHandler();
    RCPtr<LRefCountedObject> capture;
    RCPtr<LRefCountedObject> render;
    mMidiComm->OpenCapturePort(captureName, capture);
    mMidiComm->OpenRenderPort(renderName, render);
    return capture && render;
}

int LMidiManager::SendSysEx(IArray<signed char>& message, const RCPtr<LRefCountedObject>& renderPort)
{
    if (!renderPort || !mMidiComm)
        return kResultFailed;
    if (KeyboardProtocol::FrameSysEx(message) < 0)
        return E_FAIL;
    return mMidiComm->Send(renderPort, message);
}

int LMidiManager::GetPresetFromMidiDevice(int program)
{
    constexpr const char* kFunction = "ZV::LMidiManager::GetPresetFromMidiDevice";
    if (!KeyboardProtocol::IsValidProgramNumber(program) || !OpenKeyboardPorts())
        return kResultFailed;
    Array<signed char> request;
    KeyboardProtocol::BuildGetProgramRequest(program, request);
    const SOpenPorts ports = OpenBothPorts(*mMidiComm);
    CheckResult(RegisterCaptureHandler(), Site(kFunction, 282));
    mReplyStored.store(false, std::memory_order_release);
    mPresetReplyLight.Reset();

    int result = kResultFailed;
    if (SendSysEx(request, ports.render) >= 0)
    {
        // The light opens only after the values were written, so the flag is settled once it is open.
        if (mPresetReplyLight.Wait(kReplyTimeoutMs) != kWaitSignalled)
            result = kResultNoReply;
        else if (mReplyStored.load(std::memory_order_acquire))
            result = 0;
    }
    CheckResult(UnregisterCaptureHandler(), Site(kFunction, 318));
    return result;
}

int LMidiManager::OnMidiDataCaptured(const RCPtr<LNotificationDistributor>& sender,
                                     const RCPtr<LNotification>& notification)
{
    const RCPtr<LMidiCaptureNotificationData> payload(notification ? notification->GetPayload() : nullptr);
    if (!payload || sender.Get() != mCurrentMidiComm.load(std::memory_order_acquire))
        return 1;
    const std::span<const std::uint8_t> reply = KeyboardProtocol::AsBytes(payload->mData);
    if (!KeyboardProtocol::IsProgramReply(reply) || mPresetReplyLight.IsSignalled())
        return 1;
    mReplyStored.store(StoreProgramReply(reply), std::memory_order_release);
    mPresetReplyLight.Set();
    return 1;
}

bool LMidiManager::StoreProgramReply(std::span<const std::uint8_t> reply)
{
    const auto blocks = KeyboardProtocol::CutProgramReply(reply);
    const RCPtr<LRootModuleEngine> engine = GetEditorEngine();
    if (!blocks || !engine)
        return false;
    const std::int32_t first = engine->GetFirstParamID();
    bool stored = true;
    for (std::size_t i = 0; i < blocks->size(); ++i)
    {
        Variant value;
        value.SetBytes((*blocks)[i].data(), static_cast<std::uint32_t>((*blocks)[i].size()));
        const ParamDescriptor descriptor(first + static_cast<std::int32_t>(i));
        stored = engine->SetDeviceParamValue(descriptor, value) >= 0 && stored;
    }
    return stored;
}

ZVRESULT LMidiManager::OpenKeyboardRenderPort(RCPtr<LRefCountedObject>& render)
{
    render = nullptr;
    if (!OpenKeyboardPorts())
        return kResultFailed;
    return mMidiComm->OpenRenderPort(kDevicePortName, render);
}

int LMidiManager::SendPresetToMidiDevice(int program)
{
    if (!KeyboardProtocol::IsValidProgramNumber(program))
        return E_FAIL;
    RCPtr<LRefCountedObject> render;
    const ZVRESULT opened = OpenKeyboardRenderPort(render);
    if (!render)
        return opened;
    Array<signed char> message;
    const ZVRESULT built = BuildProgramFromEngine(program, message);
    if (built < 0)
        return built;
    return SendSysEx(message, render);
}

ZVRESULT LMidiManager::BuildProgramFromEngine(int program, IArray<signed char>& message)
{
    const RCPtr<LRootModuleEngine> engine = GetEditorEngine();
    if (!engine)
        return E_FAIL;
    Array<ParamValue> values;
    engine->GetParamValues({engine->GetFirstParamID(), static_cast<std::int32_t>(kDeviceParamCount)}, values,
                           -1);
    KeyboardProtocol::ProgramBlocks blocks;
    if (values.GetCount() < blocks.size())
        return E_FAIL;
    for (std::uint32_t i = 0; i < blocks.size(); ++i)
    {
        const Variant& value = values.GetAt(i)->mValue;
        if (value.GetType() == Variant::kList)
            return E_NOTIMPL;
        if (value.GetType() != Variant::kBytes)
            return E_FAIL;
        std::uint32_t size = 0;
        const void* data = value.GetData(size);
        blocks[i] = {static_cast<const std::uint8_t*>(data), size};
    }
    return KeyboardProtocol::BuildProgramMessage(program, blocks, message);
}

int LMidiManager::OpenDeviceRenderPort(String, int, int)
{
    RCPtr<LRefCountedObject> render;
    return OpenKeyboardRenderPort(render);
}

int LMidiManager::RequestNonPresetParameterFromDevice(String, int)
{
    constexpr const char* kFunction = "ZV::LMidiManager::RequestNonPresetParameterFromDevice";
    if (!OpenKeyboardPorts())
        return E_FAIL;
    const SOpenPorts ports = OpenBothPorts(*mMidiComm);
    CheckResult(RegisterCaptureHandler(), Site(kFunction, 436));
    mParameterReplyLight.Reset();
    CheckResult(UnregisterCaptureHandler(), Site(kFunction, 467));
    return ports.captureResult;
}

int LMidiManager::SendMidiMessage(IArray<signed char>& message)
{
    RCPtr<LRefCountedObject> render;
    const ZVRESULT opened = OpenKeyboardRenderPort(render);
    if (!render)
        return opened;
    return mMidiComm->Send(render, message);
}

bool LMidiManager::OpenDevicePorts()
{
    return OpenKeyboardPorts();
}

bool LMidiManager::IsDeviceFirmwareVersionUseable()
{
    constexpr const char* kFunction = "ZV::LMidiManager::IsDeviceFirmwareVersionUseable";
    if (!OpenKeyboardPorts())
        return false;
    const SOpenPorts ports = OpenBothPorts(*mMidiComm);
    if (ports.captureResult < 0)
        return false;
    CheckResult(RegisterCaptureHandler(), Site(kFunction, 504));
    mIdentityReplyLight.Reset();
    bool useable = false;
    if (SendIdentityRequest(ports.render) >= 0)
        useable = mIdentityReplyLight.Wait(kReplyTimeoutMs) == kWaitSignalled;
    CheckResult(UnregisterCaptureHandler(), Site(kFunction, 535));
    return useable;
}

int LMidiManager::SendIdentityRequest(const RCPtr<LRefCountedObject>& renderPort)
{
    if (!renderPort)
        return E_FAIL;
    SimpleFixedArray<signed char, 8> request;
    KeyboardProtocol::BuildIdentityRequest(request);
    return SendSysEx(request, renderPort);
}

} // namespace ZV

namespace
{

// With the manager itself, so that only programs that use one link it.
std::atomic<EditorMidiManagerSource> gMidiManagerSource{nullptr};

} // namespace

void SetEditorMidiManagerSource(EditorMidiManagerSource source)
{
    gMidiManagerSource.store(source);
}

ZV::RCPtr<ZV::LMidiManager> GetEditorMidiManager()
{
    const EditorMidiManagerSource source = gMidiManagerSource.load();
    if (!source)
        return nullptr;
    return source();
}
