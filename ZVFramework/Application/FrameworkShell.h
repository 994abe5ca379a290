#pragma once
// The process's application object: it starts the program (control factory,
// string tables and skin, the single-instance rule with the hand-over to a
// running instance, the trace option), makes the application, runs it and
// shuts it down in order, and is the idle handler of the message loop. One
// per process, made before FrameworkWinMain runs (the current one is the last
// made); MFCFrameworkApp<TApplication> makes the concrete application.
// User-interface thread.

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/Application/ShellWindowHolder.h"
#include "ZVFramework/Application/SplashScreen.h"
#include "ZVFramework/Platform/Shell/MessageLoop.h"
#include "ZVFramework/Platform/Shell/ShellWindow.h"
#include "ZVFramework/Platform/Shell/SingleInstance.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace ZV
{

// The copy-data message by which a second instance hands over its command line.
inline constexpr std::uint32_t kHandOverMessageId = 1125;

class CFrameworkShell : public Platform::IIdleHandler, public IShellWindowHolder
{
public:
    CFrameworkShell();
    virtual ~CFrameworkShell();
    CFrameworkShell(const CFrameworkShell&) = delete;
    CFrameworkShell& operator=(const CFrameworkShell&) = delete;

    // The shell that FrameworkWinMain runs; null when none exists.
    static CFrameworkShell* GetCurrent();

    // Starts reading the string tables and the skin in the language on a thread of their own, and
    // fontconfig's configuration on another, while the user-interface thread reads the desktop's settings.
    // InitApplication takes what was read. The same thread then loads the skin's pictures, which
    // InitApplication hands to the picture cache.
    void StartLoadingResources();
    // Start-up before the application exists. False ends the process: after
    // the start-up error box, or quietly when the command line was handed over
    // to the running instance (WasHandedOver).
    bool InitApplication();
    // Points the trace streams as the "-DEBUG_CONSOLE" option says.
    void InitInstance();
    // Makes the application, starts it, runs its loop and shuts it down on
    // every road; an exception on the way shows the start-up error box and
    // marks the start-up as failed. Returns 1.
    int Run();
    // The idle hook: no idle pass without an application or once exit is
    // requested; at most three passes (counts 0, 1 and 2) per idle period.
    bool OnIdle(std::int32_t idleCount) override;
    // Returns 1 and does nothing else.
    int ExitInstance();
    // The installed loop until it ends, then ExitInstance.
    void RunMessageLoop();

    // The main window, or null; while this process is the first instance and
    // has a main window it serves the hand-over socket.
    void SetMainWindow(Platform::IShellWindow* window);
    // Forgets a main window that goes, so a second instance never hands over to it.
    void ForgetShellWindow(Platform::IShellWindow* window) override;
    Platform::IShellWindow* GetMainWindow() const { return mMainWindow; }

    void SetCommandLine(const String& commandLine) { mCommandLine = commandLine; }
    const String& GetCommandLine() const { return mCommandLine; }
    void SetLanguage(std::int32_t language) { mLanguage = language; }
    std::int32_t GetLanguage() const { return mLanguage; }
    const String& GetMainWindowClassName() const { return mMainWindowClassName; }
    void SetMainWindowClassName(const String& name) { mMainWindowClassName = name; }
    bool IsFirstInstance() const { return mFirstInstance; }
    bool WasHandedOver() const { return mHandedOver; }
    bool DidStartupFail() const { return mStartupFailed; }
    // The application while Run holds it.
    const RCPtr<LFrameworkApp>& GetApplication() const { return mApplication; }

    // The splash screen's window back end; without one no splash shows.
    void SetSplashWindowFactory(Platform::SplashWindowFactory factory) { mSplashWindowFactory = factory; }
    // The resources' "/Splash.png" when that file exists, else the empty text. A
    // resource location is never a file: the program ships no splash picture.
    String GetSplashImagePath() const;
    // Starts the splash with the picture, stepping 0 to 100 in 8 steps, when
    // there is a picture and no splash yet.
    void ShowSplash();
    // Sets the bar to 100, stops the splash and frees it; nothing without one.
    void CloseSplash();
    bool HasSplash() const { return mSplash != nullptr; }
    // Waits for resources still being read and drops them, and the pictures loaded ahead that no control
    // took; releases the factory, then the framework string table.
    void ReleaseResources();

protected:
    virtual RCPtr<LFrameworkApp> CreateApplication(const RCPtr<LControlFactory>& factory,
                                                   const RCPtr<LStringTable>& frameworkStrings,
                                                   const String& commandLine) = 0;

private:
    struct SLoadedResources
    {
        RCPtr<LControlFactory> Factory;
        ZVRESULT Result = 0;
        // The skin's pictures being loaded ahead.
        std::vector<String> Pictures;
    };
    // A factory with the string tables and the skin read in the language; any thread.
    static SLoadedResources LoadResources(std::int32_t language);
    // The loading thread: the resources, handed over as soon as they are read; then the skin's fonts,
    // made ready for the user-interface thread's text, while a thread of its own decodes the skin's
    // pictures at the lowest priority until they are no longer wanted. Ends when both are done.
    static LBitmap::LoadedAhead LoadResourcesThenPictures(std::promise<SLoadedResources> resources,
                                                          std::int32_t language,
                                                          std::thread::id userInterfaceThread,
                                                          const std::atomic<bool>& picturesWanted);
    // The picture cache takes no more pictures from the loading thread; a loading still going on is
    // kept, to be waited for when the resources are released.
    void StopLoadingPictures();

    // Start-up and the loop of an application just made; raises on failure.
    void StartAndRun(LFrameworkApp& application);
    // The first root window makes the skin's main control its root control and
    // its window is shown and painted; raises when no main control results.
    void ShowMainControl(LFrameworkApp& application);
    // The application's shutdown, then the application released; never raises.
    void ShutDown(RCPtr<LFrameworkApp>& application);
    // The box with the framework table's texts or the built-in ones, through
    // the application when there is one, else unowned.
    void ShowStartupError(LFrameworkApp* application);
    // True: go on as the first (or an ordinary) instance; false: handed over.
    bool CheckSingleInstance();
    std::string GetLockPath() const;

    String mCommandLine;
    std::future<SLoadedResources> mLoading;
    std::future<LBitmap::LoadedAhead> mLoadingPictures;
    std::atomic<bool> mPicturesWanted = false;
    RCPtr<LControlFactory> mFactory;
    RCPtr<LStringTable> mFrameworkStrings;
    bool mFirstInstance = true;
    bool mHandedOver = false;
    bool mStartupFailed = false;
    std::int32_t mLanguage = 0x0409;
    String mMainWindowClassName;
    Platform::CInstanceLock mInstanceLock;
    Platform::CHandOverServer mHandOver;
    std::uint32_t mHandOverWatch = 0;
    Platform::IShellWindow* mMainWindow = nullptr;
    // The global application reference.
    RCPtr<LFrameworkApp> mApplication;
    Platform::SplashWindowFactory mSplashWindowFactory = nullptr;
    std::unique_ptr<LSplashScreen> mSplash;
    CFrameworkShell* mPrevious;
};

// The shell's application object for the concrete application class, which
// is made with the factory, the framework string table and the command line.
template <class TApplication>
class MFCFrameworkApp final : public CFrameworkShell
{
protected:
    RCPtr<LFrameworkApp> CreateApplication(const RCPtr<LControlFactory>& factory,
                                           const RCPtr<LStringTable>& frameworkStrings,
                                           const String& commandLine) override
    {
        return MakeRC<TApplication>(factory, frameworkStrings, commandLine);
    }
};

// The user's language from the locale environment as a Windows language
// identifier; US English (0x0409) for a language the mapping does not know.
std::int32_t GetUserLanguageId();

// Runs the current shell with the whole command line (the program path first)
// and the language (-1: the user's). The exit code: 0 after a normal end and
// for a second instance that handed over; 1 when no display could be opened,
// without a shell, and after any start-up failure.
int FrameworkWinMain(const String& commandLine, std::int32_t language);

} // namespace ZV
