#pragma once
// A status bar: one line of text in its child label "label1". A text is set at
// once (with a repaint of the whole window) or posted to the bar's own queue,
// which the bar delivers through itself at every idle pass; of several texts
// posted before a pass only the last shows. The default text is the label's
// "LABEL" string. The bar holds an idle request and its queue for its whole
// life and detaches the queue on its final release. Without "label1" (a label)
// Initialize answers E_FAIL and the text operations do nothing.
// User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/Notification/NotificationQueue.h"

namespace ZV
{

class LLabel;

class LStatusBar final : public LControl
{
public:
    LStatusBar(const RCPtr<LControl>& parent, const String& name);

    void OnIdle() override;
    ZVRESULT Initialize() override;
    ZVRESULT ReadCreateParams() override;
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;
    ZVRESULT ReleaseBackReferences() override;

    // Delivers what is queued, then shows the text and repaints the window at
    // once; 0, or E_FAIL without the label.
    ZVRESULT SetTextNow(const String& text);
    // "NID_SET_STATUS_TEXT" with the text, for the next idle pass; the post's
    // result, or E_FAIL without the label.
    ZVRESULT PostText(const String& text);
    String GetDefaultText() const { return mDefaultText; }

private:
    int OnSetStatusText(const RCPtr<LNotificationDistributor>& sender,
                        const RCPtr<LNotification>& notification);

    RCPtr<LNotificationQueue> mQueue;
    bool mQueueAttached = false;
    RCPtr<LNotificationHandler<LStatusBar>> mHandler;
    RCPtr<LLabel> mLabel;
    String mDefaultText;
};

} // namespace ZV
