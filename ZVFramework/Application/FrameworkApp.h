#pragma once
// The application interface: the one running application as the editor sees
// it, reached through GetApplication(). This class is its platform-neutral
// part (control factory, root windows, string tables, skins, idle pass, status
// text, exit request); the platform part and the editor derive from it and
// supply the operations declared here, and in the services it implements,
// without a body. The renderer, the control base and the controls reach it only
// as those services (ApplicationServices.h), which it installs while it lives.
// User-interface thread, except where an operation says otherwise; the global
// pointers are written only by the constructor and the destructor, before and
// after the loop.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Application/CursorNames.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Notification/NotificationClient.h"
#include "ZVFramework/Platform/Shell/Clock.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>

namespace ZV
{

class CIdleWakeTimer;
class IIniFileManager;
class LClipboard;
class LControl;
class LControlFactory;
class LFont;
class LGlobalHotKeyManager;
class LIniFileManager;
class LRenderer;
class LRootWindow;
class LStatusBar;
class LStringTable;
class OSWindow;

using Platform::CursorHandle;
using Platform::IconHandle;
using Platform::SystemTimeFields;

class LFrameworkApp : public LNotificationClient, public IApplicationServices
{
public:
    // Sets the global pointers (the application, its services). The factory and the framework string
    // table may be empty (tests); the application string table is the
    // factory's "|" + application name table.
    LFrameworkApp(const RCPtr<LControlFactory>& factory, const RCPtr<LStringTable>& frameworkStrings,
                  const String& commandLine);

    // The operations in the order of the interface's slots, those that the
    // layers below call declared in IApplicationServices. UnregisterHandler,
    // the second slot, is the notification client's own.

    // Handles "NID_APP_EXIT_REQ": sets the exit flag and asks every root window
    // but the main one to end with result 0. Other notifications are ignored.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    // Hooks for the command line before and after start-up and for a command
    // line handed over by a second instance; they do nothing and answer 0.
    virtual ZVRESULT HandleCommandLine(const String& commandLine);
    virtual ZVRESULT HandleCommandLineAfterStartup(const String& commandLine);
    ZVRESULT HandleCopyData(const String& commandLine) override;
    // The loop: a first idle pass, the message loop (an exception escaping it
    // shows the "STARTUP_ERROR" box and posts the exit request), then a last
    // first idle pass, whose result it answers (1 when work was left).
    virtual int Run();
    virtual bool IsExitRequested() const { return mExitRequested; }
    virtual String GetCompanyName() = 0;
    virtual String GetProductName() = 0;
    virtual String GetProductVersion() = 0;
    // The version text handed to the settings library with every file opened.
    virtual String GetSettingsVersion() = 0;
    virtual String GetApplicationName() = 0;
    // The skin name of the main window's control.
    virtual String GetMainControlName() = 0;
    // Always the empty static reference: nothing registers a status bar.
    virtual const ConstRCPtr<LStatusBar>& GetStatusBar();
    // The user's language identifier (0x0409 English (US), 0x0407 German).
    virtual std::int32_t GetLanguageId() = 0;
    // The folder of a path identifier (see PathId); raises Out of Range for an
    // unknown one.
    virtual String GetFolder(std::int32_t pathId) = 0;
    // The first root window's renderer; the static empty reference without one.
    const RCPtr<LRenderer>& GetRenderer() override;
    // "CurrentSkinIndex" of the user settings; 0 without them.
    virtual std::int32_t GetCurrentSkinIndex();
    // Makes the skin set current (a negative index counts as 0), makes the
    // application font from the desktop's font with the skin set's font
    // settings over it, and stores the index as "CurrentSkinIndex" in the user
    // settings. Raises Failed Result when the desktop's font cannot be read.
    virtual ZVRESULT SetSkin(std::int32_t index);
    // The current time in UTC; answers 0.
    virtual std::int32_t GetSystemTime(SystemTimeFields& fields) = 0;
    std::int32_t AddRootWindow(const RCPtr<LRootWindow>& window) override;
    std::int32_t RemoveRootWindow(const RCPtr<LRootWindow>& window) override;
    // The same object as GetIniFileManager.
    virtual IIniFileManager* GetSettingsManager();
    virtual const RCPtr<LIniFileManager>& GetIniFileManager() = 0;
    // The handle of the user's (user 1) or the shared (user 0) settings file,
    // opened on first use; 0 when no file is open, and for other values of user.
    virtual std::int32_t GetIniFile(std::int32_t user) = 0;
    // The control of that skin name with no root window; the output stays
    // empty for an unknown name. Answers the output.
    virtual RCPtr<LControl>& CreateControl(RCPtr<LControl>& output, const String& skinName) = 0;
    // Shows the control in a modeless window; its root window's index, or E_FAIL.
    virtual std::int32_t OpenWindow(const RCPtr<LControl>& control, bool systemMenu, bool minimizeBox,
                                    bool maximizeBox) = 0;
    // Shows or hides the pointer; the display count after the change.
    virtual std::int32_t ShowCursor(bool show) = 0;
    // Moves the pointer to screen coordinates; 0, or E_FAIL.
    virtual ZVRESULT SetCursorPos(std::int32_t x, std::int32_t y) = 0;
    // Button bits: 1 left, 2 middle, 4 right.
    virtual std::int32_t GetMouseButtonState() = 0;
    // One idle pass: every notification centre's queue (and, on a first pass,
    // "NID_IDLE"), then every root window's queue from the last to the first.
    // True when a queue still holds notifications, also one that this pass had
    // delivered before something posted to it again. Ends by updating the idle
    // timer, when one is set.
    bool ProcessIdle(bool firstPass) override;
    // True when a centre's or root window's queue holds notifications or
    // something waits for its "NID_IDLE" (an idle request).
    bool WantsIdlePass() const;
    // The timer that the idle pass rests and starts (the main window's); null: none.
    void SetIdleWakeTimer(CIdleWakeTimer* timer) override { mIdleWakeTimer = timer; }
    CIdleWakeTimer* GetIdleWakeTimer() const override { return mIdleWakeTimer; }
    // 1: the GDI+-style renderer.
    virtual std::int32_t GetRendererType() = 0;
    virtual ZVRESULT CreateMainWindow(std::int32_t rendererType) = 0;
    // Switches notification pooling on, loads the "GHK" hot keys of the
    // application string table, initializes the clipboard service and selects
    // the stored skin set (the last one when the stored index is beyond it).
    // E_FAIL when the clipboard cannot take its requests, when the skin has no
    // skin set, or when anything raises.
    virtual ZVRESULT RunApplicationStartup();
    virtual void OnBeforeMessageLoop() {}
    // The platform's message loop; returns when it has ended.
    virtual void RunMessageLoop() = 0;
    // Releases the control factory (and the services it made); answers 0.
    virtual ZVRESULT RunApplicationShutdown();

    // The last root window, from the end of the list, whose window is active;
    // else the static empty element.
    const RCPtr<LRootWindow>& GetActiveRootWindow() const override;
    // E_FAIL without a root window or a status bar, which this system never has.
    ZVRESULT SetStatusText(const String& text, bool immediate) override;
    ZVRESULT ResetStatusText(bool immediate) override;

    const RCPtr<LControlFactory>& GetControlFactory() const override { return mControlFactory; }
    const RCPtr<LGlobalHotKeyManager>& GetGlobalHotKeyManager() const override { return mHotKeyManager; }
    const RCPtr<LClipboard>& GetClipboard() const override { return mClipboard; }
    const ConstRCPtr<LFont>& GetApplicationFont() const override { return mApplicationFont; }
    // The process command line in UTF-8.
    const StringA& GetCommandLine() const { return mCommandLine; }
    const RCPtrArray<LRootWindow, 1, 0>& GetRootWindows() const override { return mRootWindows; }
    const RCPtr<LStringTable>& GetFrameworkStringTable() const override { return mFrameworkStringTable; }
    const RCPtr<LStringTable>& GetApplicationStringTable() const { return mApplicationStringTable; }

protected:
    // Unregisters everywhere, releases the notification-centre manager, switches
    // notification pooling off and clears the global pointers.
    ~LFrameworkApp() override;

    // Sets the exit flag and asks every root window but the first to end its
    // modal loop with result 0.
    void RequestExit();

private:
    RCPtr<LControlFactory> mControlFactory;
    StringA mCommandLine;
    RCPtrArray<LRootWindow, 1, 0> mRootWindows;
    RCPtr<LStringTable> mFrameworkStringTable;
    RCPtr<LStringTable> mApplicationStringTable;
    bool mExitRequested = false;
    RCPtr<LGlobalHotKeyManager> mHotKeyManager;
    RCPtr<LClipboard> mClipboard;
    ConstRCPtr<LFont> mApplicationFont;
    CIdleWakeTimer* mIdleWakeTimer = nullptr;
};

// The running application; null before it is made and after it is destroyed.
LFrameworkApp* GetApplication();

} // namespace ZV
