#include "ZVFramework/ControlBase/Clipboard.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

namespace ZV
{

namespace
{

Platform::IClipboard* Backend()
{
    return Platform::GetShellServices().Clipboard;
}

} // namespace

RCPtr<LClipboard> LClipboard::Create()
{
    return RCPtr<LClipboard>(new LClipboard);
}

LClipboard::~LClipboard()
{
    if (mObservedBackend && mObservedBackend == Backend())
        mObservedBackend->SetOwnershipLostHandler({});
}

ZVRESULT LClipboard::Initialize()
{
    try
    {
        mHandler = RCPtr<LNotificationHandler<LClipboard>>(new LNotificationHandler<LClipboard>(this));
        const RCPtr<LNotificationDistributor> center = GetApplicationNotificationCenter();
        const auto site = [](int line) {
            return RaiseSite{"ZV::LClipboard::Initialize", "System\\ClipBoard", line};
        };
        CheckResult(mHandler->RegisterHandler(&LClipboard::OnCut, center, u"NID_EDIT_CUT_REQ", 0), site(41));
        CheckResult(mHandler->RegisterHandler(&LClipboard::OnCopy, center, u"NID_EDIT_COPY_REQ", 0),
                    site(42));
        CheckResult(mHandler->RegisterHandler(&LClipboard::OnPaste, center, u"NID_EDIT_PASTE_REQ", 0),
                    site(43));
        CheckResult(mHandler->RegisterHandler(&LClipboard::OnDelete, center, u"NID_EDIT_DELETE_REQ", 0),
                    site(44));
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
    if (Platform::IClipboard* backend = Backend())
    {
        backend->SetOwnershipLostHandler([this] { OnOwnershipLost(); });
        mObservedBackend = backend;
    }
    mInitialized = true;
    return 0;
}

int LClipboard::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification)
{
    if (!mInitialized || !mHandler)
        return 0;
    const RCPtr<LClipboard> keepAlive(this);
    return mHandler->Dispatch(sender, notification);
}

int LClipboard::OnCut(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    PerformEdit(EditCut);
    return 1;
}

int LClipboard::OnCopy(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    PerformEdit(EditCopy);
    return 1;
}

int LClipboard::OnPaste(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    PerformEdit(EditPaste);
    return 1;
}

int LClipboard::OnDelete(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
{
    PerformEdit(EditDelete);
    return 1;
}

RCPtr<LControl> LClipboard::FindWillingTarget(std::int32_t operation) const
{
    IApplicationServices* application = GetApplicationServices();
    if (!application)
        return {};
    const RCPtr<LRootWindow> window = application->GetActiveRootWindow();
    if (!window)
        return {};
    const RCPtr<LControl> focus = window->GetFocusControl();
    if (!focus)
        return {};
    RCPtr<LControl> target = focus->GetEditTarget();
    if (!target || !target->IsEditTarget() || !target->CanPerformEdit(operation))
        return {};
    return target;
}

void LClipboard::PerformEdit(std::int32_t operation)
{
    if (const RCPtr<LControl> target = FindWillingTarget(operation))
        target->PerformEdit(operation);
}

bool LClipboard::CanPerformEdit(std::int32_t operation)
{
    return static_cast<bool>(FindWillingTarget(operation));
}

ConstRCPtr<LRefCountedObject> LClipboard::GetText()
{
    Platform::IClipboard* backend = Backend();
    if (!backend)
        return mContent;
    const std::uint32_t sequence = backend->GetSequenceNumber();
    if (sequence == mSequenceNumber || backend->HoldsOwnPrivateContent())
        return mContent;
    if (!backend->HasText())
    {
        mContent = nullptr;
        return mContent;
    }
    if (!backend->Open())
        return mContent;
    const std::optional<std::u16string> text = backend->ReadText();
    backend->Close();
    mContent = text ? ConstRCPtr<LRefCountedObject>(Text::Create(String(text->c_str())).Get())
                    : ConstRCPtr<LRefCountedObject>();
    mSequenceNumber = backend->GetSequenceNumber();
    return mContent;
}

ZVRESULT LClipboard::SetText(const ConstRCPtr<LRefCountedObject>& content)
{
    if (mBusy)
        return 1;
    mBusy = true;
    mContent = content;
    ZVRESULT result = 0;
    if (content)
    {
        Platform::IClipboard* backend = Backend();
        result = backend ? WriteContent(*backend) : E_FAIL;
    }
    mBusy = false;
    return result;
}

ZVRESULT LClipboard::WriteContent(Platform::IClipboard& backend)
{
    if (!backend.Open())
        return E_FAIL;
    bool written = backend.Empty();
    if (written)
    {
        if (const auto* text = dynamic_cast<const Text*>(mContent.Get()))
            written = backend.WriteText(std::u16string_view(text->GetString(), text->GetLength()));
        else
            written = backend.WritePrivate();
    }
    backend.Close();
    mSequenceNumber = backend.GetSequenceNumber();
    return written ? 0 : E_FAIL;
}

void LClipboard::OnOwnershipLost() noexcept
{
    SetText(nullptr);
}

} // namespace ZV
