#pragma once
// Joins one operating-system window to one tree of controls. The window turns
// its messages into calls of the root window; the root window keeps the root
// control, the focus, capture, hover and tooltip owner, routes pointer, wheel
// and key input to controls through their UITarget interface, collects the
// dirty region and paints the tree through the renderer. It is a notification
// distributor with its own queue, which the application's idle pass delivers.
//
// It reaches its window only through IWindowOSServices, which may be null (a
// root window without a window, as tests make): every call is then skipped
// and the defaults below hold. The root control's reference to its root window
// and the queue's attachment to the window's own distributor count as back
// references, so the last outside reference releases the whole tree.
//
// User-interface thread, except InvalidateRect and TakeInvalidRegion, which
// guard the dirty region with the window's lock (taken alone, never nested).

#include "ZVFramework/ControlBase/WindowOSServices.h"
#include "ZVFramework/Notification/NotificationDistributor.h"
#include "ZVFramework/Notification/NotificationQueue.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/RectRegion.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <array>
#include <cstdint>

namespace ZV
{

class LControl;
class LGlobalHotKeyManager;
class LKeyParam;
class LRenderer;

class LRootWindow : public LNotificationDistributor, public LNotificationQueue
{
public:
    // Button actions of OnMouseButton.
    enum ButtonAction : std::int32_t
    {
        ButtonPress = 0,
        ButtonRelease = 1,
        ButtonDoubleClick = 2,
    };

    // A root window without its queue attached; Create is the road for windows.
    explicit LRootWindow(const RCPtr<LRenderer>& renderer = nullptr, IWindowOSServices* services = nullptr);
    ~LRootWindow() override;

    // Makes a root window whose queue delivers to its own clients.
    static RCPtr<LRootWindow> Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services);

    // Creation and attachment.
    // The control of that skin name made through the factory and attached; an
    // empty name detaches the root control. AttachRootControl's result.
    ZVRESULT SetRootControl(const String& controlName);
    ZVRESULT AttachRootControl(const RCPtr<LControl>& control);
    const RCPtr<LControl>& GetRootControl() const { return mRootControl; }
    const RCPtr<LRenderer>& GetRenderer() const { return mRenderer; }
    IWindowOSServices* GetWindowServices() const { return mServices; }
    // The window goes before the root window does: no call reaches it afterwards.
    void ForgetWindowServices() { mServices = nullptr; }

    // Geometry and painting.
    // The client area (screen origin, size); 0, 0, 1024, 768 until the window reports it.
    RectT<std::int32_t> GetScreenBounds();
    virtual SizeT<double> GetClientSize() const;
    virtual PointT<std::int32_t> GetClientOrigin() const;
    ZVRESULT SetWindowRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Gives the client area that size where it stands, from one reading of where that is: a window
    // manager that places a new window moves it between two readings, and a move to the first would
    // undo its placement.
    ZVRESULT SetWindowSize(std::int32_t width, std::int32_t height);
    // 1 when the size changed.
    std::int32_t ConstrainClientSize(std::int32_t& width, std::int32_t& height);
    void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    virtual void RedrawAll();
    void TakeInvalidRegion(RectRegion& region);
    void SetRepaintAll() { mRepaintAll = true; }
    void OnPaint(const RectRegion& region);
    void DrawControls(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass);

    // Input from the operating-system window; points in client coordinates.
    void OnMouseMoveEvent(const PointT<std::int32_t>& point, std::int32_t modifiers, std::int32_t pointerIndex);
    void OnMouseButton(std::int32_t action, std::int32_t button, std::int32_t modifiers,
                       const PointT<std::int32_t>& point, std::int32_t pointerIndex);
    void OnMouseWheelEvent(const PointT<std::int32_t>& point, std::int32_t modifiers, std::int32_t direction);
    void RouteKey(const RCPtr<LKeyParam>& key);
    void OnCaptureChanged();
    void OnWindowFocusLost();
    void RestoreFocus();
    // Lays the root control out in the client area's new size; false when it already filled exactly
    // that area, so that nothing moved and nothing needs repainting.
    bool OnClientSizeChanged(std::int32_t width, std::int32_t height);
    // The user closed the window: a dialog root control ends with 2 (cancel),
    // any other window ends with 0.
    void RequestClose();

    // Services for controls.
    virtual RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                           bool updateHover);
    // The same with the point in the found control's coordinates.
    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                   PointT<std::int32_t>& localPoint, bool updateHover);
    void SetHoverControl(const RCPtr<LControl>& control);
    ZVRESULT SetCaptureControl(const RCPtr<LControl>& control);
    ZVRESULT ReleaseCaptureControl();
    void SetFocusedControl(const RCPtr<LControl>& control);
    void ClearFocusedControl();
    void FocusNextRootWindow(const RCPtr<LKeyParam>& key);
    // The window's hot keys: the root control's "GHK" bindings, posted through this window's queue.
    const RCPtr<LGlobalHotKeyManager>& GetHotKeyManager() const { return mHotKeys; }
    Platform::CursorHandle SetCursor(Platform::CursorHandle cursor);
    PointT<std::int32_t> GetCursorPosition();
    std::int32_t GetMouseButtonState();
    std::int32_t GetModifierFlags();
    ZVRESULT UpdateCaret(bool show, const RCPtr<LControl>& textBox, const RectT<std::int32_t>& rect);
    // E_FAIL without window services.
    virtual ZVRESULT EndModal(std::int32_t result);
    // Delivers the queue, then carries out a requested end; true when the queue still holds notifications.
    virtual bool ProcessQueuedNotifications(bool firstPass);
    // Whether the window services report the window active; false without them.
    virtual bool IsActive() const;

    const RCPtr<LControl>& GetFocusControl() const { return mFocusControl; }
    const RCPtr<LControl>& GetLastFocusControl() const { return mLastFocusControl; }
    const RCPtr<LControl>& GetHoverControl() const { return mHoverControl; }
    const RCPtr<LControl>& GetToolTipOwner() const { return mToolTipOwner; }
    const RCPtr<LControl>& GetCaptureControl() const { return mCaptureControl; }
    std::int32_t GetHeldButtons(std::int32_t pointerIndex) const;

protected:
    ZVRESULT ReleaseBackReferences() override;

private:
    // The client area's size as GetScreenBounds gives it, without asking where the window lies: that
    // costs a round trip to the display server, and invalidations and layouts need only the size.
    SizeT<std::int32_t> GetClientExtent();
    // Asks the window for the wanted client area unless the bounds read are it; repaints the root control.
    ZVRESULT PlaceWindow(const RectT<std::int32_t>& bounds, const RectT<std::int32_t>& wanted);
    void RouteMove(const PointT<std::int32_t>& point, std::int32_t modifiers, std::int32_t pointerIndex);
    void HideToolTip();
    void DrawOverlay(const RCPtr<LControl>& overlay, const RectRegion& region);
    void CountRootControl(bool counted);
    // Tells the window whether the focused control takes typed text; none does while no control has the
    // focus.
    void ReportTextInput();

    RCPtr<LRenderer> mRenderer;
    IWindowOSServices* mServices;
    RectT<std::int32_t> mBounds{0, 0, 1024, 768};
    RCPtr<LControl> mRootControl;
    RectRegion mDirtyRegion;
    Mutex mLock;
    bool mRepaintAll = false;
    std::int32_t mPendingDoubleClicks = 0;
    RCPtr<LGlobalHotKeyManager> mHotKeys;
    RCPtr<LControl> mFocusControl;
    RCPtr<LControl> mLastFocusControl;
    RCPtr<LControl> mHoverControl;
    RCPtr<LControl> mToolTipOwner;
    RCPtr<LControl> mCaptureControl;
    bool mEndRequested = false;
    std::int32_t mEndResult = 0;
    std::array<std::int32_t, 10> mHeldButtons{};
    bool mQueueAttached = false;
    bool mRootControlCounted = false;
    RCPtrArray<LControl, 1, 0> mOverlays;
};

// The control whose tooltip a control shows: its parent's owner when its own
// text is empty and it uses its parent's tooltip, else itself.
RCPtr<LControl> GetToolTipOwner(const RCPtr<LControl>& control);

} // namespace ZV
