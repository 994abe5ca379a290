#pragma once
// What a root window asks of its operating-system window, in slot order. A
// root window works without one (then it routes no input). Every operation
// answers 0 unless it says otherwise; "E_FAIL without a window" means before
// the window exists on the desktop. User-interface thread.

#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class IWindowOSServices
{
public:
    // E_FAIL without a window.
    virtual ZVRESULT SetTitle(const String& title) = 0;
    virtual ZVRESULT InvalidateAll() = 0;
    virtual ZVRESULT InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    virtual ZVRESULT GetClientRect(std::int32_t& x, std::int32_t& y, std::int32_t& width,
                                   std::int32_t& height) = 0;
    virtual ZVRESULT ScreenToClient(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) = 0;
    virtual ZVRESULT ClientToScreen(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) = 0;
    // Moves and sizes the window so that its client area is the rectangle (screen coordinates).
    virtual ZVRESULT SetClientRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) = 0;
    // Shows (true) or hides; answers whether it was visible before.
    virtual bool Show(bool show) = 0;
    // Repaints at once; E_FAIL when the system refuses.
    virtual ZVRESULT RedrawNow() = 0;
    virtual ZVRESULT BringToTop() = 0;
    virtual ZVRESULT SetTopMost(bool topMost) = 0;
    // In a modal loop: leaves it with the result; otherwise destroys the window.
    virtual ZVRESULT EndModal(std::int32_t result) = 0;
    virtual std::int32_t RunModalLoop() = 0;
    virtual bool IsModal() = 0;
    virtual bool IsActive() = 0;
    virtual bool HasFocus() = 0;
    virtual ZVRESULT SetFocus() = 0;
    // Answers the cursor set before.
    virtual Platform::CursorHandle SetCursor(Platform::CursorHandle cursor) = 0;
    virtual ZVRESULT GetCursorPos(PointT<std::int32_t>& point) = 0;
    // 1 left, 2 middle, 4 right.
    virtual std::int32_t GetMouseButtons() = 0;
    virtual WindowHandle GetNativeWindow() = 0;
    // Does nothing: text boxes draw their own caret.
    virtual ZVRESULT UpdateCaret(bool show, const RectT<std::int32_t>& rect) = 0;
    // The keyboard focus moved to another control: the window's input method forgets a sequence that
    // waits for its next key (a dead key, Compose, a code), so that it never ends in that control.
    virtual void ResetInputMethod() = 0;
    // Whether the control that has the keyboard focus takes typed text: only then do the window's keys
    // go through its input method; elsewhere a dead key or Compose does nothing.
    virtual void SetTextInput(bool focusTakesText) = 0;

protected:
    ~IWindowOSServices() = default;
};

} // namespace ZV
