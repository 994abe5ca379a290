#include "ZVFramework/Application/ApplicationBase.h"

#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/FrameworkShell.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/Application/MainWindowGeometry.h"
#include "ZVFramework/Application/SecondaryWindowGeometry.h"
#include "ZVFramework/Application/Version.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlDescriptor.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/LayoutDescriptor.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace ZV
{

namespace
{

constexpr const char16_t* kExitRequest = u"NID_APP_EXIT_REQ";

const Platform::ShellServices& Services()
{
    return Platform::GetShellServices();
}

std::span<const unsigned char> ResourceBytes(std::string_view type, std::string_view name)
{
    const auto found = Platform::ResourceModule::Executable().Find(type, name);
    if (!found)
        return {};
    return {reinterpret_cast<const unsigned char*>(found->data()), found->size()};
}

Platform::SystemCursor SystemCursorOf(const String& name)
{
    static const std::pair<const char16_t*, Platform::SystemCursor> table[] = {
        {u"UI_CURSOR_ARROW", Platform::SystemCursor::Arrow},
        {u"UI_CURSOR_IBEAM", Platform::SystemCursor::IBeam},
        {u"UI_CURSOR_WAIT", Platform::SystemCursor::Wait},
        {u"UI_CURSOR_CROSS", Platform::SystemCursor::Cross},
        {u"UI_CURSOR_UP_ARROW", Platform::SystemCursor::UpArrow},
        {u"UI_CURSOR_SIZE_ALL", Platform::SystemCursor::SizeAll},
        {u"UI_CURSOR_SIZE_NWSE", Platform::SystemCursor::SizeNWSE},
        {u"UI_CURSOR_SIZE_NESW", Platform::SystemCursor::SizeNESW},
        {u"UI_CURSOR_SIZE_WE", Platform::SystemCursor::SizeWE},
        {u"UI_CURSOR_SIZE_NS", Platform::SystemCursor::SizeNS},
        {u"UI_CURSOR_NO_DROP", Platform::SystemCursor::No},
        {u"UI_CURSOR_HAND", Platform::SystemCursor::Hand},
        {u"UI_CURSOR_APP_STARTING", Platform::SystemCursor::AppStarting},
        {u"UI_CURSOR_HELP", Platform::SystemCursor::Help},
    };
    for (const auto& [text, cursor] : table)
    {
        if (name.IsEqual(text))
            return cursor;
    }
    return Platform::SystemCursor::Arrow;
}

// The window that owns boxes and new windows: the active root window, else the first.
RCPtr<LRootWindow> OwnerWindow(const LFrameworkApp& application)
{
    if (const RCPtr<LRootWindow>& active = application.GetActiveRootWindow())
        return active;
    const auto& windows = application.GetRootWindows();
    return windows.GetCount() != 0 ? *windows.GetAtConst(0) : RCPtr<LRootWindow>();
}

// The frame's borders around the client area: left, top, and the width and height they add.
RectT<std::int32_t> FrameBorders(const Platform::INativeWindow& window)
{
    const RectT<std::int32_t> frame = window.GetFrameRect();
    const RectT<std::int32_t> client = window.GetClientRect();
    const PointT<std::int32_t> origin = window.GetClientOrigin();
    return {std::max(origin.x - frame.x, 0), std::max(origin.y - frame.y, 0),
            std::max(frame.width - client.width, 0), std::max(frame.height - client.height, 0)};
}

} // namespace

LApplicationBase::LApplicationBase(const RCPtr<LControlFactory>& factory,
                                   const RCPtr<LStringTable>& frameworkStrings, const String& commandLine)
    : LFrameworkApp(factory, frameworkStrings, commandLine), mElapsed(Services().Clock->GetMilliseconds()),
      mSettings(MakeRC<LIniFileManager>())
{
    mSettings->Load(String());
}

LApplicationBase::~LApplicationBase()
{
    mSettings->Unload();
    RCPtr<LIniFileManager> settings = std::move(mSettings);
    settings = nullptr;
}

int LApplicationBase::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                          const RCPtr<LNotification>& notification)
{
    if (!notification || GetNotificationName(notification->GetID()) != String(kExitRequest))
        return LFrameworkApp::ReceiveNotification(sender, notification);
    if (!CanExit())
        return 0;
    LFrameworkApp::ReceiveNotification(sender, notification);
    Platform::IMessageLoop& loop = *Services().Loop;
    if (CFrameworkShell* shell = CFrameworkShell::GetCurrent(); shell && shell->GetMainWindow())
    {
        loop.Post(
            [shell]
            {
                if (Platform::IShellWindow* window = shell->GetMainWindow())
                    window->Close();
            });
    }
    loop.PostQuit();
    return 0;
}

String LApplicationBase::GetCompanyName()
{
    return Version(Platform::ResourceModule::Executable()).GetCompanyName();
}

String LApplicationBase::GetProductName()
{
    return Version(Platform::ResourceModule::Executable()).GetProductName();
}

String LApplicationBase::GetProductVersion()
{
    return Version(Platform::ResourceModule::Executable()).GetProductVersion();
}

CursorHandle LApplicationBase::GetCursor(const String& name)
{
    return Services().Desktop->LoadSystemCursor(SystemCursorOf(name));
}

std::int32_t LApplicationBase::GetLanguageId()
{
    const CFrameworkShell* shell = CFrameworkShell::GetCurrent();
    return shell ? shell->GetLanguage() : GetUserLanguageId();
}

ZVRESULT LApplicationBase::GetDefaultFont(String& face, float& size, std::int32_t& style)
{
    face = String();
    size = 0.0f;
    style = 0;
    Platform::LogicalFont font;
    if (!Services().Desktop->GetIconTitleFont(font))
        return E_FAIL;
    face = ConvertFromUtf8(font.Face.c_str());
    size = static_cast<float>(std::abs(font.Height) * 72) / 96.0f;
    style = (font.Weight >= 700 ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0) |
            (font.StrikeOut ? 8 : 0);
    return 0;
}

RectT<std::int32_t> LApplicationBase::GetWorkArea()
{
    const Platform::WorkArea area = Services().Desktop->GetWorkArea();
    return {area.X, area.Y, area.Width, area.Height};
}

String LApplicationBase::GetFolder(std::int32_t pathId)
{
    return ZV::GetFolder(Platform::ResourceModule::Executable(), pathId);
}

std::uint32_t LApplicationBase::GetMilliseconds()
{
    return Services().Clock->GetMilliseconds();
}

std::int32_t LApplicationBase::GetSystemTime(SystemTimeFields& fields)
{
    fields = Services().Clock->GetSystemTime();
    return 0;
}

std::int32_t LApplicationBase::GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled)
{
    Services().Desktop->GetKeyState(virtualKey, down, toggled);
    return 0;
}

std::int32_t LApplicationBase::ShowMessageBox(const String& text, const String& caption, std::uint32_t type)
{
    const RCPtr<LRootWindow> owner = OwnerWindow(*this);
    IWindowOSServices* services = owner ? owner->GetWindowServices() : nullptr;
    return Services().MessageBoxes->Show(services ? services->GetNativeWindow() : nullptr,
                                         ConvertToUtf8(text.GetString()).GetString(),
                                         ConvertToUtf8(caption.GetString()).GetString(), type);
}

RCPtr<LControl>& LApplicationBase::CreateControl(RCPtr<LControl>& output, const String& skinName)
{
    if (const RCPtr<LControlFactory>& factory = GetControlFactory())
        factory->CreateControlByName(output, skinName, nullptr);
    return output;
}

std::int32_t LApplicationBase::RunModal(const RCPtr<LControl>& control, bool systemMenu)
{
    const std::int32_t index = CreateRootWindow(control, false, systemMenu, false, false);
    if (index < 0)
        return E_FAIL;
    // The loop deletes the window when it ends.
    return (*GetRootWindows().GetAtConst(static_cast<std::uint32_t>(index)))->GetWindowServices()->RunModalLoop();
}

std::int32_t LApplicationBase::OpenWindow(const RCPtr<LControl>& control, bool systemMenu, bool minimizeBox,
                                          bool maximizeBox)
{
    const std::int32_t index = CreateRootWindow(control, true, systemMenu, minimizeBox, maximizeBox);
    if (index >= 0)
        (*GetRootWindows().GetAtConst(static_cast<std::uint32_t>(index)))->GetWindowServices()->Show(true);
    return index;
}

std::int32_t LApplicationBase::CreateRootWindow(const RCPtr<LControl>& control, bool modeless, bool systemMenu,
                                                bool minimizeBox, bool maximizeBox)
{
    if (!control || !Platform::GetWindowSystem())
        return E_FAIL;
    const std::uint32_t count = GetRootWindows().GetCount();
    bool resizable = false;
    if (modeless)
    {
        const ConstRCPtr<LControlDescriptor>& descriptor = control->GetControlDescriptor();
        if (!descriptor)
            Raise<std::runtime_error>("Null Pointer : Control descriptor is null",
                                      {"ZV::LApplicationBase<class LApplication>::CreateRootWindow",
                                       "Application\\ApplicationBaseWin", 943});
        const RCPtr<LLayoutDescriptor> layout = descriptor->GetLayoutDescriptor();
        resizable = layout && (GetMainWindowStyle(*layout) & MainWindowStyle::SizingFrame) != 0;
    }
    const std::uint32_t style = GetSecondaryWindowStyle(systemMenu, minimizeBox, maximizeBox, resizable);
    const RCPtr<LRootWindow> owner = OwnerWindow(*this);
    if (!owner)
        return E_FAIL;
    IWindowOSServices* ownerServices = owner->GetWindowServices();
    const RectT<double>& rect = control->GetRect();
    PointT<std::int32_t> position{RoundToInt32(rect.x), RoundToInt32(rect.y)};
    if (ownerServices)
        ownerServices->ClientToScreen(position, PointT<std::int32_t>(position));

    Platform::NativeWindowStyle native;
    native.Title = ConvertToUtf8(control->GetText().GetString()).GetString();
    native.ClientRect = {position.x, position.y, RoundToInt32(rect.width), RoundToInt32(rect.height)};
    native.Resizable = (style & MainWindowStyle::SizingFrame) != 0;
    native.MaximizeBox = (style & MainWindowStyle::MaximizeBox) != 0;
    native.MinimizeBox = (style & MainWindowStyle::MinimizeBox) != 0;
    native.SystemMenu = (style & MainWindowStyle::SystemMenu) != 0;
    native.ModalFrame = !modeless;
    if (!modeless && ownerServices)
        native.Parent = dynamic_cast<Platform::INativeWindow*>(ownerServices->GetNativeWindow());
    auto window = std::make_unique<OSWindow>();
    if (!window->Create(native))
        return E_FAIL;

    Platform::INativeWindow& created = window->GetNative();
    const RectT<std::int32_t> borders = FrameBorders(created);
    const RectT<std::int32_t> area = GetWorkArea();
    const RectT<std::int32_t> frame = KeepFrameInWorkArea(
        {position.x - borders.x, position.y - borders.y, native.ClientRect.width + borders.width,
         native.ClientRect.height + borders.height},
        area);
    created.SetClientRect({frame.x + borders.x, frame.y + borders.y, native.ClientRect.width,
                           native.ClientRect.height});
    created.SetIcon(GetApplicationIcon());
    window->AttachRenderer(owner->GetRenderer());
    if (GetRootWindows().GetCount() != count + 1)
    {
        window->DestroyWindow();
        return E_FAIL;
    }
    // From here the window deletes itself when it closes.
    OSWindow& attached = *window.release();
    attached.GetRootWindow()->AttachRootControl(control);
    return static_cast<std::int32_t>(count);
}

std::int32_t LApplicationBase::ShowCursor(bool show)
{
    return Services().Desktop->ShowPointer(show);
}

ZVRESULT LApplicationBase::SetCursorPos(std::int32_t x, std::int32_t y)
{
    return Services().Desktop->SetPointerPosition(x, y) ? 0 : E_FAIL;
}

PointT<std::int32_t> LApplicationBase::GetCursorPos()
{
    PointT<std::int32_t> position;
    const RCPtr<LRootWindow>& active = GetActiveRootWindow();
    if (IWindowOSServices* services = active ? active->GetWindowServices() : nullptr)
        services->ClientToScreen(position, active->GetCursorPosition());
    else
        Services().Desktop->GetPointerPosition(position.x, position.y);
    return position;
}

std::int32_t LApplicationBase::GetMouseButtonState()
{
    if (const RCPtr<LRootWindow>& active = GetActiveRootWindow())
        return active->GetMouseButtonState();
    static const std::pair<std::int32_t, std::int32_t> buttons[] = {
        {Platform::VirtualKeyLeftButton, 1},
        {Platform::VirtualKeyMiddleButton, 2},
        {Platform::VirtualKeyRightButton, 4},
    };
    std::int32_t state = 0;
    for (const auto& [key, bit] : buttons)
    {
        bool down = false;
        bool toggled = false;
        GetKeyState(key, down, toggled);
        state |= down ? bit : 0;
    }
    return state;
}

ZVRESULT LApplicationBase::CreateMainWindow(std::int32_t rendererType)
{
    const String name = GetMainControlName();
    const RCPtr<LControlFactory>& factory = GetControlFactory();
    const RCPtr<LControlDescriptor> descriptor = factory ? factory->FindSkinDescriptor(name) : nullptr;
    if (!descriptor)
        Raise<std::runtime_error>("Null Pointer : Invalid Control Name",
                                  {"ZV::LApplicationBase<class LApplication>::CreateMainWindow",
                                   "Application\\ApplicationBaseWin", 1234});
    const RCPtr<LLayoutDescriptor> shared = descriptor->GetLayoutDescriptor();
    const RCPtr<LLayoutDescriptor> layout = shared ? shared : LLayoutDescriptor::Create();
    const std::uint32_t style = GetMainWindowStyle(*layout);
    Platform::NativeWindowStyle native;
    // The company name until the main control, once attached, gives its own text.
    native.Title = ConvertToUtf8(GetCompanyName().GetString()).GetString();
    native.ClientRect = {
        static_cast<std::int32_t>(layout->XPosition.Abs), static_cast<std::int32_t>(layout->YPosition.Abs),
        static_cast<std::int32_t>(layout->XSize.Abs), static_cast<std::int32_t>(layout->YSize.Abs)};
    native.Resizable = (style & MainWindowStyle::SizingFrame) != 0;
    native.MaximizeBox = (style & MainWindowStyle::MaximizeBox) != 0;
    native.MinimizeBox = (style & MainWindowStyle::MinimizeBox) != 0;

    auto window = std::make_unique<OSWindow>();
    if (!window->Create(native))
        return E_FAIL;
    window->GetNative().SetIcon(GetApplicationIcon());
    // From here the window deletes itself when it closes.
    OSWindow& mainWindow = *window.release();
    if (CFrameworkShell* shell = CFrameworkShell::GetCurrent())
        shell->SetMainWindow(&mainWindow);
    const ZVRESULT result = mainWindow.CreateRenderer(rendererType);
    RestoreWindowPlacement(!native.Resizable);
    return result;
}

OSWindow* LApplicationBase::GetMainOSWindow() const
{
    const auto& windows = GetRootWindows();
    if (windows.GetCount() == 0 || !*windows.GetAtConst(0))
        return nullptr;
    return dynamic_cast<OSWindow*>((*windows.GetAtConst(0))->GetWindowServices());
}

void LApplicationBase::RestoreWindowPlacement(bool fixedSize)
{
    OSWindow* window = GetMainOSWindow();
    if (!window)
        return;
    Platform::INativeWindow& native = window->GetNative();
    // The window as created, at the skin's place and size.
    const RectT<std::int32_t> created = native.GetFrameRect();
    if (const Platform::CProfileStore* store = Platform::GetProfileStore())
    {
        if (const auto record = store->ReadBinary(OSWindow::kMainWindowClassName, "WP"))
            window->ApplyPlacementRecord(*record);
    }
    if (Platform::WindowPlacement placement = native.GetPlacement();
        placement.ShowCommand == Platform::WindowPlacement::kShowMinimized)
    {
        placement.ShowCommand = Platform::WindowPlacement::kShowNormal;
        native.SetPlacement(placement);
    }
    // The restored frame: the desktop reports a moved frame only once the
    // window is on screen, so the placement's own record of it is read.
    RectT<std::int32_t> frame = native.GetPlacement().NormalRect;
    if (frame.width <= 0 || frame.height <= 0)
        frame = created;
    const RectT<std::int32_t> area = GetWorkArea();
    // A fixed-size window keeps the skin's size whatever size was stored.
    const RectT<std::int32_t> fitted =
        FitWindowToDesktop(frame, {area.x + area.width, area.y + area.height},
                           [window, fixedSize, &created](RectT<std::int32_t>& r)
                           {
                               if (!fixedSize)
                                   window->ConstrainSizingRect(r);
                               else
                                   r = {r.x, r.y, created.width, created.height};
                           });
    native.SetPlacement({0, Platform::WindowPlacement::kShowNormal, {-1, -1}, {-1, -1}, fitted});
}

ZVRESULT LApplicationBase::RunApplicationStartup()
{
    if (CFrameworkShell* shell = CFrameworkShell::GetCurrent())
        shell->SetMainWindowClassName(u"VeltraEditorMainWindowClass");
    if (LFrameworkApp::RunApplicationStartup() < 0)
        return E_FAIL;
    RegisterHandler(GetApplicationNotificationCenter(), kExitRequest, 0);
    // A "GHK" entry that binds the same key wins over this default.
    HotKeyBindings& hotKeys = GetGlobalHotKeyManager()->GetBindings();
    const KeyCode closeKey(String(u"Alt+VKEY_F4"));
    if (hotKeys.FindNotification(closeKey).IsEmpty())
        hotKeys.AddBinding(closeKey, kExitRequest);
    return 0;
}

void LApplicationBase::RunMessageLoop()
{
    if (CFrameworkShell* shell = CFrameworkShell::GetCurrent())
        shell->RunMessageLoop();
}

CursorHandle LApplicationBase::LoadProgramCursor(std::string_view resourceName)
{
    return Services().Desktop->LoadCursorPicture(ResourceBytes("#12", resourceName));
}

IconHandle LApplicationBase::GetApplicationIcon()
{
    return Services().Desktop->LoadIconPicture(ResourceBytes("#14", "#2002"));
}

} // namespace ZV
