#pragma once
// What the renderer, the control base and the controls ask of the running
// application. The application itself (LFrameworkApp: root windows, skins,
// the idle pass, the status bar) is built on those layers, so they reach it
// only through this interface, which it installs while it lives. Types of the
// layers that use it appear only by forward declaration and reference.
// User-interface thread, except where an operation says otherwise.

#include "ZVFramework/Application/CursorNames.h"
#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/ObjectBase/StringFwd.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>

namespace ZV
{

class CIdleWakeTimer;
class LClipboard;
class LControl;
class LControlFactory;
class LFont;
class LGlobalHotKeyManager;
class LRenderer;
class LRootWindow;
class LStringTable;
class OSWindow;

class IApplicationServices
{
public:
    // A command line handed over by a second instance.
    virtual ZVRESULT HandleCopyData(const String& commandLine) = 0;
    // Null for a name that has no cursor; pass the UI_CURSOR_ constants.
    virtual Platform::CursorHandle GetCursor(const String& name) = 0;
    // The desktop's icon-title font: face, size in points (96 dpi), style bits
    // 1 bold, 2 italic, 4 underlined, 8 struck out. E_FAIL when it cannot be read.
    virtual ZVRESULT GetDefaultFont(String& face, float& size, std::int32_t& style) = 0;
    // The desktop's work area (x, y, width, height), in screen pixels.
    virtual RectT<std::int32_t> GetWorkArea() = 0;
    // The renderer that fonts and text layouts measure through; the static empty reference without one.
    virtual const RCPtr<LRenderer>& GetRenderer() = 0;
    // Seconds since the application was made, accumulated over the millisecond
    // clock, so a wrap of that clock is harmless.
    virtual double GetElapsedTime() = 0;
    // The millisecond clock. Any thread.
    virtual std::uint32_t GetMilliseconds() = 0;
    // The state of a virtual key: down, and toggled (Caps Lock and the like); answers 0.
    virtual std::int32_t GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) = 0;
    // A modal message box; type is Platform::MessageBoxType flags, the result the
    // Platform::MessageBoxResult of the button chosen. The idle pass does not
    // run while it is open.
    virtual std::int32_t ShowMessageBox(const String& text, const String& caption, std::uint32_t type) = 0;
    // Appends the window unless listed; its index either way.
    virtual std::int32_t AddRootWindow(const RCPtr<LRootWindow>& window) = 0;
    // The index it had, or -1 (and no change) when it is not listed.
    virtual std::int32_t RemoveRootWindow(const RCPtr<LRootWindow>& window) = 0;
    // Shows the control in a modal window; the result that ended it, or E_FAIL.
    virtual std::int32_t RunModal(const RCPtr<LControl>& control, bool systemMenu) = 0;
    // The pointer in screen coordinates.
    virtual PointT<std::int32_t> GetCursorPos() = 0;
    // One idle pass; true when a queue still holds notifications.
    virtual bool ProcessIdle(bool firstPass) = 0;
    // The timer that the idle pass rests and starts (the main window's); null: none.
    virtual void SetIdleWakeTimer(CIdleWakeTimer* timer) = 0;
    virtual CIdleWakeTimer* GetIdleWakeTimer() const = 0;
    // Asked by the main window on a power event; answers 1 (go ahead).
    virtual std::int32_t OnPowerBroadcast(OSWindow* window, std::uint32_t event) = 0;
    // The last root window, from the end of the list, whose window is active;
    // else the static empty element.
    virtual const RCPtr<LRootWindow>& GetActiveRootWindow() const = 0;
    // The text of the application's status bar, now or at the next idle pass; E_FAIL without one.
    virtual ZVRESULT SetStatusText(const String& text, bool immediate) = 0;
    // The status bar's default text back; E_FAIL without a status bar.
    virtual ZVRESULT ResetStatusText(bool immediate) = 0;

    virtual const RCPtr<LControlFactory>& GetControlFactory() const = 0;
    // Posts the application's hot keys to the "application" centre.
    virtual const RCPtr<LGlobalHotKeyManager>& GetGlobalHotKeyManager() const = 0;
    virtual const RCPtr<LClipboard>& GetClipboard() const = 0;
    // The font of the selected skin set; empty before a skin is selected.
    virtual const ConstRCPtr<LFont>& GetApplicationFont() const = 0;
    virtual const RCPtrArray<LRootWindow, 1, 0>& GetRootWindows() const = 0;
    virtual const RCPtr<LStringTable>& GetFrameworkStringTable() const = 0;

protected:
    ~IApplicationServices() = default;
};

// The running application's services; null while no application lives. Any thread.
IApplicationServices* GetApplicationServices();
// Installed by the application when it is made, and taken back (null) when it goes.
void SetApplicationServices(IApplicationServices* services);

// Forwards copies of its arguments to the application's ShowMessageBox;
// MessageBoxFailed without an application.
std::int32_t ShowMessageBox(const String& text, const String& caption, std::uint32_t type);

} // namespace ZV
