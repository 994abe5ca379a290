#pragma once
// Language identifiers in the Windows form (primary language in the low 10
// bits, sub-language above), derived from POSIX locale names. Reading the
// environment never changes the process locale. Thread-safe.

#include <cstdint>
#include <string_view>

namespace ZV::Platform
{

using LanguageId = std::uint16_t;

inline constexpr LanguageId PrimaryLanguage(LanguageId id)
{
    return id & 0x3FF;
}

// "de_DE.UTF-8" -> 0x0407. "C", "POSIX" and the empty name are US English;
// an unknown language is the neutral language 0x0400.
LanguageId LanguageIdFromLocaleName(std::string_view name);

// The user's language: the message locale of the environment (LC_ALL, then
// LC_MESSAGES, then LANG).
LanguageId GetUserDefaultLangID();

// The system's language: the LANG of the system's locale settings
// (/etc/default/locale, else /etc/locale.conf), else US English.
LanguageId GetSystemDefaultLangID();

} // namespace ZV::Platform
