#include "UI/DriverCommon/PresetManager.h"

#include "Engine/KestraneCommon/EditorParts.h"
#include "Engine/KestraneCommon/KeyboardProtocol.h"
#include "UI/DriverCommon/ProgramFile.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "UI\\DriverCommon\\PresetManager";
// The program file is read in steps of this size.
constexpr std::uint32_t kReadStep = 512;

// The file's bytes; nothing when it cannot be opened or read or is larger than a program file can be.
std::optional<std::vector<std::uint8_t>> ReadWhole(const String& path)
{
    if (path.IsEmpty())
        return std::nullopt;
    File file(path, String(), File::kRead);
    if (!file.IsOpen())
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t step[kReadStep];
    try
    {
        for (std::int32_t count; (count = file.Read(step, kReadStep)) > 0;)
        {
            bytes.insert(bytes.end(), step, step + count);
            if (bytes.size() > ProgramFile::kMaxFileSize)
                return std::nullopt;
        }
    }
    catch (const std::runtime_error&)
    {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

RCPtr<LPresetFileLoadNotificationData> LPresetFileLoadNotificationData::Create(std::int32_t result)
{
    return RCPtr<LPresetFileLoadNotificationData>(new LPresetFileLoadNotificationData(result));
}

LPresetManager::LPresetManager() : mHandler(new LNotificationHandler<LPresetManager>(this)) {}

LPresetManager::~LPresetManager() = default;

RCPtr<LPresetManager>& LPresetManager::Create(RCPtr<LPresetManager>& out)
{
    out = RCPtr<LPresetManager>(new LPresetManager());
    if (out->mHandler)
    {
        CheckResult(out->mHandler->RegisterHandler(&LPresetManager::OnGlobalLoadControlPanelSettings,
                                                   GetApplicationNotificationCenter(), kLoadSettingsNotification,
                                                   0),
                    {"ZV::LPresetManager::Create", kSourcePath, 29});
        out->mRegistered = true;
    }
    return out;
}

std::int32_t LPresetManager::LoadFile(const String& path)
{
    Distribute(LNotification::Create(kPreLoadNotification, LNotification::GetEmptyPayload()));
    const std::int32_t result = ReadFile(path);
    Distribute(LNotification::Create(kPostLoadNotification, LPresetFileLoadNotificationData::Create(result)));
    return result;
}

std::int32_t LPresetManager::ReadFile(const String& path)
{
    const auto bytes = ReadWhole(path);
    if (!bytes)
        return ProgramFile::kReadMalformed;
    std::vector<ParamValue> values;
    const std::int32_t result = ProgramFile::Read(*bytes, values);
    // A value the engine refuses does not stop the others.
    if (const auto engine = GetEditorEngine())
    {
        for (const ParamValue& value : values)
            engine->SetDeviceParamValue(value.mDescriptor, value.mValue);
    }
    return result;
}

ZVRESULT LPresetManager::SaveFile(const String& path)
{
    const auto engine = GetEditorEngine();
    if (!engine)
        return E_FAIL;
    Array<ParamValue> values;
    const auto count = static_cast<std::int32_t>(KeyboardProtocol::kProgramBlockSizes.size());
    engine->GetParamValues({engine->GetFirstParamID(), count}, values, -1);
    std::vector<std::uint8_t> file;
    if (ProgramFile::Write(values, file) < 0)
        return E_FAIL;
    return File::Replace(path, file.data(), static_cast<std::uint32_t>(file.size()));
}

int LPresetManager::OnGlobalLoadControlPanelSettings(const RCPtr<LNotificationDistributor>&,
                                                     const RCPtr<LNotification>& notification)
{
    if (const auto* path = dynamic_cast<const LWrapperStringable<String>*>(notification->GetPayload().Get()))
        LoadFile(*path);
    return 1;
}

int LPresetManager::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                        const RCPtr<LNotification>& notification)
{
    return mHandler->Dispatch(sender, notification);
}

int LPresetManager::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    mHandler->UnregisterHandler(distributor.Get(), id);
    return LNotificationClient::UnregisterNotification(distributor, id);
}

} // namespace ZV
