#include "ZVFramework/Platform/Window/NativeWindow.h"

namespace ZV::Platform
{

namespace
{
IWindowSystem* gWindowSystem = nullptr;
}

IWindowSystem* GetWindowSystem()
{
    return gWindowSystem;
}

CWindowSystemScope::CWindowSystemScope(IWindowSystem& system) : mPrevious(gWindowSystem)
{
    gWindowSystem = &system;
}

CWindowSystemScope::~CWindowSystemScope()
{
    gWindowSystem = mPrevious;
}

} // namespace ZV::Platform
