#pragma once
// The top of a window's control tree. Only its identity and what the
// application's loop asks of it are here so far: the factory attaches a newly
// made top-level control to one, and the idle pass, the first paint and the
// exit request reach every root window. The windowing layer gives it its
// content; until then a root window has nothing to draw, no queue and no
// window that could be active. User-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include <cstdint>

namespace ZV
{

class LControl;

class LRootWindow : public virtual LRefCountedObject
{
public:
    // Repaints the whole window.
    virtual void RedrawAll() {}
    // Delivers the window's own queue and ends its modal loop when an end was
    // requested; true when its queue still holds notifications.
    virtual bool ProcessQueuedNotifications(bool firstPass) { return false; }
    // Asks the window to end (a modal loop with that result) at its next idle pass.
    virtual void EndModal(std::int32_t result) {}
    // Whether its operating-system window is the active window.
    virtual bool IsActive() const { return false; }
    // The size of the window's client area, which a top-level control lays
    // itself out in; (0, 0) without a window.
    virtual SizeT<double> GetClientSize() const { return {}; }
    // The screen position of the client area's corner.
    virtual PointT<std::int32_t> GetClientOrigin() const { return {}; }
    // The control under a window point (see LControl::FindControlAt); with
    // updateHover the hover moves to it. Writes the output and returns it.
    virtual RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                           bool updateHover);
    // Gives the client area that screen rectangle.
    virtual void SetWindowRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {}
    // Shows the cursor (null: the application's arrow); the cursor in effect before, null without a window.
    virtual Platform::CursorHandle SetCursor(Platform::CursorHandle cursor) { return nullptr; }
    // Adds a window rectangle to the dirty region.
    void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Moves the dirty region into region.
    void TakeInvalidRegion(RectRegion& region);
    // The pointer in client coordinates; far outside every control without a window.
    PointT<std::int32_t> GetCursorPosition();

private:
    RectRegion mDirtyRegion;
};

} // namespace ZV
