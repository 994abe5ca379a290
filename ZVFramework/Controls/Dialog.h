#pragma once
// The base of modal dialog controls: a scroll view whose skin gives it
// standard buttons by child name ("buttonOK" ... "buttonNo"). A click on one
// closes the dialog with that button's result code; closing is announced as
// "NID_DIALOG_CLOSING" (an LCancelArgs payload that listeners may set to keep
// the dialog open), then ends the modal loop of the dialog's root window and
// is announced as "NID_DIALOG_CLOSED". Enter that no control inside took
// answers as its "buttonOK" (else "buttonClose") would, Escape as Cancel (2).
// ShowModal runs the dialog in a modal window of its own. User-interface
// thread only.

#include "ZVFramework/ControlBase/DialogCloseTarget.h"
#include "ZVFramework/Controls/ScrollView.h"

namespace ZV
{

// The payload of "NID_DIALOG_CLOSING": a listener sets Cancel to keep the dialog open.
class LCancelArgs final : public virtual LRefCountedObject
{
public:
    bool Cancel = false;
};

class LDialog : public LScrollView, public IDialogCloseTarget
{
public:
    // The result codes of the standard buttons.
    enum Result : std::int32_t
    {
        ResultOk = 1,
        ResultCancel = 2,
        ResultAbort = 3,
        ResultRetry = 4,
        ResultIgnore = 5,
        ResultYes = 6,
        ResultNo = 7,
    };

    LDialog(const RCPtr<LControl>& parent, const String& name) : LScrollView(parent, name) {}

    // Asks the dialog's handler table before the scroll view's and the control's.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    // The scroll view's initialisation, then the present standard buttons'
    // "NID_LEFT_CLICK" wired to OnButtonClick; the scroll view's result.
    ZVRESULT Initialize() override;
    // Enter and Escape, when the dialog holds the focus itself or a control
    // inside passed them on (AnswerKey); other keys go the control's way.
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override;
    std::int32_t ProcessKey(const RCPtr<LKeyParam>& param) override;
    // Runs the dialog in a new modal window: the result it ended with, or E_FAIL
    // when no window could be made.
    virtual std::int32_t ShowModal();
    // After a close went through; does nothing.
    virtual void OnClosed() {}

    // The close request: stores the result, sends "NID_DIALOG_CLOSING" and,
    // unless a listener cancelled, ends the root window's modal loop with it
    // (a dialog without a root window ends none), sends "NID_DIALOG_CLOSED"
    // and runs OnClosed. 0.
    ZVRESULT EndDialog(std::int32_t result) override;
    std::int32_t GetResult() const { return mResult; }

private:
    // "buttonOK" and "buttonClose" take the focus first and close only when
    // they got it; the others close at once. 1.
    int OnButtonClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    // The close a standard button asks for; a confirming one only once it took the focus.
    void CloseWith(LControl& button, std::int32_t result);
    // Enter: the first of "buttonOK" and "buttonClose" that is shown and enabled
    // closes as if clicked (nothing without one). Escape: Cancel, unless a
    // "buttonCancel" is there and disabled or hidden. S_OK when the key was used.
    std::int32_t AnswerKey(const KeyCode& key);

    RCPtr<LNotificationHandler<LDialog>> mHandler;
    std::int32_t mResult = 0;
};

} // namespace ZV
