#include "ZVFramework/Platform/GL/GLPlatform.h"

#include "ZVFramework/Platform/GL/EglPlatform.h"

namespace ZV
{

namespace
{

IGLPlatform*& InstalledPlatform()
{
    static IGLPlatform* platform = nullptr;
    return platform;
}

} // namespace

IGLPlatform& GetGLPlatform()
{
    if (IGLPlatform* platform = InstalledPlatform())
        return *platform;
    // Made once and kept: GL contexts of the process live on its display.
    static CEglPlatform defaultPlatform(CEglPlatform::DefaultKind());
    return defaultPlatform;
}

CGLPlatformScope::CGLPlatformScope(IGLPlatform& platform) : mPrevious(InstalledPlatform())
{
    InstalledPlatform() = &platform;
}

CGLPlatformScope::~CGLPlatformScope()
{
    InstalledPlatform() = mPrevious;
}

} // namespace ZV
