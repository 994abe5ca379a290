#include "ZVFramework/Application/SettingsFiles.h"

#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

void OpenSettingsFileOnce(IIniFileManager& manager, const String& folder, const String& fileName,
                          const String& version, const String& application, std::int32_t& handle)
{
    if (handle != 0 || folder.IsEmpty())
        return;
    manager.OpenIniFile(folder + String(u"/") + fileName, version, application, handle);
}

} // namespace ZV
