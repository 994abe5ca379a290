#include "ZVFramework/Application/FrameworkApp.h"

#include "ZVFramework/Application/IdleWakeTimer.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/Application/StartupError.h"
#include "ZVFramework/ControlBase/AutoCursor.h"
#include "ZVFramework/ControlBase/Clipboard.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Controls/StatusBar.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <vector>

namespace ZV
{

namespace
{

// Written by the application's constructor and destructor only; read from any thread.
std::atomic<LFrameworkApp*> gApplication{nullptr};

constexpr const char16_t* kExitRequest = u"NID_APP_EXIT_REQ";

// Empty references answered where no object exists. Their types are completed
// only by layers above this one, so, like an array's empty slot, the reference
// is zeroed storage of one pointer, never constructed or destroyed here.
template <class Pointer>
const Pointer& EmptyStatic()
{
    static_assert(sizeof(Pointer) == sizeof(void*) && std::is_standard_layout_v<Pointer>);
    alignas(Pointer) static const unsigned char empty[sizeof(Pointer)] = {};
    return *reinterpret_cast<const Pointer*>(empty);
}

// Under the busy cursor: the focus taken away, the root control given its descriptor of the current
// skin set, the bounds read again and the whole window invalidated, the focus given back.
void Restyle(LRootWindow& window, const RCPtr<LControlFactory>& factory)
{
    const CAutoCursor busy(String(u"Loading Skin..."));
    // The focused control hears of the change the way it hears of the window going inactive.
    const bool hadFocus = window.IsActive();
    if (hadFocus)
        window.OnWindowFocusLost();
    if (factory)
        factory->ReapplyDescriptor(window.GetRootControl());
    const RectT<std::int32_t> bounds = window.GetScreenBounds();
    window.InvalidateRect(0, 0, bounds.width, bounds.height);
    if (hadFocus)
        window.RestoreFocus();
}

// The application's status bar while it has a root window; else null. Others read the bar; the
// application alone sets its text.
LStatusBar* FindStatusBar(LFrameworkApp& application)
{
    if (application.GetRootWindows().GetCount() == 0)
        return nullptr;
    return const_cast<LStatusBar*>(application.GetStatusBar().Get());
}

// The field is empty before the object goes, so nothing it releases finds it half gone.
template <class T>
void ReleaseField(RCPtr<T>& field)
{
    RCPtr<T> released = std::move(field);
    released = nullptr;
}

} // namespace

LFrameworkApp* GetApplication()
{
    return gApplication.load();
}

LFrameworkApp::LFrameworkApp(const RCPtr<LControlFactory>& factory,
                             const RCPtr<LStringTable>& frameworkStrings, const String& commandLine)
    : mControlFactory(factory), mCommandLine(commandLine.ToNarrow()), mFrameworkStringTable(frameworkStrings),
      mHotKeyManager(LGlobalHotKeyManager::Create(GetApplicationNotificationCenter()->GetPostingReceiver())),
      mClipboard(LClipboard::Create())
{
    gApplication.store(this);
    SetApplicationServices(this);
    if (mControlFactory)
        mControlFactory->GetApplicationStringTable(mApplicationStringTable);
}

LFrameworkApp::~LFrameworkApp()
{
    UnregisterAll();
    // The global is empty before the manager goes.
    RCPtr<LNotificationCenterManager> centers = std::move(LNotificationCenterManager::GetInstance());
    centers = nullptr;
    LNotification::SetPooling(false);
    if (GetApplicationServices() == this)
        SetApplicationServices(nullptr);
    LFrameworkApp* self = this;
    gApplication.compare_exchange_strong(self, nullptr);
}

int LFrameworkApp::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                       const RCPtr<LNotification>& notification)
{
    if (notification && GetNotificationName(notification->GetID()) == String(kExitRequest))
        RequestExit();
    return 0;
}

void LFrameworkApp::RequestExit()
{
    mExitRequested = true;
    for (std::uint32_t i = mRootWindows.GetCount(); i > 1; --i)
    {
        if (const RCPtr<LRootWindow>& window = *mRootWindows.GetAtConst(i - 1))
            window->EndModal(0);
    }
}

ZVRESULT LFrameworkApp::HandleCommandLine(const String&)
{
    return 0;
}

ZVRESULT LFrameworkApp::HandleCommandLineAfterStartup(const String&)
{
    return 0;
}

ZVRESULT LFrameworkApp::HandleCopyData(const String&)
{
    return 0;
}

int LFrameworkApp::Run()
{
    if (mRootWindows.GetCount() != 0)
    {
        if (const RCPtr<LRootWindow>& mainWindow = *mRootWindows.GetAtConst(0))
            mainWindow->RedrawAll();
    }
    OnBeforeMessageLoop();
    ProcessIdle(true);
    try
    {
        RunMessageLoop();
    }
    catch (...)
    {
        const StartupErrorTexts texts = GetStartupErrorTexts(mFrameworkStringTable);
        ShowMessageBox(texts.Text, texts.Caption, Platform::MessageBoxIconError);
        PostNotification(GetApplicationNotificationCenter(), kExitRequest, LNotification::GetEmptyPayload());
    }
    return ProcessIdle(true) ? 1 : 0;
}

const ConstRCPtr<LStatusBar>& LFrameworkApp::GetStatusBar()
{
    return EmptyStatic<ConstRCPtr<LStatusBar>>();
}

std::int32_t LFrameworkApp::GetCurrentSkinIndex()
{
    std::int32_t index = 0;
    const std::int32_t handle = GetIniFile(1);
    if (handle != 0)
        GetSettingsManager()->GetIniValueInt(handle, u"CurrentSkinIndex", 0, index);
    return index;
}

ZVRESULT LFrameworkApp::SetSkin(std::int32_t index)
{
    String face;
    float size = 0.0f;
    std::int32_t style = 0;
    CheckResult(GetDefaultFont(face, size, style),
                {"ZV::LFrameworkApp::SetSkin", "Application\\FrameworkApp", 228});
    // A negative index, stored by hand, selects the first skin set.
    const std::int32_t selected = std::max(index, 0);
    if (mControlFactory)
    {
        mControlFactory->SetCurrentSkinIndex(selected);
        mControlFactory->GetSkinFont(face, size, style);
    }
    mApplicationFont = LFont::FindOrCreate(face, size, style);
    // The first control made measures text in this font; its face is found while the window is made.
    Platform::ResolveFaceAhead(ConvertToUtf8(face.GetString(), face.GetLength()).GetString(), style);
    // A snapshot: restyling runs an idle pass, which may close windows.
    std::vector<RCPtr<LRootWindow>> windows;
    for (std::uint32_t i = 0; i < mRootWindows.GetCount(); ++i)
        windows.push_back(*mRootWindows.GetAtConst(i));
    for (const RCPtr<LRootWindow>& window : windows)
    {
        if (window)
            Restyle(*window, mControlFactory);
    }
    const std::int32_t handle = GetIniFile(1);
    if (handle != 0)
        GetSettingsManager()->SetIniValueInt(handle, u"CurrentSkinIndex", selected);
    return 0;
}

ZVRESULT LFrameworkApp::RunApplicationStartup()
{
    try
    {
        LNotification::SetPooling(true);
        mHotKeyManager->GetBindings().LoadFromStringTable(mApplicationStringTable.Get(), u"GHK");
        if (mClipboard->Initialize() < 0)
            return E_FAIL;
        if (mControlFactory)
        {
            const auto count = static_cast<std::int32_t>(mControlFactory->GetSkinSets().GetCount());
            // Without a skin set there is no window to make.
            if (count == 0)
                return E_FAIL;
            SetSkin(std::min(GetCurrentSkinIndex(), count - 1));
        }
        return 0;
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
}

const RCPtr<LRenderer>& LFrameworkApp::GetRenderer()
{
    // Fonts and text layouts measure through the main window's renderer.
    if (mRootWindows.GetCount() == 0)
        return EmptyStatic<RCPtr<LRenderer>>();
    return mRootWindows.GetAtConst(0)->Get()->GetRenderer();
}

std::int32_t LFrameworkApp::AddRootWindow(const RCPtr<LRootWindow>& window)
{
    const std::int32_t index = mRootWindows.IndexOf(window);
    return index >= 0 ? index : mRootWindows.Add(window);
}

std::int32_t LFrameworkApp::RemoveRootWindow(const RCPtr<LRootWindow>& window)
{
    const std::int32_t index = mRootWindows.IndexOf(window);
    if (index >= 0)
        mRootWindows.RemoveItems(static_cast<std::uint32_t>(index), 1);
    return index;
}

IIniFileManager* LFrameworkApp::GetSettingsManager()
{
    return GetIniFileManager().Get();
}

bool LFrameworkApp::ProcessIdle(bool firstPass)
{
    bool more = LNotificationCenterManager::GetInstance()->ProcessQueues(firstPass);
    // A snapshot: delivery may close windows, which leave the list meanwhile.
    std::vector<RCPtr<LRootWindow>> windows;
    for (std::uint32_t i = mRootWindows.GetCount(); i > 0; --i)
        windows.push_back(*mRootWindows.GetAtConst(i - 1));
    for (const RCPtr<LRootWindow>& window : windows)
    {
        if (window)
            more = window->ProcessQueuedNotifications(firstPass) || more;
    }
    // A window's delivery may post to a queue delivered earlier in this pass
    // (a panel's request answered by the engine on the "application" centre):
    // that work gets the next pass, not the loop's next wake-up.
    more = more || LNotificationCenterManager::GetInstance()->HasQueuedNotifications() ||
           std::any_of(windows.begin(), windows.end(),
                       [](const RCPtr<LRootWindow>& window) { return window && window->GetCount() != 0; });
    if (mIdleWakeTimer)
        mIdleWakeTimer->Update([this] { return WantsIdlePass(); });
    return more;
}

bool LFrameworkApp::WantsIdlePass() const
{
    if (LNotificationCenterManager::GetInstance()->WantsIdlePass())
        return true;
    for (std::uint32_t i = 0; i < mRootWindows.GetCount(); ++i)
        if (const RCPtr<LRootWindow>& window = *mRootWindows.GetAtConst(i); window && window->WantsIdlePass())
            return true;
    return false;
}

ZVRESULT LFrameworkApp::RunApplicationShutdown()
{
    ReleaseField(mControlFactory);
    // Before the notification centres go: both are registered there.
    ReleaseField(mHotKeyManager);
    ReleaseField(mClipboard);
    return 0;
}

const RCPtr<LRootWindow>& LFrameworkApp::GetActiveRootWindow() const
{
    for (std::uint32_t i = mRootWindows.GetCount(); i > 0; --i)
    {
        const RCPtr<LRootWindow>& window = *mRootWindows.GetAtConst(i - 1);
        if (window && window->IsActive())
            return window;
    }
    return RCPtrArray<LRootWindow, 1, 0>::GetNull();
}

ZVRESULT LFrameworkApp::SetStatusText(const String& text, bool immediate)
{
    LStatusBar* bar = FindStatusBar(*this);
    if (!bar)
        return E_FAIL;
    return immediate ? bar->SetTextNow(text) : bar->PostText(text);
}

ZVRESULT LFrameworkApp::ResetStatusText(bool immediate)
{
    LStatusBar* bar = FindStatusBar(*this);
    if (!bar)
        return E_FAIL;
    return SetStatusText(bar->GetDefaultText(), immediate);
}

} // namespace ZV
