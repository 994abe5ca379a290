#pragma once
// The platform layer of the application: names and folders from the version
// record, the clock, message boxes, cursors, the desktop's font and work area,
// the settings manager, the message loop and the exit request. It reaches the
// platform through the installed shell services and the current shell. Made
// by the concrete application; user-interface thread, except GetMilliseconds.

#include "ZVFramework/Application/ElapsedTime.h"
#include "ZVFramework/Application/FrameworkApp.h"

namespace ZV
{

class LApplicationBase : public LFrameworkApp
{
public:
    // Makes the settings manager and loads the settings library from its
    // default location; starts the clock.
    LApplicationBase(const RCPtr<LControlFactory>& factory, const RCPtr<LStringTable>& frameworkStrings,
                     const String& commandLine);

    // "NID_APP_EXIT_REQ", when CanExit agrees: the exit flag, the other root
    // windows asked to end, the main window's close and the quit message posted.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    String GetCompanyName() override;
    String GetProductName() override;
    String GetProductVersion() override;
    String GetApplicationName() override { return GetProductName(); }
    // The desktop's cursor for the name; the arrow for an unknown one.
    CursorHandle GetCursor(const String& name) override;
    std::int32_t GetLanguageId() override;
    ZVRESULT GetDefaultFont(String& face, float& size, std::int32_t& style) override;
    RectT<std::int32_t> GetWorkArea() override;
    String GetFolder(std::int32_t pathId) override;
    double GetElapsedTime() override { return mElapsed.Update(GetMilliseconds()); }
    std::uint32_t GetMilliseconds() override;
    std::int32_t GetSystemTime(SystemTimeFields& fields) override;
    std::int32_t GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) override;
    // Owned by the active root window's window, else the first root window's; unowned without either.
    std::int32_t ShowMessageBox(const String& text, const String& caption, std::uint32_t type) override;
    const RCPtr<LIniFileManager>& GetIniFileManager() override { return mSettings; }
    RCPtr<LControl>& CreateControl(RCPtr<LControl>& output, const String& skinName) override;
    // A modal window for the control, owned by the active root window, and its
    // modal loop; the loop's result, or E_FAIL when no window could be made.
    std::int32_t RunModal(const RCPtr<LControl>& control, bool systemMenu) override;
    // A modeless window for the control, shown; its root window's index, or E_FAIL.
    std::int32_t OpenWindow(const RCPtr<LControl>& control, bool systemMenu, bool minimizeBox,
                            bool maximizeBox) override;
    // Makes a window whose client area has the control's size at the control's
    // position in the owner's client area (the active root window, else the
    // first), kept on the work area, drawing through the owner's renderer, with
    // the control as its root control. A modal window is transient for its
    // owner, has a dialog frame and never a sizing frame; a modeless one has the
    // sizing frame under the main window's rule and raises "Runtime Error" for a
    // control without a skin descriptor. The new root window's index, or E_FAIL
    // without an owner or when the window cannot be made.
    std::int32_t CreateRootWindow(const RCPtr<LControl>& control, bool modeless, bool systemMenu,
                                  bool minimizeBox, bool maximizeBox);
    std::int32_t ShowCursor(bool show) override;
    ZVRESULT SetCursorPos(std::int32_t x, std::int32_t y) override;
    // The active root window's pointer (screen coordinates), else the desktop's.
    PointT<std::int32_t> GetCursorPos() override;
    // The active root window's buttons, else from the key state of the three buttons.
    std::int32_t GetMouseButtonState() override;
    std::int32_t OnPowerBroadcast(OSWindow* window, std::uint32_t event) override { return 1; }
    // Makes the main window for the skin's main control (style from its layout
    // limits, the company name as title, the program's icon), with its
    // renderer and root window, and restores its placement. Raises Runtime
    // Error when the skin has no main control; E_FAIL when the window cannot be made.
    ZVRESULT CreateMainWindow(std::int32_t rendererType) override;
    // Applies the saved "WP" placement, restores a minimised window and keeps
    // the window within the desktop and its size limits; a fixed-size window
    // keeps the size it was created with.
    void RestoreWindowPlacement(bool fixedSize);
    // The framework's start-up, then this application's exit-request handler
    // and Alt+F4 bound to the exit request unless that key is bound already.
    ZVRESULT RunApplicationStartup() override;
    void RunMessageLoop() override;
    // Asked before an exit request closes the application.
    virtual bool CanExit() = 0;
    // The program's icon, resource 2002.
    virtual IconHandle GetApplicationIcon();

protected:
    // The main window, while it exists.
    OSWindow* GetMainOSWindow() const;

    // Unloads the settings library and releases the settings manager.
    ~LApplicationBase() override;

    // A cursor picture of the program's resources (type 12) by its name ("#102").
    CursorHandle LoadProgramCursor(std::string_view resourceName);

private:
    CElapsedTime mElapsed;
    RCPtr<LIniFileManager> mSettings;
};

} // namespace ZV
