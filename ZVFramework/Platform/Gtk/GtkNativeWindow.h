#pragma once
// A top-level GDK window. The skin draws all of it, so it is no GtkWindow:
// making one reads GTK's theme, some 25 ms at start that the window never
// uses (GTK's dialogs read it when the first one opens). Its events come to
// it before GTK's dispatch and become the window messages of
// INativeWindowEvents: presses are counted into double clicks and key presses
// into auto-repeats by our own trackers, key symbols become virtual keys
// through our table, typed text comes from GTK's simple input method (dead
// keys, the Compose key), which, while the focused control takes text
// (SetTextInput), sees each press before the controls do and keeps the keys
// of a waiting sequence from them; elsewhere, and where it leaves a key alone,
// keys type what our table says (Return, Tab, Ctrl with a letter); the input method
// forgets a waiting sequence when the focus moves to another control
// (ResetInputMethod) or leaves the window. Smooth and discrete scrolling
// become wheel deltas of 120 a notch, entering and leaving become pointer
// moves. Input stops while the window is disabled or a GTK dialog holds the
// modal grab, as for a GTK window; a press on a window that is not active
// activates it first, so that the activating click acts. A change of the
// screen's size or monitors is a display change. Painting happens on GDK's
// expose: the events sink paints, and PresentImageRect copies the renderer's
// image into GDK's paint buffer meanwhile. An OpenGL renderer draws into the window itself instead:
// once it asked for the X11 window, exposes paint without that buffer. No
// exception leaves a GDK callback (see CGtkWindowSystem::StoreCallbackException).
// User-interface thread.

#include "ZVFramework/Platform/GL/GLWindowSurface.h"
#include "ZVFramework/Platform/Gtk/GtkInputMethod.h"
#include "ZVFramework/Platform/Window/ClickCounter.h"
#include "ZVFramework/Platform/Window/KeyRepeatTracker.h"
#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <cstdint>
#include <optional>
#include <string_view>

typedef struct _GdkWindow GdkWindow;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _cairo cairo_t;
typedef union _GdkEvent GdkEvent;

namespace ZV::Platform
{

class CGtkNativeWindow final : public INativeWindow, public IGLWindowSurface
{
public:
    explicit CGtkNativeWindow(INativeWindowEvents& events);
    ~CGtkNativeWindow() override;
    CGtkNativeWindow(const CGtkNativeWindow&) = delete;
    CGtkNativeWindow& operator=(const CGtkNativeWindow&) = delete;

    void PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect) override;
    // An image in memory that the X server shares: presenting it copies no
    // pixels into the server's shared memory first.
    std::unique_ptr<CDrawingImage> CreatePresentableImage(std::int32_t width, std::int32_t height) override;

    bool Create(const NativeWindowStyle& style) override;
    void Destroy() override;
    bool IsCreated() const override { return mWindow != nullptr; }
    void SetTitle(const std::string& title) override;
    void Invalidate(const RectT<std::int32_t>* rect) override;
    bool RedrawNow() override;
    RectT<std::int32_t> GetClientRect() const override;
    RectT<std::int32_t> GetFrameRect() const override;
    PointT<std::int32_t> GetClientOrigin() const override;
    void SetClientRect(const RectT<std::int32_t>& rect) override;
    bool Show(bool show) override;
    bool IsVisible() const override;
    void BringToTop() override;
    void BringLastActivePopupToTop() override;
    void SetTopMost(bool topMost) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    bool IsActive() const override;
    bool HasFocus() const override;
    void SetFocus() override;
    void ResetInputMethod() override;
    void SetTextInput(bool focusTakesText) override { mTextInput = focusTakesText; }
    void SetCursor(CursorHandle cursor) override;
    void SetIcon(IconHandle icon) override;
    PointT<std::int32_t> GetPointerPosition() const override;
    std::int32_t GetPointerButtons() const override;
    bool IsPointOverWindow(const PointT<std::int32_t>& screenPoint) const override;
    void SetCapture() override {}
    void ReleaseCapture() override;
    WindowPlacement GetPlacement() const override;
    void SetPlacement(const WindowPlacement& placement) override;

    // The window's X11 window; 0 before Create.
    std::uint64_t GetX11Window() const override;
    SizeT<std::int32_t> GetSurfaceSize() const override;

    GdkWindow* GetGdkWindow() const { return mWindow; }
    // The icon last set; null for none. The desktop keeps it.
    GdkPixbuf* GetIcon() const { return mIcon; }
    // The popup's owner: the window whose last active popup it can become.
    static void SetOwner(GdkWindow* popup, GdkWindow* owner);

private:
    // Takes the events of our windows before GTK's dispatch sees them.
    static void RouteEvent(GdkEvent* event, void* data);
    void HandleEvent(GdkEvent* event);
    // The window (ours or a GTK dialog) became active: it is the last active popup of the window
    // that owns it at the top of its chain of owners.
    static void NoteActive(GdkWindow* window);
    // Follows the focus as GDK reports it, once per change.
    void SetFocused(bool focused);
    // Pointer and key input reach a window that is enabled while no GTK dialog
    // holds the modal grab.
    bool TakesInput() const;
    void HandleExpose(GdkEvent* event);
    void Paint(const RectT<std::int32_t>& clip, cairo_t* cr);
    void HandleButton(GdkEvent* event);
    void HandleScroll(GdkEvent* event);
    void HandleKey(GdkEvent* event);
    // Each character of the text reaches the events, with the modifiers held now.
    void Type(std::u16string_view text);
    // The screen's size-changed and monitors-changed signals.
    static void HandleScreenChange(void* data, void* screen);
    void WatchScreen(bool watch);
    void HandleConfigure(GdkEvent* event);
    // The client area's size to the events sink, unless it was the last size reported.
    void ReportSize(const RectT<std::int32_t>& client);
    void HandleWindowState(GdkEvent* event);
    // Once mapped, the window manager has framed the window: a size that a
    // placement gave the frame before can now be given to the client area.
    // The window's size is reported unless a configure event did.
    void HandleMap();
    // A fixed-size window keeps the size: the next geometry hints ask the window manager for no other.
    void RequestFixedSize(std::int32_t width, std::int32_t height);
    // The position as the program's own, the gravity, and a fixed-size window's size.
    void UpdateGeometryHints();
    // Once the window manager has framed a window placed before it was shown,
    // later moves place the frame again.
    void EndStaticPlacement();
    // What the frame adds around the window on each side; none before the
    // window manager framed it.
    struct FrameBorders
    {
        std::int32_t Left = 0;
        std::int32_t Top = 0;
        std::int32_t Right = 0;
        std::int32_t Bottom = 0;
    };
    FrameBorders GetFrameBorders() const;
    // Sizes the client area so that the frame gets the size.
    void ResizeFrame(const SizeT<std::int32_t>& frame);
    // Moves the window and keeps where it was asked to be.
    void MoveTo(std::int32_t x, std::int32_t y);

    INativeWindowEvents& mEvents;
    GdkWindow* mWindow = nullptr;
    cairo_t* mPaintContext = nullptr;
    GdkPixbuf* mIcon = nullptr;
    bool mResizable = true;
    bool mShown = false;
    bool mEnabled = true;
    bool mFocused = false;
    // Set once GL draws the window: exposes then paint without GDK's buffer.
    mutable bool mDrawnByGL = false;
    std::optional<SizeT<std::int32_t>> mFixedSize;
    CClickCounter mClicks;
    CKeyRepeatTracker mKeys;
    CGtkInputMethod mInput;
    // The focused control takes typed text: keys go through mInput.
    bool mTextInput = false;
    std::uint32_t mHeldSides = 0;
    RectT<std::int32_t> mLastSize{0, 0, -1, -1};
    PointT<std::int32_t> mLastPosition{INT32_MIN, INT32_MIN};
    RectT<std::int32_t> mNormalFrame;
    // The frame size a placement asked for before the window was framed.
    std::optional<SizeT<std::int32_t>> mPendingFrameSize;
    // Placed by its client area before it was shown (static gravity).
    bool mStaticPlacement = false;
    // Where the last move asked the frame to be, or where it was when the window was hidden: the
    // window is there while it is not shown, and asking the display would cost round trips.
    PointT<std::int32_t> mRequestedPosition;
    std::uint32_t mState = 0;
    // Of this window and the windows it owns, the one that was active last; a reference of its own,
    // so that a window destroyed since is still known as gone.
    GdkWindow* mLastActive = nullptr;
};

} // namespace ZV::Platform
