#pragma once
// The application's one clipboard service. It turns the edit requests that hot
// keys and menus post to the "application" centre into an edit operation on
// the edit target of the active window's focused control, and moves content
// between the system and the clipboard back end (Platform::IClipboard of the
// installed shell services). It keeps the last content as an object, so that a
// read with no change in between costs nothing and gives the same object, and
// so that the clipboard can hold a content of this process's own that is no
// text: that content is current only while this process owns the clipboard.
// Created by the application, initialized once at start-up. User-interface thread.

#include "ZVFramework/Notification/NotificationHandler.h"
#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <cstdint>

namespace ZV
{

namespace Platform
{
class IClipboard;
}

class LControl;

// The argument of a control's CanPerformEdit and PerformEdit.
enum EditOperation : std::int32_t
{
    EditDelete = 0,
    EditCut = 1,
    EditCopy = 2,
    EditPaste = 3
};

class LClipboard final : public LNotificationClient
{
public:
    // Text on the clipboard, as GetText hands it out and SetText takes it.
    using Text = LWrapperStringable<String>;

    static RCPtr<LClipboard> Create();

    // Registers the four edit requests on the "application" centre; E_FAIL
    // (and no requests taken) when a registration fails.
    ZVRESULT Initialize();
    // Whether the focused control's edit target in the active window can do
    // the operation now; false without one.
    bool CanPerformEdit(std::int32_t operation);
    // The clipboard's content: a Text, this process's own object, or empty.
    ConstRCPtr<LRefCountedObject> GetText();
    // Puts the content on the clipboard (an empty one only forgets the stored
    // content). 0, E_FAIL when the system clipboard refused it (the content is
    // stored all the same), or 1 when called while a SetText runs.
    ZVRESULT SetText(const ConstRCPtr<LRefCountedObject>& content);

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;

private:
    LClipboard() = default;
    ~LClipboard() override;

    int OnCut(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&);
    int OnCopy(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&);
    int OnPaste(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&);
    int OnDelete(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&);
    void PerformEdit(std::int32_t operation);
    // The focused control's edit target in the active window when it can do
    // the operation now; empty otherwise.
    RCPtr<LControl> FindWillingTarget(std::int32_t operation) const;
    ZVRESULT WriteContent(Platform::IClipboard& backend);
    void OnOwnershipLost() noexcept;

    RCPtr<LNotificationHandler<LClipboard>> mHandler;
    std::uint32_t mSequenceNumber = 0;
    ConstRCPtr<LRefCountedObject> mContent;
    bool mInitialized = false;
    bool mBusy = false;
    // The back end told about this service, so the destructor can stop its calls.
    Platform::IClipboard* mObservedBackend = nullptr;
};

} // namespace ZV
