// A path as the file chooser hands it over: file-system bytes, taken as text only when that text names
// the same bytes again after the program's own string has held it, then cut into the folder that is
// remembered and the file's name. Only "/" separates folders; the two parts make up the path.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/FileNameEncoding.h"
#include "ZVFramework/Utilities/Storage/Utf.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace ZV;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ZVFuzz::Require;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> text = Platform::FileSystemPathToUtf8(path);
    if (!text)
        return 0;
    const String wide = ConvertFromUtf8(text->c_str(), static_cast<int>(text->size()));
    const StringA narrow = wide.ToNarrow();
    Require(Platform::Utf8ToFileSystemPath(std::string_view(narrow.GetString(), narrow.GetLength())) ==
            std::optional<std::string>(path));

    const String folder = File::GetFileSystemFolderPart(wide);
    const String name = File::GetFileSystemFileNamePart(wide);
    const int slash = wide.ReverseFind('/');
    if (slash >= 0 && slash + 1 < wide.GetLength())
        Require(folder + String(u"/") + name == wide && name.Find(u'/') < 0);
    else
        Require(name == wide);
    return 0;
}
