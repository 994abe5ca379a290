#include "ZVFramework/Controls/Dialog.h"

#include "ZVFramework/Application/FrameworkApp.h"

#include <array>
#include <utility>

namespace ZV
{

namespace
{

using ButtonResult = std::pair<const char16_t*, std::int32_t>;

// In the order of the result codes; wired from the last to the first.
constexpr std::array<ButtonResult, 8> kStandardButtons{{
    {u"buttonOK", LDialog::ResultOk},
    {u"buttonClose", LDialog::ResultOk},
    {u"buttonCancel", LDialog::ResultCancel},
    {u"buttonAbort", LDialog::ResultAbort},
    {u"buttonRetry", LDialog::ResultRetry},
    {u"buttonIgnore", LDialog::ResultIgnore},
    {u"buttonYes", LDialog::ResultYes},
    {u"buttonNo", LDialog::ResultNo},
}};

// The two buttons that confirm, and so first take the focus from a control that may be editing.
bool Confirms(const ButtonResult& button)
{
    return button.second == LDialog::ResultOk;
}

} // namespace

int LDialog::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                 const RCPtr<LNotification>& notification)
{
    if (mHandler && IsCreated())
        if (const int handled = mHandler->Dispatch(sender, notification))
            return handled;
    return LScrollView::ReceiveNotification(sender, notification);
}

ZVRESULT LDialog::Initialize()
{
    const ZVRESULT result = LScrollView::Initialize();
    mHandler = MakeRC<LNotificationHandler<LDialog>>(this);
    for (auto button = kStandardButtons.rbegin(); button != kStandardButtons.rend(); ++button)
    {
        if (const RCPtr<LControl>& child = FindChild(button->first))
            mHandler->RegisterHandler(&LDialog::OnButtonClick, child, u"NID_LEFT_CLICK", 0);
    }
    return result;
}

std::int32_t LDialog::ShowModal()
{
    LFrameworkApp* application = GetApplication();
    return application ? application->RunModal(RCPtr<LControl>(this), true) : E_FAIL;
}

int LDialog::OnButtonClick(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&)
{
    auto* control = dynamic_cast<LControl*>(sender.Get());
    if (!control)
        return 1;
    for (const ButtonResult& button : kStandardButtons)
    {
        if (control->GetName() != String(button.first))
            continue;
        // A control that refuses to give up the focus keeps the dialog open.
        if (Confirms(button) && control->SetFocus(true) < 0)
            return 1;
        EndDialog(button.second);
        return 1;
    }
    return 1;
}

ZVRESULT LDialog::EndDialog(std::int32_t result)
{
    const RCPtr<LDialog> self(this);
    mResult = result;
    const auto closing = MakeRC<LCancelArgs>();
    SendNotification(u"NID_DIALOG_CLOSING", closing);
    if (closing->Cancel)
        return S_OK;
    if (const RCPtr<LRootWindow> window = GetRootWindow())
        window->EndModal(mResult);
    SendNotification(u"NID_DIALOG_CLOSED", LNotification::GetEmptyPayload());
    OnClosed();
    return S_OK;
}

} // namespace ZV
