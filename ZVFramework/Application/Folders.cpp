#include "ZVFramework/Application/Folders.h"

#include "ZVFramework/Application/Version.h"
#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/KnownFolders.h"
#include "ZVFramework/Platform/VersionInfo.h"
#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <string>

namespace ZV
{

namespace
{

String FromUtf8(const std::string& text)
{
    return ConvertFromUtf8(text.c_str());
}

// The base folder extended by the company and the product, each made when
// missing; whether making them worked is left to whoever opens a file there.
String ApplicationDataFolder(const Platform::ResourceModule& module, const std::string& base)
{
    if (base.empty())
        return String();
    const String separator(u"/");
    auto folder = FromUtf8(base) + separator + File::MakeValidFileName(Version(module).GetCompanyName());
    File::CreateFolder(folder);
    folder += separator + File::MakeValidFileName(Version(module).GetProductName());
    File::CreateFolder(folder);
    return folder;
}

} // namespace

String GetFolder(const Platform::ResourceModule& module, std::int32_t id)
{
    switch (id)
    {
    case PathIdProgram:
    {
        const auto path = Platform::GetModuleFileName(module);
        const auto slash = path.find_last_of('/');
        return FromUtf8(slash == std::string::npos ? path : path.substr(0, slash));
    }
    case PathIdResources:
        return String(u"::");
    case PathIdCommonAppData:
        return ApplicationDataFolder(module, Platform::GetSharedDataFolder());
    case PathIdLocalAppData:
        return ApplicationDataFolder(module, Platform::GetUserConfigFolder());
    case PathIdDocuments:
        return FromUtf8(Platform::GetDocumentsFolder());
    default:
        Raise<std::out_of_range>("Unknown Path ID.", {"ZV::MFCFrameworkApp<class LApplication>::GetFolder",
                                                      "Application\\ApplicationBaseWin", 570});
    }
}

} // namespace ZV
