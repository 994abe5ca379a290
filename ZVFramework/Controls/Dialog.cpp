#include "ZVFramework/Controls/Dialog.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/Controls/ControlKeys.h"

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
    IApplicationServices* application = GetApplicationServices();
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
        CloseWith(*control, button.second);
        return 1;
    }
    return 1;
}

void LDialog::CloseWith(LControl& button, std::int32_t result)
{
    // The confirming buttons take the focus first, so that a control that may be editing completes its
    // edit; one that refuses to give up the focus keeps the dialog open.
    if (result == ResultOk && button.SetFocus(true) < 0)
        return;
    EndDialog(result);
}

std::int32_t LDialog::AnswerKey(const KeyCode& key)
{
    switch (key.GetCode())
    {
    case Key::Enter:
        for (const char16_t* name : {u"buttonOK", u"buttonClose"})
            if (const RCPtr<LControl> button = FindChild(name); button && button->TakesPointerInput())
            {
                CloseWith(*button, ResultOk);
                return S_OK;
            }
        return S_FALSE;
    case Key::Escape:
        if (const RCPtr<LControl>& cancel = FindChild(u"buttonCancel");
            cancel && !cancel->TakesPointerInput())
            return S_FALSE;
        EndDialog(ResultCancel);
        return S_OK;
    default:
        return S_FALSE;
    }
}

std::int32_t LDialog::OnKeyHook(const RCPtr<LKeyParam>& param)
{
    return param ? AnswerKey(param->GetKey()) : S_FALSE;
}

std::int32_t LDialog::ProcessKey(const RCPtr<LKeyParam>& param)
{
    if (param && AnswerKey(param->GetKey()) == S_OK)
        return S_OK;
    return LScrollView::ProcessKey(param);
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
