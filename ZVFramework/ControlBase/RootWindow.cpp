#include "ZVFramework/ControlBase/RootWindow.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/DialogCloseTarget.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/ControlBase/LayoutDescriptor.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZV
{

namespace
{

constexpr std::int32_t kPointerIndexes = 10;

PointT<std::int32_t> ToLocal(const PointT<std::int32_t>& point, const LControl& control)
{
    const PointT<double> origin = control.GetWindowOrigin();
    return {RoundToInt32(point.x - origin.x), RoundToInt32(point.y - origin.y)};
}

UITarget& Target(const RCPtr<LControl>& control)
{
    return *control;
}

bool BelongsToTree(const LControl& control)
{
    return control.GetParent() || control.GetRootWindow();
}

} // namespace

RCPtr<LControl> GetToolTipOwner(const RCPtr<LControl>& control)
{
    if (control && control->GetToolTipText().IsEmpty() && control->GetUseParentToolTip() && control->GetParent())
        return GetToolTipOwner(control->GetParent());
    return control;
}

LRootWindow::LRootWindow(const RCPtr<LRenderer>& renderer, IWindowOSServices* services)
    : mRenderer(renderer), mServices(services), mHotKeys(LGlobalHotKeyManager::Create(GetPostingReceiver()))
{
}

LRootWindow::~LRootWindow() = default;

RCPtr<LRootWindow> LRootWindow::Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services)
{
    RCPtr<LRootWindow> window(new LRootWindow(renderer, services));
    if (window->Attach(RCPtr<LNotificationDistributor>(window)) == S_OK)
    {
        window->mQueueAttached = true;
        window->AdjustBackReferenceCount(1);
    }
    return window;
}

ZVRESULT LRootWindow::ReleaseBackReferences()
{
    const RCPtr<LRootWindow> self(this);
    UnregisterAllClients();
    mServices = nullptr;
    SetRootControl(String());
    Detach();
    if (std::exchange(mQueueAttached, false))
        AdjustBackReferenceCount(-1);
    return GetBackReferenceCount() == 0 && GetReferenceCount() == 2 ? S_OK : E_FAIL;
}

// Creation and attachment

ZVRESULT LRootWindow::SetRootControl(const String& controlName)
{
    RCPtr<LControl> control;
    IApplicationServices* application = GetApplicationServices();
    if (!controlName.IsEmpty() && application && application->GetControlFactory())
        application->GetControlFactory()->CreateControlByName(control, controlName, RCPtr<LRootWindow>(this));
    return AttachRootControl(control);
}

void LRootWindow::CountRootControl(bool counted)
{
    if (counted == mRootControlCounted)
        return;
    mRootControlCounted = counted;
    AdjustBackReferenceCount(counted ? 1 : -1);
}

ZVRESULT LRootWindow::AttachRootControl(const RCPtr<LControl>& control)
{
    mFocusControl = nullptr;
    mLastFocusControl = nullptr;
    mHoverControl = nullptr;
    mCaptureControl = nullptr;
    ReportTextInput();
    if (RCPtr<LControl> old = std::move(mRootControl))
    {
        CountRootControl(false);
        old->Close();
    }
    mHotKeys->GetBindings().Clear();
    if (!control)
        return S_OK;
    mRootControl = control;
    if (RCPtr<LStringTable> table; control->GetStringTable(table))
        mHotKeys->GetBindings().LoadFromStringTable(table.Get(), String(u"GHK"));
    if (!control->GetRootWindow())
        control->SetRootWindow(RCPtr<LRootWindow>(this));
    if (const RCPtr<LLayoutDescriptor>& layout = control->GetLayoutDescriptor())
    {
        for (LLayoutDescriptor::PositionSpec* position : {&layout->XPosition, &layout->YPosition})
            *position = {0.0f, 1, String(), 0.0f, 0.0};
        for (LLayoutDescriptor::SizeSpec* size : {&layout->XSize, &layout->YSize})
            *size = {1, String(), 1.0f, 0.0};
    }
    if (!mFocusControl)
    {
        if (mServices && mServices->HasFocus())
            control->SetFocus(true);
        else if (mServices)
            mServices->SetFocus();
    }
    CountRootControl(control->GetRootWindow().Get() == this);
    const RectT<std::int32_t> bounds = GetScreenBounds();
    InvalidateRect(0, 0, bounds.width, bounds.height);
    return S_OK;
}

// Geometry and painting

RectT<std::int32_t> LRootWindow::GetScreenBounds()
{
    if (!mServices)
        return mBounds;
    RectT<std::int32_t> client = mBounds;
    if (mServices->GetClientRect(client.x, client.y, client.width, client.height) == S_OK)
    {
        PointT<std::int32_t> origin;
        mServices->ClientToScreen(origin, {0, 0});
        mBounds = {origin.x, origin.y, client.width, client.height};
    }
    return mBounds;
}

SizeT<std::int32_t> LRootWindow::GetClientExtent()
{
    RectT<std::int32_t> client = mBounds;
    if (mServices && mServices->GetClientRect(client.x, client.y, client.width, client.height) == S_OK)
    {
        mBounds.width = client.width;
        mBounds.height = client.height;
    }
    return {mBounds.width, mBounds.height};
}

SizeT<double> LRootWindow::GetClientSize() const
{
    const SizeT<std::int32_t> client = const_cast<LRootWindow*>(this)->GetClientExtent();
    return {static_cast<double>(client.width), static_cast<double>(client.height)};
}

PointT<std::int32_t> LRootWindow::GetClientOrigin() const
{
    const RectT<std::int32_t> bounds = const_cast<LRootWindow*>(this)->GetScreenBounds();
    return {bounds.x, bounds.y};
}

ZVRESULT LRootWindow::SetWindowRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    return PlaceWindow(GetScreenBounds(), {x, y, width, height});
}

ZVRESULT LRootWindow::SetWindowSize(std::int32_t width, std::int32_t height)
{
    const RectT<std::int32_t> bounds = GetScreenBounds();
    return PlaceWindow(bounds, {bounds.x, bounds.y, width, height});
}

ZVRESULT LRootWindow::PlaceWindow(const RectT<std::int32_t>& bounds, const RectT<std::int32_t>& wanted)
{
    if (mServices && bounds != wanted)
        mServices->SetClientRect(wanted.x, wanted.y, wanted.width, wanted.height);
    if (mRootControl)
        mRootControl->Invalidate({0, 0, mRootControl->GetRect().width, mRootControl->GetRect().height}, false);
    return S_OK;
}

std::int32_t LRootWindow::ConstrainClientSize(std::int32_t& width, std::int32_t& height)
{
    std::int32_t w = width;
    std::int32_t h = height;
    IApplicationServices* application = GetApplicationServices();
    if (mRootControl && application)
    {
        const RectT<std::int32_t> workArea = application->GetWorkArea();
        RectT<double> rect;
        ComputeControlRect(mRootControl->GetLayoutDescriptor(), nullptr,
                           {0, 0, static_cast<double>(workArea.width), static_cast<double>(workArea.height)},
                           {static_cast<double>(w), static_cast<double>(h)}, {}, rect);
        PointT<double> position{rect.x, rect.y};
        SizeT<double> size{rect.width, rect.height};
        mRootControl->RefineLayoutRect(position, size);
        mRootControl->FinishLayoutRect(position, size);
        w = RoundToInt32(size.width);
        h = RoundToInt32(size.height);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    const bool changed = w != width || h != height;
    width = w;
    height = h;
    return changed ? 1 : 0;
}

void LRootWindow::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    const SizeT<std::int32_t> client = GetClientExtent();
    RectT<std::int32_t> rect;
    if (!RectT<std::int32_t>::Intersect(rect, {x, y, width, height}, {0, 0, client.width, client.height}))
        return;
    {
        CAutoLock lock(mLock);
        mDirtyRegion.AddRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
    }
    if (mServices)
        mServices->InvalidateRect(rect.x, rect.y, rect.width, rect.height);
}

void LRootWindow::RedrawAll()
{
    const SizeT<std::int32_t> client = GetClientExtent();
    InvalidateRect(0, 0, client.width, client.height);
    if (mServices)
        mServices->RedrawNow();
}

void LRootWindow::TakeInvalidRegion(RectRegion& region)
{
    if (std::exchange(mRepaintAll, false))
    {
        const RectT<std::int32_t> bounds = GetScreenBounds();
        InvalidateRect(0, 0, bounds.width, bounds.height);
    }
    CAutoLock lock(mLock);
    region = std::move(mDirtyRegion);
    mDirtyRegion.Clear();
}

void LRootWindow::OnPaint(const RectRegion& region)
{
    EdgeRect box;
    if (!mRootControl || !mRenderer || !region.GetBounds(box))
        return;
    const RenderState* state = mRenderer->GetCurrentState();
    if (!state)
        return;
    if (!mRenderer->HasSavedStates())
    {
        RectT<double> clip = mRootControl->GetRect();
        RectT<double>::Intersect(clip, clip,
                                 {static_cast<double>(box.left), static_cast<double>(box.top),
                                  static_cast<double>(box.right - box.left),
                                  static_cast<double>(box.bottom - box.top)});
        // Asking where the window lies is a round trip to the display server, which
        // lets it take in the last frame before this one is drawn: without it, a run
        // of repaints piles up GTK's shared-memory paint buffers.
        const RectT<std::int32_t> bounds = GetScreenBounds();
        PushClip push;
        push.flavour = PushClip::kPushClip;
        push.rect = {0, 0, static_cast<double>(bounds.width), static_cast<double>(bounds.height)};
        push.clipRect = clip;
        const CAutoClip autoClip(*mRenderer, push);
        DrawControls(mRootControl, region, false);
        return;
    }
    if (mServices)
        mServices->InvalidateAll();
}

void LRootWindow::DrawControls(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass)
{
    mOverlays.SetCount(0);
    control->Draw(mRenderer, region, mOverlays, overlayPass);
    // The recursive calls empty the shared list: draw from a copy.
    std::vector<std::pair<std::int32_t, RCPtr<LControl>>> overlays;
    for (std::uint32_t i = 0; i != mOverlays.GetCount(); ++i)
    {
        const RCPtr<LControl>& overlay = *mOverlays.GetAtConst(i);
        overlays.emplace_back(overlay->GetEffectiveZOrder(), overlay);
    }
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : overlays)
        DrawOverlay(entry.second, region);
}

void LRootWindow::DrawOverlay(const RCPtr<LControl>& overlay, const RectRegion& region)
{
    const RCPtr<LControl>& parent = overlay->GetParent();
    PointT<double> origin;
    if (parent)
    {
        const PointT<double> parentOrigin = parent->GetWindowOrigin();
        const RectT<double> client = parent->GetLookClientRect(-1);
        origin = {std::round(parentOrigin.x) + std::round(client.x) - parent->GetScrollOffset().x,
                  std::round(parentOrigin.y) + std::round(client.y) - parent->GetScrollOffset().y};
    }
    PushClip push;
    push.flavour = PushClip::kPushClip;
    push.rect = {origin.x, origin.y, 0, 0};
    push.clipRect = overlay->GetRect();
    const CAutoClip autoClip(*mRenderer, push);
    mRenderer->SetStencil(nullptr);
    DrawControls(overlay, region, true);
}

// Input

bool LRootWindow::IsActive() const
{
    return mServices && mServices->IsActive();
}

void LRootWindow::RouteMove(const PointT<std::int32_t>& point, std::int32_t modifiers, std::int32_t pointerIndex)
{
    RCPtr<LControl> found;
    PointT<std::int32_t> local;
    FindControlAt(found, point, local, true);
    if (const RCPtr<LControl> capture = mCaptureControl)
    {
        Target(capture).OnMouseMove(
            LPointWithModifiersParam::Create(ToLocal(point, *capture), modifiers, pointerIndex));
        return;
    }
    if (found)
        Target(found).OnMouseMove(LPointWithModifiersParam::Create(local, modifiers, pointerIndex));
}

void LRootWindow::OnMouseMoveEvent(const PointT<std::int32_t>& point, std::int32_t modifiers,
                                   std::int32_t pointerIndex)
{
    if (IsActive())
        RouteMove(point, modifiers, pointerIndex);
}

void LRootWindow::HideToolTip()
{
    if (const RCPtr<LControl> owner = mToolTipOwner)
        owner->ShowToolTip(false);
}

std::int32_t LRootWindow::GetHeldButtons(std::int32_t pointerIndex) const
{
    return pointerIndex >= 0 && pointerIndex < kPointerIndexes ? mHeldButtons[pointerIndex] : 0;
}

void LRootWindow::OnMouseButton(std::int32_t action, std::int32_t button, std::int32_t modifiers,
                                const PointT<std::int32_t>& point, std::int32_t pointerIndex)
{
    if (!IsActive())
        return;
    const RCPtr<LRootWindow> self(this);
    if (point != GetCursorPosition())
        RouteMove(point, modifiers, pointerIndex);
    HideToolTip();
    const bool indexed = pointerIndex >= 0 && pointerIndex < kPointerIndexes;
    if (action == ButtonRelease)
    {
        if (indexed)
            mHeldButtons[pointerIndex] &= ~button;
        const RCPtr<LControl> capture = mCaptureControl;
        if (!capture || (button != 1 && button != 2 && button != 4))
            return;
        const std::int32_t doubleClick = (mPendingDoubleClicks & button) != 0 ? 1 : 0;
        mPendingDoubleClicks &= ~button;
        Target(capture).OnMouseUp(LMouseButtonParam::Create(button, ToLocal(point, *capture), modifiers,
                                                            doubleClick, GetMouseButtonState(), pointerIndex));
        return;
    }
    if (indexed)
        mHeldButtons[pointerIndex] |= button;
    RCPtr<LControl> target = mCaptureControl;
    PointT<std::int32_t> local;
    if (target)
        local = ToLocal(point, *target);
    else
        FindControlAt(target, point, local, true);
    if (!target)
        return;
    const bool isDouble = action == ButtonDoubleClick;
    if (isDouble)
        mPendingDoubleClicks |= button;
    else
        mPendingDoubleClicks &= ~button;
    Target(target).OnMouseDown(LMouseButtonParam::Create(button, local, modifiers, isDouble ? 1 : 0,
                                                         GetMouseButtonState(), pointerIndex));
}

void LRootWindow::OnMouseWheelEvent(const PointT<std::int32_t>& point, std::int32_t modifiers,
                                    std::int32_t direction)
{
    if (!IsActive())
        return;
    const RCPtr<LRootWindow> self(this);
    HideToolTip();
    RCPtr<LControl> target = mCaptureControl;
    if (!target)
        FindControlAt(target, point, true);
    if (!target)
        return;
    const RCPtr<LMouseWheelParam> param = LMouseWheelParam::Create(point, modifiers, direction);
    if (Target(target).OnMouseWheel(param) == 1)
    {
        if (const RCPtr<LControl> focus = mFocusControl)
            Target(focus).OnMouseWheel(param);
    }
}

void LRootWindow::RouteKey(const RCPtr<LKeyParam>& key)
{
    const RCPtr<LRootWindow> self(this);
    HideToolTip();
    if (const RCPtr<LControl> focus = mFocusControl)
        Target(focus).OnKey(key);
}

void LRootWindow::OnCaptureChanged()
{
    if (const RCPtr<LControl> capture = mCaptureControl)
        Target(capture).OnCaptureLost();
}

void LRootWindow::OnWindowFocusLost()
{
    SetHoverControl(nullptr);
    if (const RCPtr<LControl> root = mRootControl)
    {
        root->SetFocus(true);
        Target(root).KillFocus();
    }
}

void LRootWindow::RestoreFocus()
{
    if (mFocusControl)
        return;
    if (const RCPtr<LControl> last = mLastFocusControl; last && last->GetRootWindow().Get() == this)
        last->SetFocus(true);
    else if (const RCPtr<LControl> root = mRootControl)
        root->SetFocus(true);
}

bool LRootWindow::OnClientSizeChanged(std::int32_t width, std::int32_t height)
{
    mBounds.width = width;
    mBounds.height = height;
    const RCPtr<LControl> root = mRootControl;
    if (!root)
        return true;
    // A window's first size report often finds its control laid out over the whole area already (the main
    // window's, at start): then nothing moves.
    if (root->GetRect() == RectT<double>{0, 0, static_cast<double>(width), static_cast<double>(height)})
        return false;
    root->UpdatePlacement();
    Target(root).OnLayoutRequest();
    return true;
}

void LRootWindow::RequestClose()
{
    if (const RCPtr<LControl> root = mRootControl)
    {
        if (auto* dialog = dynamic_cast<IDialogCloseTarget*>(root.Get()))
        {
            dialog->EndDialog(IDialogCloseTarget::kCancelResult);
            return;
        }
    }
    if (mServices)
        EndModal(0);
}

// Services for controls

RCPtr<LControl>& LRootWindow::FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                            bool updateHover)
{
    PointT<std::int32_t> local;
    return FindControlAt(found, point, local, updateHover);
}

RCPtr<LControl>& LRootWindow::FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                            PointT<std::int32_t>& localPoint, bool updateHover)
{
    found = nullptr;
    const RCPtr<LControl> root = mRootControl;
    if (!root)
        return found;
    const PointT<std::int32_t> rootPoint{point.x - RoundToInt32(root->GetRect().x),
                                         point.y - RoundToInt32(root->GetRect().y)};
    std::int32_t bestZOrder = INT32_MIN;
    root->FindControlAt(found, rootPoint, true, localPoint, bestZOrder);
    if (updateHover)
        SetHoverControl(found);
    return found;
}

void LRootWindow::SetHoverControl(const RCPtr<LControl>& control)
{
    if (control == mHoverControl)
        return;
    const RCPtr<LRootWindow> self(this);
    RCPtr<LControl> candidate;
    if (control && control != mCaptureControl)
    {
        candidate = ZV::GetToolTipOwner(control);
        if (candidate && candidate->GetToolTipText().IsEmpty())
            candidate = nullptr;
    }
    if (candidate != mToolTipOwner)
    {
        HideToolTip();
        mToolTipOwner = candidate;
        // Only a control shows a tooltip; losing the owner only hides the old one.
        if (candidate)
            candidate->ShowToolTip(true);
    }
    if (const RCPtr<LControl> old = std::move(mHoverControl); old && BelongsToTree(*old))
        Target(old).OnMouseLeave();
    mHoverControl = control;
    if (control)
        Target(control).OnMouseEnter();
}

ZVRESULT LRootWindow::SetCaptureControl(const RCPtr<LControl>& control)
{
    if (!control)
        return E_INVALIDARG;
    if (const RCPtr<LControl> previous = mCaptureControl)
        Target(previous).OnCaptureLost();
    mCaptureControl = control;
    return S_OK;
}

ZVRESULT LRootWindow::ReleaseCaptureControl()
{
    mCaptureControl = nullptr;
    return S_OK;
}

void LRootWindow::SetFocusedControl(const RCPtr<LControl>& control)
{
    // The window's own focus coming back gives it to the control that had it, which keeps its sequence.
    const RCPtr<LControl>& previous = mFocusControl ? mFocusControl : mLastFocusControl;
    if (control != previous && mServices)
        mServices->ResetInputMethod();
    mFocusControl = control;
    ReportTextInput();
}

void LRootWindow::ClearFocusedControl()
{
    mLastFocusControl = std::move(mFocusControl);
    mFocusControl = nullptr;
    ReportTextInput();
}

void LRootWindow::ReportTextInput()
{
    if (mServices)
        mServices->SetTextInput(mFocusControl && mFocusControl->IsEditTarget());
}

void LRootWindow::FocusNextRootWindow(const RCPtr<LKeyParam>& key)
{
    IApplicationServices* application = GetApplicationServices();
    if (!application || !IsActive() || (mServices && mServices->IsModal()))
        return;
    const bool backwards = key && (key->GetKey().GetCode() & KeyCode::Shift) != 0;
    const auto& windows = application->GetRootWindows();
    const auto count = static_cast<std::int32_t>(windows.GetCount());
    if (count == 1)
    {
        if (const RCPtr<LControl> root = mRootControl)
        {
            Target(root).KillFocus();
            root->SetFocus(!backwards);
        }
        return;
    }
    const std::int32_t index = windows.IndexOf(RCPtr<LRootWindow>(this));
    if (index < 0)
        return;
    const std::int32_t next = ((backwards ? index - 1 : index + 1) + count) % count;
    const RCPtr<LRootWindow> window = *windows.GetAtConst(static_cast<std::uint32_t>(next));
    if (window && !window->IsActive() && window->mServices)
        window->mServices->SetFocus();
}

Platform::CursorHandle LRootWindow::SetCursor(Platform::CursorHandle cursor)
{
    if (!mServices)
        return nullptr;
    return mServices->SetCursor(cursor ? cursor : GetNamedCursor(u"UI_CURSOR_ARROW"));
}

PointT<std::int32_t> LRootWindow::GetCursorPosition()
{
    PointT<std::int32_t> point;
    if (mServices)
        mServices->GetCursorPos(point);
    return point;
}

std::int32_t LRootWindow::GetMouseButtonState()
{
    return mServices ? mServices->GetMouseButtons() : 0;
}

std::int32_t LRootWindow::GetModifierFlags()
{
    IApplicationServices* application = GetApplicationServices();
    if (!application)
        return 0;
    std::int32_t flags = 0;
    for (const auto& [key, flag] : {std::pair{0x11, KeyCode::ModCtrl}, std::pair{0x10, KeyCode::ModShift},
                                    std::pair{0x12, KeyCode::ModAlt}})
    {
        bool down = false;
        bool toggled = false;
        application->GetKeyState(key, down, toggled);
        if (down)
            flags |= flag;
    }
    return flags;
}

ZVRESULT LRootWindow::UpdateCaret(bool show, const RCPtr<LControl>&, const RectT<std::int32_t>& rect)
{
    return mServices ? mServices->UpdateCaret(show, rect) : S_OK;
}

ZVRESULT LRootWindow::EndModal(std::int32_t result)
{
    if (!mServices)
        return E_FAIL;
    mEndResult = result;
    mEndRequested = true;
    return S_OK;
}

bool LRootWindow::ProcessQueuedNotifications(bool firstPass)
{
    // Ending may delete the window, which releases this root window.
    const RCPtr<LRootWindow> self(this);
    const bool more = ProcessQueue(firstPass);
    if (std::exchange(mEndRequested, false) && mServices)
        mServices->EndModal(mEndResult);
    return more;
}

} // namespace ZV
