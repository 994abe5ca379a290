#pragma once
// The desktop's settings for GTK programs, read without GTK's settings object,
// whose making reads GTK's theme: the settings daemon's value (XSETTINGS)
// first, then the [Settings] group of the first settings file that holds the
// key (the user's, then the system's), else none, where GTK's own default
// holds. User-interface thread (the display's settings).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZV::Platform
{

// GTK's own defaults of the settings the program reads.
inline constexpr const char* kDefaultFontName = "Sans 10";
inline constexpr std::int32_t kDefaultDoubleClickTime = 400;
inline constexpr std::int32_t kDefaultDoubleClickDistance = 5;

std::optional<std::string> ReadDesktopText(const char* name);
std::optional<std::int32_t> ReadDesktopNumber(const char* name);

// GTK's settings files, the one whose value GTK takes first: "gtk-3.0/settings.ini"
// in the user's configuration folder, in the system's from the last to the
// first, then GTK's own.
std::vector<std::string> GtkSettingsFiles();
// The key's value as text in the first of the files that has it.
std::optional<std::string> ReadSettingsFiles(std::span<const std::string> files, const char* name);

} // namespace ZV::Platform
