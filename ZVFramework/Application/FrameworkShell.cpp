#include "ZVFramework/Application/FrameworkShell.h"

#include "ZVFramework/Application/DebugConsoleOption.h"
#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/StartupError.h"
#include "ZVFramework/Application/Version.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Platform/Drawing/TextFont.h"
#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Platform/Locale.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Shell/SignalAction.h"
#include "ZVFramework/Platform/ThreadPriority.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <csignal>
#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ZV
{

namespace
{

CFrameworkShell* gCurrentShell = nullptr;

// Start-up codes with which a layer ends the program without an error.
bool IsQuietStartupCode(ZVRESULT code)
{
    switch (static_cast<std::uint32_t>(code))
    {
    case 0x8000A000u:
    case 0x8000A001u:
    case 0x8000A002u:
    case 0x8000A003u:
    case 0x8000A010u:
    case 0x8000A020u:
        return true;
    default:
        return false;
    }
}

std::string Utf8(const String& text)
{
    return ConvertToUtf8(text.GetString()).GetString();
}

// The command line as the hand-over carries it: with its terminating zero, cut (at a character's
// start, so that it stays UTF-8) to what one message may hold.
std::string HandOverText(std::string commandLine)
{
    if (commandLine.size() >= Platform::kMaxCopyDataBytes)
    {
        std::size_t cut = Platform::kMaxCopyDataBytes - 1;
        while (cut != 0 && (static_cast<unsigned char>(commandLine[cut]) & 0xC0u) == 0x80u)
            --cut;
        commandLine.resize(cut);
    }
    commandLine.push_back('\0');
    return commandLine;
}

// Nobody may be there to answer an open dialog: it ends as if cancelled, and the run then ends as
// closing the main window ends it. The first quit signal of a run begins the quit; a repeated one (a
// log-out that repeats its SIGTERM, Ctrl+C twice) changes nothing.
void QuitOnSignal(bool& quitBegun)
{
    if (std::exchange(quitBegun, true))
        return;
    Platform::GetShellServices().Loop->EndModalLoops();
    PostNotification(GetApplicationNotificationCenter(), u"NID_APP_EXIT_REQ",
                     LNotification::GetEmptyPayload());
}

// Runs the action when the scope ends, whatever way it ends.
template <class Action>
class CScopeExit final
{
public:
    explicit CScopeExit(Action action) : mAction(std::move(action)) {}
    ~CScopeExit() { mAction(); }
    CScopeExit(const CScopeExit&) = delete;
    CScopeExit& operator=(const CScopeExit&) = delete;

private:
    Action mAction;
};

constexpr const char* kShellPath = "Application\\ApplicationBaseWin";

// The first controls measure text in the skin's fonts: these are found and read while the window
// system starts.
void PrepareSkinText(const std::vector<LControlFactory::SkinFont>& fonts, std::thread::id userInterfaceThread)
{
    std::vector<CTextFont::Attributes> attributes;
    for (const LControlFactory::SkinFont& font : fonts)
        attributes.push_back({font.Face, LGDIRenderer::PointsToPixels(font.Points), font.Style});
    CTextFont::PrepareFor(userInterfaceThread, attributes);
}

LBitmap::LoadedAhead LoadPicturesInBackground(const std::vector<String>& names,
                                              const std::atomic<bool>& wanted)
{
    // The pictures only save the user-interface thread time if they take none of its processor.
    Platform::RunCurrentThreadInBackground();
    return LBitmap::LoadAhead(names, wanted);
}

// The first controls need both the pictures and the text: the pictures are decoded on a thread of their
// own while the text is made ready, or after it when no thread can be made.
std::future<LBitmap::LoadedAhead> StartLoadingPictures(const std::vector<String>& names,
                                                       const std::atomic<bool>& wanted)
{
    try
    {
        return std::async(std::launch::async, &LoadPicturesInBackground, std::cref(names), std::cref(wanted));
    }
    catch (const std::system_error&)
    {
        return std::async(std::launch::deferred, &LoadPicturesInBackground, std::cref(names),
                          std::cref(wanted));
    }
}

} // namespace

CFrameworkShell::CFrameworkShell() : mPrevious(gCurrentShell)
{
    gCurrentShell = this;
    SetShellWindowHolder(this);
}

CFrameworkShell::~CFrameworkShell()
{
    SetMainWindow(nullptr);
    gCurrentShell = mPrevious;
    SetShellWindowHolder(mPrevious);
}

CFrameworkShell* CFrameworkShell::GetCurrent()
{
    return gCurrentShell;
}

CFrameworkShell::SLoadedResources CFrameworkShell::LoadResources(std::int32_t language)
{
    const Platform::ResourceModule& module = Platform::ResourceModule::Executable();
    SLoadedResources loaded{MakeRC<LControlFactory>(Version(module).GetProductName()), 0, {}};
    loaded.Result = loaded.Factory->LoadApplicationResources(GetFolder(module, PathIdResources), language);
    return loaded;
}

LBitmap::LoadedAhead CFrameworkShell::LoadResourcesThenPictures(std::promise<SLoadedResources> resources,
                                                                std::int32_t language,
                                                                std::thread::id userInterfaceThread,
                                                                const std::atomic<bool>& picturesWanted)
{
    std::vector<String> pictures;
    std::vector<LControlFactory::SkinFont> fonts;
    try
    {
        SLoadedResources loaded = LoadResources(language);
        if (loaded.Result >= 0)
        {
            fonts = loaded.Factory->GetSkinFonts();
            loaded.Pictures = pictures = loaded.Factory->GetPicturePaths();
        }
        resources.set_value(std::move(loaded));
    }
    catch (...)
    {
        resources.set_exception(std::current_exception());
        return {};
    }
    // The factory is the user-interface thread's from here on; the names are this thread's own copies.
    std::future<LBitmap::LoadedAhead> decoded = StartLoadingPictures(pictures, picturesWanted);
    PrepareSkinText(fonts, userInterfaceThread);
    return decoded.get();
}

void CFrameworkShell::StartLoadingResources()
{
    if (mLoading.valid())
        return;
    Platform::ReadFontConfigurationAhead();
    std::promise<SLoadedResources> resources;
    std::future<SLoadedResources> loading = resources.get_future();
    try
    {
        mPicturesWanted = true;
        mLoadingPictures =
            std::async(std::launch::async, &CFrameworkShell::LoadResourcesThenPictures, std::move(resources),
                       mLanguage, std::this_thread::get_id(), std::cref(mPicturesWanted));
        mLoading = std::move(loading);
    }
    catch (const std::system_error&)
    {
        // Without a thread InitApplication reads them itself, and the cache loads each picture on request.
    }
}

bool CFrameworkShell::InitApplication()
{
    ShowSplash();
    try
    {
        SLoadedResources loaded = mLoading.valid() ? mLoading.get() : LoadResources(mLanguage);
        mFactory = std::move(loaded.Factory);
        LBitmap::ExpectLoadedAhead(loaded.Pictures, std::move(mLoadingPictures));
        CheckResult(loaded.Result, {"ZV::MFCFrameworkApp<LApplication>::InitApplication", kShellPath, 161});
        mFactory->GetFrameworkStringTable(mFrameworkStrings);
        mMainWindowClassName = u"VeltraEditorMainWindowClass";
        return CheckSingleInstance();
    }
    catch (...)
    {
        mStartupFailed = true;
        ShowStartupError(nullptr);
        return false;
    }
}

std::string CFrameworkShell::GetLockPath() const
{
    const std::string folder = Platform::GetRuntimeFolder();
    return folder.empty() ? folder : folder + "/" + Utf8(mMainWindowClassName) + "Prevent";
}

bool CFrameworkShell::CheckSingleInstance()
{
    // Without a safe folder for the lock every start is a first instance.
    const std::string lockPath = GetLockPath();
    mFirstInstance = lockPath.empty() || mInstanceLock.Acquire(lockPath);
    if (mFirstInstance)
        return true;
    // A command line too long for one message is cut: the first instance gets what fits, and this
    // start still ends rather than opening a second main window.
    const std::string text = HandOverText(Utf8(mCommandLine));
    std::intptr_t answer = 0;
    const Platform::HandOverResult result = Platform::SendCopyData(
        lockPath + ".socket", kHandOverMessageId, kHandOverMessageId, std::span<const char>(text), answer);
    // Without a window to hand over to, this process goes on as an ordinary instance.
    mHandedOver = result == Platform::HandOverResult::Delivered;
    return !mHandedOver;
}

void CFrameworkShell::InitInstance()
{
    ApplyDebugConsoleOption(ParseDebugConsoleOption(Utf8(mCommandLine)));
}

int CFrameworkShell::Run()
{
    // A log-out's SIGTERM, Ctrl+C and a closed terminal end the run as closing the main window does, so
    // that the placement is saved and the lock removed. Watched from before start-up, so that a signal
    // that comes early waits for the loop; through shutdown; and then ignored, since nothing is left but
    // the process's end, which a repeated signal must not turn into a kill. A signal ignored when the
    // program started (nohup) stays ignored.
    Platform::IMessageLoop& loop = *Platform::GetShellServices().Loop;
    bool quitBegun = false;
    std::vector<int> watchedSignals;
    CScopeExit ignoreSignals(
        [&loop, &watchedSignals]
        {
            for (const int signal : watchedSignals)
                loop.IgnoreSignal(signal);
        });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        if (!Platform::HasDefaultSignalAction(signal))
            continue;
        loop.AddSignalWatch(signal, [&quitBegun] { QuitOnSignal(quitBegun); });
        watchedSignals.push_back(signal);
    }
    RCPtr<LFrameworkApp> application;
    CScopeExit shutDown([this, &application] { ShutDown(application); });
    try
    {
        application = CreateApplication(mFactory, mFrameworkStrings, mCommandLine);
        mApplication = application;
        StartAndRun(*application);
    }
    catch (...)
    {
        mStartupFailed = true;
        ShowStartupError(application.Get());
    }
    return 1;
}

void CFrameworkShell::StartAndRun(LFrameworkApp& application)
{
    const String commandLine = ConvertFromUtf8(application.GetCommandLine().GetString());
    application.HandleCommandLine(commandLine);
    const ZVRESULT started = application.RunApplicationStartup();
    if (IsQuietStartupCode(started))
    {
        CloseSplash();
        RunMessageLoop();
        return;
    }
    CheckResult(started, {"ZV::MFCFrameworkApp<class LApplication>::Run", kShellPath, 368});
    application.HandleCommandLineAfterStartup(commandLine);
    CheckResult(application.CreateMainWindow(application.GetRendererType()),
                {"ZV::MFCFrameworkApp<class LApplication>::Run", kShellPath, 349});
    ShowMainControl(application);
    // The controls have taken the pictures they draw; any other is loaded on request.
    StopLoadingPictures();
    CloseSplash();
    application.Run();
}

void CFrameworkShell::ShowMainControl(LFrameworkApp& application)
{
    const auto& windows = application.GetRootWindows();
    const RCPtr<LRootWindow> mainWindow = windows.GetCount() != 0 ? *windows.GetAtConst(0) : nullptr;
    ZVRESULT made = mainWindow ? mainWindow->SetRootControl(application.GetMainControlName()) : E_FAIL;
    // A skin type without a create function makes no control: nothing to show.
    if (made >= 0 && !mainWindow->GetRootControl())
        made = E_FAIL;
    CheckResult(made, {"ZV::MFCFrameworkApp<class LApplication>::Run", kShellPath, 350});
    if (IWindowOSServices* services = mainWindow->GetWindowServices())
    {
        services->Show(true);
        services->RedrawNow();
    }
}

void CFrameworkShell::ShutDown(RCPtr<LFrameworkApp>& application)
{
    CloseSplash();
    if (!application)
        return;
    try
    {
        application->RunApplicationShutdown();
    }
    catch (...)
    {
        mStartupFailed = true;
    }
    // The global reference goes first; the last reference destroys the application.
    mApplication = nullptr;
    application = nullptr;
}

void CFrameworkShell::ShowStartupError(LFrameworkApp* application)
{
    CloseSplash();
    const StartupErrorTexts texts = GetStartupErrorTexts(mFrameworkStrings);
    try
    {
        if (application)
            application->ShowMessageBox(texts.Text, texts.Caption, Platform::MessageBoxIconError);
        else if (Platform::IMessageBoxService* boxes = Platform::GetShellServices().MessageBoxes)
            boxes->Show(nullptr, Utf8(texts.Text), Utf8(texts.Caption), Platform::MessageBoxIconError);
    }
    catch (...)
    {
        // The box is the last word on a failed start-up; there is nobody left to tell.
    }
}

bool CFrameworkShell::OnIdle(std::int32_t idleCount)
{
    LFrameworkApp* application = ZV::GetApplication();
    if (!application || application->IsExitRequested())
        return false;
    const bool more = application->ProcessIdle(idleCount == 0);
    return more && idleCount < 2;
}

int CFrameworkShell::ExitInstance()
{
    return 1;
}

void CFrameworkShell::RunMessageLoop()
{
    Platform::GetShellServices().Loop->Run(*this);
    ExitInstance();
}

void CFrameworkShell::ForgetShellWindow(Platform::IShellWindow* window)
{
    if (window && window == mMainWindow)
        SetMainWindow(nullptr);
}

void CFrameworkShell::SetMainWindow(Platform::IShellWindow* window)
{
    mMainWindow = window;
    Platform::IMessageLoop* loop = Platform::GetShellServices().Loop;
    if (mHandOverWatch != 0 && loop)
        loop->Remove(mHandOverWatch);
    mHandOverWatch = 0;
    mHandOver.Close();
    const std::string lockPath = GetLockPath();
    if (!window || !mFirstInstance || !loop || lockPath.empty() || !mHandOver.Listen(lockPath + ".socket"))
        return;
    mHandOverWatch = loop->AddReadWatch(
        mHandOver.GetDescriptor(),
        [this]
        {
            mHandOver.ServeOne(
                [this](std::uint32_t wParam, std::uint32_t dwData, std::span<const char> bytes)
                {
                    if (!mMainWindow)
                        return std::intptr_t(0);
                    mMainWindow->BringToFront();
                    return mMainWindow->OnCopyData(wParam, dwData, bytes);
                });
        });
}

String CFrameworkShell::GetSplashImagePath() const
{
    const String path = GetFolder(Platform::ResourceModule::Executable(), PathIdResources) + String(u"/Splash.png");
    return File::Exists(path) ? path : String();
}

void CFrameworkShell::ShowSplash()
{
    const String path = GetSplashImagePath();
    if (path.IsEmpty() || mSplash || !mSplashWindowFactory)
        return;
    const ConstRCPtr<LBitmap> bitmap = LBitmap::GetCachedBitmap(path);
    if (!bitmap)
        return;
    const RectT<std::int32_t>& area = bitmap->GetSourceRect();
    Platform::SplashPicture picture{area.width, area.height, {}};
    picture.Pixels.reserve(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (std::int32_t x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(bitmap->GetPixel(x, y).GetARGB());
    mSplash = std::make_unique<LSplashScreen>(mSplashWindowFactory);
    mSplash->SetPicture(std::move(picture));
    mSplash->Start();
    mSplash->PostStartStepping(0, 100, 8);
}

void CFrameworkShell::CloseSplash()
{
    if (!mSplash)
        return;
    mSplash->PostSetPosition(100);
    mSplash->Stop();
    mSplash = nullptr;
}

void CFrameworkShell::StopLoadingPictures()
{
    mPicturesWanted = false;
    if (std::future<LBitmap::LoadedAhead> unfinished = LBitmap::StopExpectingLoadedAhead();
        unfinished.valid())
        mLoadingPictures = std::move(unfinished);
}

void CFrameworkShell::ReleaseResources()
{
    if (mLoading.valid())
        mLoading.wait();
    mLoading = {};
    StopLoadingPictures();
    mLoadingPictures = {};
    CloseSplash();
    RCPtr<LControlFactory> factory = std::move(mFactory);
    factory = nullptr;
    RCPtr<LStringTable> strings = std::move(mFrameworkStrings);
    strings = nullptr;
}

std::int32_t GetUserLanguageId()
{
    const Platform::LanguageId id = Platform::GetUserDefaultLangID();
    return Platform::PrimaryLanguage(id) == 0 ? 0x0409 : id;
}

int FrameworkWinMain(const String& commandLine, std::int32_t language)
{
    CFrameworkShell* shell = CFrameworkShell::GetCurrent();
    Platform::IMessageLoop* loop = Platform::GetShellServices().Loop;
    if (!shell || !loop)
        return 1;
    shell->SetCommandLine(commandLine);
    shell->SetLanguage(language == -1 ? GetUserLanguageId() : language);
    if (!loop->Initialize())
        return 1;
    // GTK's start may fork a helper process (the launcher of the accessibility bus). Busy threads make
    // that fork slow, and the child, until it runs the helper, can stick on a lock one of them held
    // (the address sanitizer's allocator's, for one): the reading threads start once GTK has started.
    shell->StartLoadingResources();
    // Meanwhile this thread would only wait for the skin.
    if (Platform::IDesktop* desktop = Platform::GetShellServices().Desktop)
        desktop->PrepareDrawing();
    if (shell->InitApplication())
    {
        shell->InitInstance();
        shell->Run();
    }
    shell->ReleaseResources();
    return shell->DidStartupFail() ? 1 : 0;
}

} // namespace ZV
