#pragma once
// The program-file manager: writes the engine's program into a program file (ProgramFile.h) and reads
// one back into the engine, whose change notifications then bring the values to the panels. A load is
// announced to the manager's own clients before ("NID_PRESETFILE_PRE_LOAD") and after
// ("NID_PRESETFILE_POST_LOAD", with the result); a file named by "NID_GLOBAL_LOAD_CONTROL_PANEL_SETTINGS"
// on the "application" centre is loaded too. It shows no message: the device view that owns it does.
//
// A file is checked whole before any value reaches the engine, so a refused file changes nothing; a
// save replaces the old file in one step, so a failed save leaves it as it was. Created by Create and
// held by its owner; its registration on the centre holds it only as a back reference. User-interface
// thread only; a file is open only within one call.

#include "ZVFramework/Notification/NotificationHandler.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

// The payload of "NID_PRESETFILE_POST_LOAD": the load's result.
class LPresetFileLoadNotificationData final : public LRefCountedObject
{
public:
    static RCPtr<LPresetFileLoadNotificationData> Create(std::int32_t result);
    std::int32_t GetResult() const { return mResult; }

private:
    explicit LPresetFileLoadNotificationData(std::int32_t result) : mResult(result) {}

    std::int32_t mResult;
};

class LPresetManager final : public LNotificationClient, public LNotificationDistributor
{
public:
    static constexpr const char16_t* kPreLoadNotification = u"NID_PRESETFILE_PRE_LOAD";
    static constexpr const char16_t* kPostLoadNotification = u"NID_PRESETFILE_POST_LOAD";
    static constexpr const char16_t* kLoadSettingsNotification = u"NID_GLOBAL_LOAD_CONTROL_PANEL_SETTINGS";

    // A new manager registered for kLoadSettingsNotification on the "application" centre; raises
    // "Failed Result" when the registration fails.
    static RCPtr<LPresetManager>& Create(RCPtr<LPresetManager>& out);
    LPresetManager(const LPresetManager&) = delete;
    LPresetManager& operator=(const LPresetManager&) = delete;

    // Sends kPreLoadNotification, reads the file, sends kPostLoadNotification with the result and
    // returns it.
    std::int32_t LoadFile(const String& path);
    // Reads the file and, when it is whole and holds only the program's values, writes them into the
    // engine in file order: a ProgramFile result (kReadMalformed also when it cannot be opened or read,
    // or is larger than ProgramFile::kMaxFileSize).
    std::int32_t ReadFile(const String& path);
    // Writes the engine's program to the file: 0, or E_FAIL when the engine holds no four values a file
    // may hold or the file cannot be written whole.
    ZVRESULT SaveFile(const String& path);

    // Loads the file that a wrapped string payload names; 1 in every case.
    int OnGlobalLoadControlPanelSettings(const RCPtr<LNotificationDistributor>& sender,
                                         const RCPtr<LNotification>& notification);

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id) override;

    bool IsRegistered() const { return mRegistered; }

private:
    LPresetManager();
    ~LPresetManager() override;

    RCPtr<LNotificationHandler<LPresetManager>> mHandler;
    bool mRegistered = false;
};

} // namespace ZV
