#include "ZVFramework/Platform/Shell/ShellServices.h"

namespace ZV::Platform
{

namespace
{

ShellServices& Installed()
{
    static ShellServices services;
    return services;
}

} // namespace

const ShellServices& GetShellServices()
{
    return Installed();
}

CShellServicesScope::CShellServicesScope(const ShellServices& services) : mPrevious(Installed())
{
    Installed() = services;
}

CShellServicesScope::~CShellServicesScope()
{
    Installed() = mPrevious;
}

} // namespace ZV::Platform
