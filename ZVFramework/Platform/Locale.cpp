#include "ZVFramework/Platform/Locale.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace ZV::Platform
{

namespace
{

constexpr LanguageId UsEnglish = 0x0409;
constexpr LanguageId Neutral = 0x0400;
constexpr LanguageId SubLanguageDefault = 1 << 10;

// ISO 639-1 codes and their Windows primary languages.
constexpr auto PrimaryLanguages = std::to_array<std::pair<std::string_view, LanguageId>>({
    {"af", 0x36}, {"ar", 0x01}, {"az", 0x2C}, {"be", 0x23}, {"bg", 0x02}, {"bs", 0x1A}, {"ca", 0x03},
    {"cs", 0x05}, {"cy", 0x52}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A},
    {"et", 0x25}, {"eu", 0x2D}, {"fa", 0x29}, {"fi", 0x0B}, {"fo", 0x38}, {"fr", 0x0C}, {"ga", 0x3C},
    {"gl", 0x56}, {"he", 0x0D}, {"hi", 0x39}, {"hr", 0x1A}, {"hu", 0x0E}, {"hy", 0x2B}, {"id", 0x21},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ka", 0x37}, {"kk", 0x3F}, {"ko", 0x12}, {"lt", 0x27},
    {"lv", 0x26}, {"mk", 0x2F}, {"ms", 0x3E}, {"nb", 0x14}, {"nl", 0x13}, {"nn", 0x14}, {"no", 0x14},
    {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"sk", 0x1B}, {"sl", 0x24}, {"sq", 0x1C},
    {"sr", 0x1A}, {"sv", 0x1D}, {"sw", 0x41}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"ur", 0x20},
    {"vi", 0x2A}, {"zh", 0x04}, {"rm", 0x17}, {"mt", 0x3A},
});

// Language and territory pairs whose sub-language is not the default one.
constexpr auto Regional = std::to_array<std::pair<std::string_view, LanguageId>>({
    {"en_GB", 0x0809},
    {"en_AU", 0x0C09},
    {"en_CA", 0x1009},
    {"en_NZ", 0x1409},
    {"en_IE", 0x1809},
    {"zh_CN", 0x0804},
    {"zh_HK", 0x0C04},
    {"zh_SG", 0x1004},
    {"zh_MO", 0x1404},
    {"pt_PT", 0x0816},
    {"fr_BE", 0x080C},
    {"fr_CA", 0x0C0C},
    {"fr_CH", 0x100C},
    {"de_CH", 0x0807},
    {"de_AT", 0x0C07},
    {"es_MX", 0x080A},
    {"es_ES", 0x0C0A},
});

template <class Table>
const LanguageId* Lookup(const Table& table, std::string_view key)
{
    for (const auto& [name, id] : table)
    {
        if (name == key)
            return &id;
    }
    return nullptr;
}

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The LANG value of a shell-style settings file, without quotes.
std::string LangFromFile(const char* path)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.starts_with("LANG="))
            continue;
        auto value = line.substr(5);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

LanguageId LanguageIdFromLocaleName(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return UsEnglish;
    if (const auto* id = Lookup(Regional, name))
        return *id;
    const auto language = name.substr(0, name.find('_'));
    const auto* primary = Lookup(PrimaryLanguages, language);
    return primary ? static_cast<LanguageId>(*primary | SubLanguageDefault) : Neutral;
}

LanguageId GetUserDefaultLangID()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        if (const char* value = NonEmptyVariable(variable))
            return LanguageIdFromLocaleName(value);
    }
    return UsEnglish;
}

LanguageId GetSystemDefaultLangID()
{
    for (const char* path : {"/etc/default/locale", "/etc/locale.conf"})
    {
        if (const auto lang = LangFromFile(path); !lang.empty())
            return LanguageIdFromLocaleName(lang);
    }
    return UsEnglish;
}

} // namespace ZV::Platform
