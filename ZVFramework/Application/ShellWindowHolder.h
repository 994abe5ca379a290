#pragma once
// The process shell's hold on the main window, to which a second instance hands
// its command line: a window that goes asks the shell to forget it. The shell
// lies above the windows, so it installs itself here while it runs.

namespace ZV
{

namespace Platform
{
class IShellWindow;
}

class IShellWindowHolder
{
public:
    // Forgets the window when it is the one held; any other window is ignored.
    virtual void ForgetShellWindow(Platform::IShellWindow* window) = 0;

protected:
    ~IShellWindowHolder() = default;
};

// The installed holder; null while no shell runs.
IShellWindowHolder* GetShellWindowHolder();
void SetShellWindowHolder(IShellWindowHolder* holder);

} // namespace ZV
