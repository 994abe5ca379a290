#include "ZVFramework/Application/ApplicationServices.h"

#include "ZVFramework/Utilities/Storage/String.h"

#include <atomic>

namespace ZV
{

namespace
{

// Written when the application is made and when it goes; read from any thread.
std::atomic<IApplicationServices*> gServices{nullptr};

} // namespace

IApplicationServices* GetApplicationServices()
{
    return gServices.load();
}

void SetApplicationServices(IApplicationServices* services)
{
    gServices.store(services);
}

std::int32_t ShowMessageBox(const String& text, const String& caption, std::uint32_t type)
{
    IApplicationServices* services = GetApplicationServices();
    if (!services)
        return Platform::MessageBoxFailed;
    return services->ShowMessageBox(String(text), String(caption), type);
}

} // namespace ZV
