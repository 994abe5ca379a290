#include "ZVFramework/Controls/StatusBar.h"

#include "ZVFramework/Controls/ControlHelpers.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <utility>

namespace ZV
{

namespace
{

constexpr const char16_t* kSetStatusText = u"NID_SET_STATUS_TEXT";

} // namespace

LStatusBar::LStatusBar(const RCPtr<LControl>& parent, const String& name)
    : LControl(parent, name), mQueue(MakeRC<LNotificationQueue>())
{
}

ZVRESULT LStatusBar::Initialize()
{
    const ZVRESULT result = LControl::Initialize();
    const RCPtr<LControl> self = KeepAlive();
    mHandler = MakeRC<LNotificationHandler<LStatusBar>>(this);
    mHandler->RegisterHandler(&LStatusBar::OnSetStatusText, self, kSetStatusText,
                              LNotificationDistributor::LatestOnly);
    // The queue's hold on the bar is a back reference, dropped on the final release.
    if (mQueue->Attach(self) == S_OK)
    {
        mQueueAttached = true;
        AdjustBackReferenceCount(1);
    }
    StartIdle();
    mLabel = FindChildAs<LLabel>(*this, u"label1");
    if (mLabel)
        mDefaultText = mLabel->LookupString(String(u"LABEL"));
    if (Failed(result))
        return result;
    return mLabel ? result : E_FAIL;
}

ZVRESULT LStatusBar::ReadCreateParams()
{
    const ZVRESULT result = LControl::ReadCreateParams();
    SetNotFocusable(true);
    return result;
}

int LStatusBar::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LControl::ReceiveNotification(sender, notification);
}

int LStatusBar::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LControl::UnregisterNotification(distributor, id);
}

ZVRESULT LStatusBar::ReleaseBackReferences()
{
    mQueue->Detach();
    if (std::exchange(mQueueAttached, false))
        AdjustBackReferenceCount(-1);
    return LControl::ReleaseBackReferences();
}

void LStatusBar::OnIdle()
{
    mQueue->ProcessQueue(false);
}

ZVRESULT LStatusBar::SetTextNow(const String& text)
{
    if (!mLabel)
        return E_FAIL;
    const RCPtr<LControl> self = KeepAlive();
    mQueue->ProcessQueue(false);
    mLabel->SetText(text);
    if (const RCPtr<LRootWindow> root = GetRootWindow())
        root->RedrawAll();
    return S_OK;
}

ZVRESULT LStatusBar::PostText(const String& text)
{
    if (!mLabel)
        return E_FAIL;
    return PostNotification(mQueue, kSetStatusText, LWrapperStringable<String>::Create(text));
}

int LStatusBar::OnSetStatusText(const RCPtr<LNotificationDistributor>&,
                                const RCPtr<LNotification>& notification)
{
    if (mLabel && notification && notification->GetPayload())
        mLabel->SetText(notification->GetPayload()->ToString());
    return 1;
}

} // namespace ZV
