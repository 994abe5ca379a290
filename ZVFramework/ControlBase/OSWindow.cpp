#include "ZVFramework/ControlBase/OSWindow.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Application/IdleWakeTimer.h"
#include "ZVFramework/Application/ShellWindowHolder.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"

#include <algorithm>
#include <cstring>

namespace ZV
{

namespace
{

constexpr std::uint32_t kPointerModifiers = KeyCode::ModCtrl | KeyCode::ModShift | KeyCode::ModAlt;
constexpr std::uint32_t kWinKeys = KeyCode::ModWin | KeyCode::ModLeftWin | KeyCode::ModRightWin;
constexpr std::uint32_t kCharacterModifiers = KeyCode::ModCtrl | KeyCode::ModShift;
constexpr std::int32_t kAllButtons = 1 | 2 | 4;

// The process-wide cursor that SetCursor remembers.
Platform::CursorHandle gCursor = nullptr;

Platform::IWindowSystem& RequireWindowSystem()
{
    Platform::IWindowSystem* system = Platform::GetWindowSystem();
    if (!system)
        RaiseNullPointer("No window system", {"ZV::OSWindow::OSWindow", "ControlBase\\OSWindow", 1});
    return *system;
}

} // namespace

OSWindow::OSWindow() : mNative(RequireWindowSystem().CreateWindow(*this)) {}

OSWindow::~OSWindow()
{
    // A second instance must not hand over to a window that is gone.
    if (IShellWindowHolder* holder = GetShellWindowHolder())
        holder->ForgetShellWindow(this);
    if (IApplicationServices* application = GetApplicationServices();
        application && application->GetIdleWakeTimer() == mIdleTimer.get())
        application->SetIdleWakeTimer(nullptr);
    mIdleTimer = nullptr;
    mNative->Destroy();
    if (const RCPtr<LRootWindow> root = std::move(mRootWindow))
    {
        root->ForgetWindowServices();
        if (IApplicationServices* application = GetApplicationServices())
            application->RemoveRootWindow(root);
    }
    mRenderContext = nullptr;
    mRenderer = nullptr;
}

bool OSWindow::Create(const Platform::NativeWindowStyle& style)
{
    mParent = style.Parent;
    return mNative->Create(style);
}

ZVRESULT OSWindow::CreateRenderer(std::int32_t rendererType)
{
    RCPtr<LRenderer> renderer;
    LRenderer::Create(renderer, rendererType, mNative->GetClientRect(), mNative.get());
    if (Platform::GetShellServices().Loop)
    {
        mIdleTimer = std::make_unique<CIdleWakeTimer>(kIdleTimerMilliseconds);
        if (IApplicationServices* application = GetApplicationServices())
            application->SetIdleWakeTimer(mIdleTimer.get());
    }
    return AttachRenderer(renderer);
}

ZVRESULT OSWindow::AttachRenderer(const RCPtr<LRenderer>& renderer)
{
    mRenderer = renderer;
    if (renderer)
        renderer->InitRenderContextInfo(mNative->GetClientRect(), mNative.get(), false, mRenderContext);
    mRootWindow = LRootWindow::Create(renderer, this);
    if (IApplicationServices* application = GetApplicationServices())
        application->AddRootWindow(mRootWindow);
    return S_OK;
}

bool OSWindow::IsMainWindow() const
{
    IApplicationServices* application = GetApplicationServices();
    return mRootWindow && application && application->GetRootWindows().GetCount() != 0 &&
           application->GetRootWindows().GetAtConst(0)->Get() == mRootWindow.Get();
}

void OSWindow::DestroyWindow()
{
    if (mDestroyed)
        return;
    mDestroyed = true;
    if (IsMainWindow() && !mParent)
        SavePlacement();
    if (mModal)
    {
        // The loop ends and deletes this window; nothing here may outlive it.
        mEndModalLoop = true;
        mModalResult = -1;
    }
    ReleaseOwnCapture();
    mNative->Destroy();
}

void OSWindow::SavePlacement()
{
    Platform::CProfileStore* store = Platform::GetProfileStore();
    if (!store || !mNative->IsCreated())
        return;
    const auto record = GetPlacement().ToRecord();
    store->WriteBinary(kMainWindowClassName, "WP", record);
}

Platform::WindowPlacement OSWindow::GetPlacement() const
{
    return mNative->GetPlacement();
}

bool OSWindow::ApplyPlacementRecord(std::span<const std::uint8_t> record)
{
    const std::optional<Platform::WindowPlacement> placement = Platform::WindowPlacement::FromRecord(record);
    if (!placement)
        return false;
    mNative->SetPlacement(*placement);
    return true;
}

void OSWindow::ScheduleDelete()
{
    if (std::exchange(mDeleteScheduled, true))
        return;
    // Deleted once the current message is handled: callers up the stack (the
    // idle pass, the root window) may still be running on this window.
    if (Platform::IMessageLoop* loop = Platform::GetShellServices().Loop)
        loop->Post([this] { delete this; });
    else
        delete this;
}

void OSWindow::Close()
{
    DestroyWindow();
    if (!mModal)
        ScheduleDelete();
}

bool OSWindow::ShowWindow(bool show)
{
    return mNative->Show(show);
}

void OSWindow::ConstrainSizingRect(RectT<std::int32_t>& frame)
{
    if (!mRootWindow)
        return;
    const RectT<std::int32_t> outer = mNative->GetFrameRect();
    const RectT<std::int32_t> client = mNative->GetClientRect();
    const std::int32_t borderWidth = outer.width - client.width;
    const std::int32_t borderHeight = outer.height - client.height;
    std::int32_t width = frame.width - borderWidth;
    std::int32_t height = frame.height - borderHeight;
    if (mRootWindow->ConstrainClientSize(width, height) != 0)
    {
        frame.width = width + borderWidth;
        frame.height = height + borderHeight;
    }
}

void OSWindow::OnSystemCommand(std::int32_t command)
{
    if (command != kCloseCommand || !mRootWindow)
        return;
    if (IsMainWindow())
        PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ",
                         LNotification::GetEmptyPayload());
    else
        mRootWindow->RequestClose();
}

bool OSWindow::OnKickIdle(std::int32_t idleCount)
{
    IApplicationServices* application = GetApplicationServices();
    const bool more = application && application->ProcessIdle(idleCount == 0);
    return more && idleCount < 2;
}

void OSWindow::OnDisplayChange()
{
    if (!mRootWindow)
        return;
    const RectT<std::int32_t> bounds = mRootWindow->GetScreenBounds();
    mRootWindow->InvalidateRect(0, 0, bounds.width, bounds.height);
}

std::int32_t OSWindow::OnPowerBroadcast(std::uint32_t event)
{
    std::int32_t answer = 1;
    IApplicationServices* application = GetApplicationServices();
    if (IsMainWindow() && application)
        answer = application->OnPowerBroadcast(this, event);
    OnDisplayChange();
    return answer;
}

// IWindowOSServices

ZVRESULT OSWindow::SetTitle(const String& title)
{
    if (!mNative->IsCreated())
        return E_FAIL;
    mNative->SetTitle(title.ToNarrow().GetString());
    return S_OK;
}

ZVRESULT OSWindow::InvalidateAll()
{
    mNative->Invalidate(nullptr);
    return S_OK;
}

ZVRESULT OSWindow::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    const RectT<std::int32_t> rect{x, y, width, height};
    mNative->Invalidate(&rect);
    return S_OK;
}

ZVRESULT OSWindow::GetClientRect(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height)
{
    const RectT<std::int32_t> client = mNative->GetClientRect();
    if (client.width < 0 || client.height < 0)
        return S_OK;
    x = client.x;
    y = client.y;
    width = client.width;
    height = client.height;
    return S_OK;
}

ZVRESULT OSWindow::ScreenToClient(PointT<std::int32_t>& out, const PointT<std::int32_t>& point)
{
    const PointT<std::int32_t> origin = mNative->GetClientOrigin();
    out = {point.x - origin.x, point.y - origin.y};
    return S_OK;
}

ZVRESULT OSWindow::ClientToScreen(PointT<std::int32_t>& out, const PointT<std::int32_t>& point)
{
    const PointT<std::int32_t> origin = mNative->GetClientOrigin();
    out = {point.x + origin.x, point.y + origin.y};
    return S_OK;
}

ZVRESULT OSWindow::SetClientRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    mNative->SetClientRect({x, y, width, height});
    return S_OK;
}

bool OSWindow::Show(bool show)
{
    return mNative->Show(show);
}

ZVRESULT OSWindow::RedrawNow()
{
    mNative->Invalidate(nullptr);
    return mNative->RedrawNow() ? S_OK : E_FAIL;
}

ZVRESULT OSWindow::BringToTop()
{
    if (!mNative->IsCreated())
        return E_FAIL;
    mNative->BringToTop();
    return S_OK;
}

ZVRESULT OSWindow::SetTopMost(bool topMost)
{
    if (!mNative->IsCreated())
        return E_FAIL;
    mNative->SetTopMost(topMost);
    return S_OK;
}

ZVRESULT OSWindow::EndModal(std::int32_t result)
{
    if (mModal)
    {
        mModalResult = result;
        mEndModalLoop = true;
        return S_OK;
    }
    DestroyWindow();
    ScheduleDelete();
    return S_OK;
}

std::int32_t OSWindow::RunModalLoop()
{
    Platform::IWindowSystem& system = RequireWindowSystem();
    mModal = true;
    mEndModalLoop = false;
    const bool disableParent = mParent && mParent->IsEnabled();
    if (disableParent)
        mParent->SetEnabled(false);
    mNative->SetEnabled(true);
    bool idle = true;
    std::int32_t round = 0;
    while (!mEndModalLoop)
    {
        while (idle && !mEndModalLoop && !system.IsMessagePending())
        {
            if (!mDestroyed && !mNative->IsVisible())
                mNative->Show(true);
            idle = OnKickIdle(round++);
        }
        if (mEndModalLoop)
            break;
        system.HandleOneMessage();
        idle = true;
        round = 0;
    }
    mModal = false;
    if (disableParent)
        mParent->SetEnabled(true);
    if (mParent && !mDestroyed && mNative->IsActive())
        mParent->BringToTop();
    DestroyWindow();
    const std::int32_t result = mModalResult;
    delete this;
    return result;
}

bool OSWindow::IsActive()
{
    return mNative->IsActive() || (IsMainWindow() && mParent && mParent->IsActive());
}

bool OSWindow::HasFocus()
{
    return mNative->HasFocus();
}

ZVRESULT OSWindow::SetFocus()
{
    if (!mNative->IsCreated())
        return E_FAIL;
    mNative->SetFocus();
    return S_OK;
}

Platform::CursorHandle OSWindow::SetCursor(Platform::CursorHandle cursor)
{
    const Platform::CursorHandle previous = gCursor;
    if (cursor != gCursor)
    {
        mNative->SetCursor(cursor);
        gCursor = cursor;
    }
    return previous;
}

ZVRESULT OSWindow::GetCursorPos(PointT<std::int32_t>& point)
{
    if (!mOwnCapture)
        ScreenToClient(mPointer, mNative->GetPointerPosition());
    point = mPointer;
    return S_OK;
}

std::int32_t OSWindow::GetMouseButtons()
{
    return mOwnCapture ? mHeldButtons : mNative->GetPointerButtons();
}

// Messages

void OSWindow::OnPaint(const RectT<std::int32_t>& updateRect)
{
    if (!mRootWindow || !mRenderer || !mRenderContext)
        return;
    RectRegion dirty;
    mRootWindow->TakeInvalidRegion(dirty);
    RectRegion& update = mRenderContext->GetDirtyRegion();
    update = dirty;
    update.AddRect(updateRect.x, updateRect.y, updateRect.x + updateRect.width,
                   updateRect.y + updateRect.height);
    mRenderer->RenderStart(mRenderContext);
    const RectT<std::int32_t> client = mNative->GetClientRect();
    const EdgeRect whole{0, 0, client.width, client.height};
    EdgeRect bounds;
    const bool isWhole = update.GetCount() == 1 && update.GetBounds(bounds) && bounds == whole;
    mRootWindow->OnPaint(isWhole ? RectRegion(update) : dirty);
    mRenderer->RenderFinish(mRenderContext);
}

bool OSWindow::IsOverOtherWindow(const PointT<std::int32_t>& clientPoint) const
{
    const PointT<std::int32_t> origin = mNative->GetClientOrigin();
    return !mNative->IsPointOverWindow({clientPoint.x + origin.x, clientPoint.y + origin.y});
}

bool OSWindow::IsOutsideClient(const PointT<std::int32_t>& clientPoint) const
{
    const RectT<std::int32_t> client = mNative->GetClientRect();
    return clientPoint.x < 0 || clientPoint.y < 0 || clientPoint.x >= client.width ||
           clientPoint.y >= client.height;
}

void OSWindow::ReleaseOwnCapture()
{
    if (!std::exchange(mOwnCapture, false))
        return;
    mNative->ReleaseCapture();
    // Ending the capture changes it, as a capture taken by another window does, though the native
    // window reports no such change: the presses counted under it end with it, so that the next press
    // takes the capture again and the buttons are read from the presses, not from the pointer's state
    // when the press is handled (a short click is over by then).
    OnCaptureLost();
}

void OSWindow::OnPointerMove(const PointT<std::int32_t>& point, std::uint32_t modifiers)
{
    if (mOwnCapture)
    {
        if (mHeldButtons == 0 && (IsOverOtherWindow(point) || IsOutsideClient(point)))
            ReleaseOwnCapture();
    }
    else if ((mParent && mParent->IsActive()) || (mNative->IsActive() && !IsOutsideClient(point)))
    {
        mNative->SetCapture();
        mOwnCapture = true;
    }
    mPointer = point;
    if (mRootWindow)
        mRootWindow->OnMouseMoveEvent(point, static_cast<std::int32_t>(modifiers & kPointerModifiers), 0);
}

void OSWindow::OnButton(Platform::ButtonAction action, std::int32_t button, const PointT<std::int32_t>& point,
                        std::uint32_t modifiers)
{
    const auto pointerModifiers = static_cast<std::int32_t>(modifiers & kPointerModifiers);
    const RCPtr<LRootWindow> root = mRootWindow;
    if (action == Platform::ButtonAction::Release)
    {
        mHeldButtons &= ~button;
        mPointer = point;
        if (!root)
            return;
        if (IsOverOtherWindow(point) && (mHeldButtons & kAllButtons) == 0 && mPressCount != 0)
        {
            mPressCount = 0;
            mOwnCapture = false;
            root->OnMouseButton(LRootWindow::ButtonRelease, button, pointerModifiers, point, 0);
            mNative->ReleaseCapture();
            return;
        }
        root->OnMouseButton(LRootWindow::ButtonRelease, button, pointerModifiers, point, 0);
        return;
    }
    mPointer = point;
    if (root && !root->GetFocusControl())
        mNative->SetFocus();
    mHeldButtons |= button;
    if (!root)
        return;
    if (mPressCount++ == 0 && !mOwnCapture)
    {
        mNative->SetCapture();
        mOwnCapture = true;
    }
    root->OnMouseButton(action == Platform::ButtonAction::DoubleClick ? LRootWindow::ButtonDoubleClick
                                                                      : LRootWindow::ButtonPress,
                        button, pointerModifiers, point, 0);
}

void OSWindow::OnFrameButton()
{
    if (mRootWindow)
        mRootWindow->RestoreFocus();
}

void OSWindow::OnWheel(bool horizontal, std::int32_t delta, const PointT<std::int32_t>& screenPoint,
                       std::uint32_t modifiers)
{
    const std::int32_t notches = (horizontal ? mWheelX : mWheelY).Add(delta);
    if (notches == 0)
        return;
    // One call per message, however many notches it completes.
    const std::int32_t direction = notches > 0 ? (horizontal ? 3 : 1) : (horizontal ? 2 : 0);
    ScreenToClient(mPointer, screenPoint);
    if (mRootWindow)
        mRootWindow->OnMouseWheelEvent(mPointer, static_cast<std::int32_t>(modifiers & kPointerModifiers),
                                       direction);
}

void OSWindow::OnKey(bool down, std::uint32_t virtualKey, bool previousDown, bool system,
                     std::uint32_t modifiers)
{
    if (!mRootWindow)
        return;
    const auto mask = static_cast<std::int32_t>(modifiers);
    KeyCode key;
    if (virtualKey != 0)
        key = KeyCode(virtualKey, down, down ? previousDown : true, mask);
    else if (system || ((modifiers & KeyCode::ModCtrl) != 0 && (modifiers & KeyCode::ModAlt) != 0))
        key = KeyCode(char16_t(0), mask);
    else
        return;
    const RCPtr<LRootWindow> root = mRootWindow;
    root->RouteKey(LKeyParam::Create(key, true));
}

void OSWindow::OnCharacter(char16_t character, std::uint32_t modifiers)
{
    if (!mRootWindow || (modifiers & kWinKeys) != 0)
        return;
    const RCPtr<LRootWindow> root = mRootWindow;
    root->RouteKey(LKeyParam::Create(
        KeyCode(character, static_cast<std::int32_t>(modifiers & kCharacterModifiers)), true));
}

void OSWindow::OnFocusIn()
{
    if (mRootWindow)
        mRootWindow->RestoreFocus();
}

void OSWindow::OnFocusOut()
{
    ReleaseOwnCapture();
    if (mRootWindow)
        mRootWindow->OnWindowFocusLost();
}

void OSWindow::OnSize(Platform::SizeKind kind, std::int32_t width, std::int32_t height)
{
    if (mRootWindow && kind != Platform::SizeKind::Minimized && mRootWindow->OnClientSizeChanged(width, height))
        mRootWindow->SetRepaintAll();
    if (mRenderContext)
        mRenderContext->SetViewport({0, 0, width, height});
}

void OSWindow::OnMove()
{
    if (std::exchange(mOutsideWorkArea, false) && mRootWindow)
        mRootWindow->SetRepaintAll();
    IApplicationServices* application = GetApplicationServices();
    if (!application)
        return;
    const RectT<std::int32_t> frame = mNative->GetFrameRect();
    const RectT<std::int32_t> area = application->GetWorkArea();
    mOutsideWorkArea = frame.x < area.x || frame.y < area.y || frame.x + frame.width > area.x + area.width ||
                       frame.y + frame.height > area.y + area.height;
}

void OSWindow::OnCloseRequest()
{
    OnSystemCommand(kCloseCommand);
}

void OSWindow::OnCaptureLost()
{
    if (!mOwnCapture && mPressCount == 0)
        return;
    mPressCount = 0;
    mOwnCapture = false;
    if (mRootWindow)
        mRootWindow->OnCaptureChanged();
}

// IShellWindow

void OSWindow::BringToFront()
{
    mNative->Show(true);
    mNative->BringToTop();
    // A modal box of the window takes the keys: it comes above the window.
    mNative->BringLastActivePopupToTop();
}

std::intptr_t OSWindow::OnCopyData(std::uint32_t, std::uint32_t dwData, std::span<const char> bytes)
{
    if (dwData != kCopyDataCommandLine || !mNative->IsEnabled())
        return 0;
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    if (end == bytes.end())
        return 0;
    if (IApplicationServices* application = GetApplicationServices())
    {
        String commandLine;
        commandLine.AssignNarrow(bytes.data(), static_cast<int>(end - bytes.begin()));
        application->HandleCopyData(commandLine);
    }
    return 1;
}

} // namespace ZV
