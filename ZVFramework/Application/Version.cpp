#include "ZVFramework/Application/Version.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/VersionInfo.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstring>
#include <new>
#include <string>

namespace ZV
{

namespace
{

constexpr Platform::LanguageId English = 9;

[[noreturn]] void RaiseVersionError(int errorNumber, int line)
{
    const auto message =
        "The application encountered problems during startup and will now close.  (Error code = " +
        std::to_string(errorNumber) + ")";
    Raise<std::runtime_error>(message, {"ZV::Version::Version", "application\\Version", line});
}

std::string FileNamePart(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

void AppendHex(std::u16string& text, std::uint16_t word)
{
    constexpr char16_t digits[] = u"0123456789abcdef";
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(digits[(word >> shift) & 0xF]);
}

} // namespace

Version::Version(const Platform::ResourceModule& module)
{
    const auto path = Platform::GetModuleFileName(module);
    if (path.empty())
        RaiseVersionError(903, 148);
    const auto file = FileNamePart(path);
    const auto size = Platform::GetFileVersionInfoSize(file);
    if (size == 0)
        RaiseVersionError(902, 143);
    mBlock.reset(new (std::nothrow) std::byte[size]);
    if (!mBlock)
        RaiseBadAlloc();
    if (!Platform::GetFileVersionInfo(file, size, mBlock.get()))
        RaiseVersionError(901, 133);
    const void* translations = nullptr;
    std::uint32_t length = 0;
    if (!Platform::VerQueryValue(mBlock.get(), u"\\VarFileInfo\\Translation", &translations, &length) ||
        length < 4)
        RaiseVersionError(900, 128);
    const std::span pairs(static_cast<const std::uint16_t*>(translations), length / 2);
    const auto chosen =
        ChooseTranslation(pairs, Platform::GetUserDefaultLangID(), Platform::GetSystemDefaultLangID());
    mTranslation = pairs.data() + 2 * chosen;
}

std::size_t Version::ChooseTranslation(std::span<const std::uint16_t> pairs, Platform::LanguageId user,
                                       Platform::LanguageId system)
{
    const auto count = pairs.size() / 2;
    for (const auto wanted : {Platform::PrimaryLanguage(user), Platform::PrimaryLanguage(system), English})
    {
        for (std::size_t index = 0; index < count; ++index)
        {
            if (Platform::PrimaryLanguage(pairs[2 * index]) == wanted)
                return index;
        }
    }
    return 0;
}

String Version::GetValue(const String& key) const
{
    if (!mBlock)
        return String();
    std::u16string path = u"\\StringFileInfo\\";
    AppendHex(path, mTranslation[0]);
    AppendHex(path, mTranslation[1]);
    path += u"\\";
    path += key.GetString();
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (!Platform::VerQueryValue(mBlock.get(), path, &value, &length))
        return String();
    return String(static_cast<const char16_t*>(value));
}

String Version::GetCompanyName() const
{
    return GetValue(String(u"CompanyName"));
}

String Version::GetProductName() const
{
    return GetValue(String(u"ProductName"));
}

String Version::GetProductVersion() const
{
    return GetValue(String(u"ProductVersion"));
}

} // namespace ZV
