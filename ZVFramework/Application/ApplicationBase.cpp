#include "ZVFramework/Application/ApplicationBase.h"

#include "ZVFramework/Application/Folders.h"
#include "ZVFramework/Application/FrameworkShell.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/Application/Version.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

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
    return Services().MessageBoxes->Show(ConvertToUtf8(text.GetString()).GetString(),
                                         ConvertToUtf8(caption.GetString()).GetString(), type);
}

RCPtr<LControl>& LApplicationBase::CreateControl(RCPtr<LControl>& output, const String& skinName)
{
    if (const RCPtr<LControlFactory>& factory = GetControlFactory())
        factory->CreateControlByName(output, skinName, nullptr);
    return output;
}

std::int32_t LApplicationBase::RunModal(const RCPtr<LControl>&, bool)
{
    return E_FAIL;
}

std::int32_t LApplicationBase::OpenWindow(const RCPtr<LControl>&, bool, bool, bool)
{
    return E_FAIL;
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
    Services().Desktop->GetPointerPosition(position.x, position.y);
    return position;
}

std::int32_t LApplicationBase::GetMouseButtonState()
{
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

ZVRESULT LApplicationBase::CreateMainWindow(std::int32_t)
{
    return E_NOTIMPL;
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
