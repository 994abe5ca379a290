#pragma once
// A top-level window of the desktop, behind an interface: the GTK back end for
// the program, a scripted fake for tests. The window turns the desktop's raw
// events into the window messages that INativeWindowEvents receives (button
// presses with their double clicks already counted, wheel deltas in steps of
// 120, virtual-key codes with their auto-repeat state, typed characters) and
// paints by asking its events sink to paint inside the toolkit's draw handler.
// It is also the drawing layer's PlatformWindow: PresentImageRect copies to the
// window during that paint. User-interface thread only.

#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Platform/Window/WindowPlacement.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace ZV::Platform
{

// The state of the modifier keys, in the bit layout of the key modifier word.
enum ModifierState : std::uint32_t
{
    ModifierCtrl = 0x1,
    ModifierLeftCtrl = 0x2,
    ModifierRightCtrl = 0x4,
    ModifierShift = 0x8,
    ModifierLeftShift = 0x10,
    ModifierRightShift = 0x20,
    ModifierAlt = 0x40,
    ModifierLeftAlt = 0x80,
    ModifierRightAlt = 0x100,
    ModifierWin = 0x200,
    ModifierLeftWin = 0x400,
    ModifierRightWin = 0x800,
};

enum class ButtonAction
{
    Press,
    Release,
    DoubleClick,
};

// Buttons as masks: 1 left, 2 middle, 4 right.
enum MouseButton : std::int32_t
{
    MouseButtonLeft = 1,
    MouseButtonMiddle = 2,
    MouseButtonRight = 4,
};

// The resize kinds of a size message.
enum class SizeKind
{
    Restored,
    Minimized,
    Maximized,
};

// One wheel notch.
inline constexpr std::int32_t kWheelDelta = 120;

class INativeWindowEvents
{
public:
    // Inside the toolkit's draw handler: the rectangle the desktop asks to
    // repaint (client coordinates). PresentImageRect draws to the window meanwhile.
    virtual void OnPaint(const RectT<std::int32_t>& updateRect) = 0;
    // The pointer moved, entered or left; the point is in client coordinates
    // and lies outside the client area when the pointer left it.
    virtual void OnPointerMove(const PointT<std::int32_t>& point, std::uint32_t modifiers) = 0;
    virtual void OnButton(ButtonAction action, std::int32_t button, const PointT<std::int32_t>& point,
                          std::uint32_t modifiers) = 0;
    // Non-client presses (on the frame): the window manager's, reported when known.
    virtual void OnFrameButton() = 0;
    // A wheel delta (120 a notch; positive away from the user and to the
    // right) at a point in screen coordinates.
    virtual void OnWheel(bool horizontal, std::int32_t delta, const PointT<std::int32_t>& screenPoint,
                         std::uint32_t modifiers) = 0;
    // A key went down or up. virtualKey 0 for a key without a code; previousDown
    // is true for an auto-repeated press and for every release. system: a key
    // typed with Alt held, or F10.
    virtual void OnKey(bool down, std::uint32_t virtualKey, bool previousDown, bool system,
                       std::uint32_t modifiers) = 0;
    // A typed character (after OnKey of its press), with the modifiers now.
    virtual void OnCharacter(char16_t character, std::uint32_t modifiers) = 0;
    virtual void OnFocusIn() = 0;
    virtual void OnFocusOut() = 0;
    // The client area's new size.
    virtual void OnSize(SizeKind kind, std::int32_t width, std::int32_t height) = 0;
    // The window moved.
    virtual void OnMove() = 0;
    // The user asked to close the window (its close button or the window manager).
    virtual void OnCloseRequest() = 0;
    // Another window (or the desktop) took the pointer capture.
    virtual void OnCaptureLost() = 0;
    // The screen changed its size, or its monitors changed.
    virtual void OnDisplayChange() = 0;

protected:
    ~INativeWindowEvents() = default;
};

struct NativeWindowStyle
{
    std::string Title;
    // The client area's position (screen) and size.
    RectT<std::int32_t> ClientRect{0, 0, 640, 480};
    bool Resizable = true;
    bool MaximizeBox = true;
    bool MinimizeBox = true;
    // Without it the window offers no close button.
    bool SystemMenu = true;
    // The frame of a modal dialog: modal for its owner and kept out of the task bar.
    bool ModalFrame = false;
    // A dialog's owner: kept above it; null for none.
    class INativeWindow* Parent = nullptr;
};

class INativeWindow : public PlatformWindow
{
public:
    virtual ~INativeWindow() = default;

    // Makes the window on the desktop (hidden); false when it cannot.
    virtual bool Create(const NativeWindowStyle& style) = 0;
    // Removes it from the desktop; no events follow. Harmless when not created.
    virtual void Destroy() = 0;
    virtual bool IsCreated() const = 0;

    virtual void SetTitle(const std::string& title) = 0;
    // Asks for a paint of the client rectangle (the whole area without one).
    virtual void Invalidate(const RectT<std::int32_t>* rect) = 0;
    // Paints what is invalid now, inside this call.
    virtual bool RedrawNow() = 0;
    virtual RectT<std::int32_t> GetClientRect() const = 0;
    // The outer frame in screen coordinates (client area plus decorations).
    virtual RectT<std::int32_t> GetFrameRect() const = 0;
    // The client area's corner in screen coordinates.
    virtual PointT<std::int32_t> GetClientOrigin() const = 0;
    // Moves and sizes the client area (screen coordinates); the frame follows.
    virtual void SetClientRect(const RectT<std::int32_t>& rect) = 0;
    // Shows (normally) or hides; true when it was visible before.
    virtual bool Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void BringToTop() = 0;
    // Brings the window that was active last among those this one owns (a dialog kept above it, or one
    // of that dialog's own) to the top with the keyboard focus; nothing when that is this window.
    virtual void BringLastActivePopupToTop() = 0;
    virtual void SetTopMost(bool topMost) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetFocus() = 0;
    // The keyboard focus moved to another control of the window: a dead-key, Compose or code sequence
    // that waits for its next key is forgotten, as a desktop's text field forgets it with the focus.
    // The window keeps its own focus.
    virtual void ResetInputMethod() = 0;
    // Whether the control that has the keyboard focus takes typed text. Only then are the keys offered
    // to the input method; otherwise each key gives its key message and types what the key table says,
    // and a dead key, Compose or Ctrl+Shift+U starts no sequence.
    virtual void SetTextInput(bool focusTakesText) = 0;
    virtual void SetCursor(CursorHandle cursor) = 0;
    virtual void SetIcon(IconHandle icon) = 0;
    // The pointer in screen coordinates.
    virtual PointT<std::int32_t> GetPointerPosition() const = 0;
    // The buttons held now (1 left, 2 middle, 4 right).
    virtual std::int32_t GetPointerButtons() const = 0;
    // Whether the screen point lies over this window (not over another one).
    virtual bool IsPointOverWindow(const PointT<std::int32_t>& screenPoint) const = 0;
    // Takes and releases the pointer capture: pointer events keep coming here
    // whatever lies under the pointer.
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // The placement: the restored frame and whether minimised or maximised.
    virtual WindowPlacement GetPlacement() const = 0;
    virtual void SetPlacement(const WindowPlacement& placement) = 0;
};

// Makes native windows and drives the nested loops of modal windows.
class IWindowSystem
{
public:
    virtual std::unique_ptr<INativeWindow> CreateWindow(INativeWindowEvents& events) = 0;
    // True when a message waits.
    virtual bool IsMessagePending() = 0;
    // Handles one message, waiting for one when none is pending.
    virtual void HandleOneMessage() = 0;

protected:
    ~IWindowSystem() = default;
};

// The installed window system; null when none is (windows then cannot be made).
IWindowSystem* GetWindowSystem();

// Installs a window system for its lifetime and puts the previous one back.
class CWindowSystemScope final
{
public:
    explicit CWindowSystemScope(IWindowSystem& system);
    ~CWindowSystemScope();
    CWindowSystemScope(const CWindowSystemScope&) = delete;
    CWindowSystemScope& operator=(const CWindowSystemScope&) = delete;

private:
    IWindowSystem* mPrevious;
};

} // namespace ZV::Platform
