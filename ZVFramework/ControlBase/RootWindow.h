#pragma once
// The top of a window's control tree. Only its identity and what the
// application's loop asks of it are here so far: the factory attaches a newly
// made top-level control to one, and the idle pass, the first paint and the
// exit request reach every root window. The windowing layer gives it its
// content; until then a root window has nothing to draw, no queue and no
// window that could be active. User-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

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
    // Its operating-system window, which dialogs are modal for; null without one.
    virtual WindowHandle GetWindowHandle() const { return nullptr; }
    // The size of the window's client area, which a top-level control lays
    // itself out in; (0, 0) without a window.
    virtual SizeT<double> GetClientSize() const { return {}; }
    // The screen position of the client area's corner.
    virtual PointT<std::int32_t> GetClientOrigin() const { return {}; }
    // The control under a window point (see LControl::FindControlAt); with
    // updateHover the hover moves to it. Writes the output and returns it.
    virtual RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                           bool updateHover);
};

} // namespace ZV
