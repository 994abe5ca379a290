#pragma once
// The shell services the application uses, installed for the process: the
// program installs the GTK ones, tests headless or recording ones. The scope
// installs a set and puts the previous one back; null members are not allowed, except the clipboard
// and the file chooser, without which file dialogs show nothing.
// Installed and read on the user-interface thread, before and after the loop.

#include "ZVFramework/Platform/Shell/Clipboard.h"
#include "ZVFramework/Platform/Shell/Clock.h"
#include "ZVFramework/Platform/Shell/Desktop.h"
#include "ZVFramework/Platform/Shell/FileChooser.h"
#include "ZVFramework/Platform/Shell/MessageBoxService.h"
#include "ZVFramework/Platform/Shell/MessageLoop.h"

namespace ZV::Platform
{

struct ShellServices
{
    IMessageLoop* Loop = nullptr;
    IMessageBoxService* MessageBoxes = nullptr;
    IDesktop* Desktop = nullptr;
    IClock* Clock = nullptr;
    // May stay null: the clipboard service then reads nothing and writes nothing.
    IClipboard* Clipboard = nullptr;
    IFileChooser* FileChooser = nullptr;
};

// The installed set; all members null when none is installed.
const ShellServices& GetShellServices();

class CShellServicesScope final
{
public:
    explicit CShellServicesScope(const ShellServices& services);
    ~CShellServicesScope();
    CShellServicesScope(const CShellServicesScope&) = delete;
    CShellServicesScope& operator=(const CShellServicesScope&) = delete;

private:
    ShellServices mPrevious;
};

} // namespace ZV::Platform
