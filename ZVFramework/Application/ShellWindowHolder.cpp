#include "ZVFramework/Application/ShellWindowHolder.h"

namespace ZV
{

namespace
{

// User-interface thread: the shell installs itself before it makes windows and goes after them.
IShellWindowHolder* gShellWindowHolder = nullptr;

} // namespace

IShellWindowHolder* GetShellWindowHolder()
{
    return gShellWindowHolder;
}

void SetShellWindowHolder(IShellWindowHolder* holder)
{
    gShellWindowHolder = holder;
}

} // namespace ZV
