#include "ZVFramework/Platform/Gtk/GtkDesktopSettings.h"

#include <gdk/gdk.h>

#include <cstddef>
#include <memory>

namespace ZV::Platform
{

namespace
{

constexpr const char* kSettingsGroup = "Settings";

struct KeyFileRelease
{
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

// The settings daemon's value, converted to the type asked for; false without one.
bool ReadDaemonSetting(const char* name, GValue& value)
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen && gdk_screen_get_setting(screen, name, &value);
}

std::string SettingsFileIn(const char* folder)
{
    return std::unique_ptr<gchar, decltype(&g_free)>(
               g_build_filename(folder, "gtk-3.0", "settings.ini", nullptr), &g_free)
        .get();
}

} // namespace

std::vector<std::string> GtkSettingsFiles()
{
    std::vector<std::string> files{SettingsFileIn(g_get_user_config_dir())};
    // GTK reads the system's folders in their order, a later one's value replacing an earlier one's.
    const gchar* const* system = g_get_system_config_dirs();
    for (std::size_t i = g_strv_length(const_cast<gchar**>(system)); i-- > 0;)
        files.push_back(SettingsFileIn(system[i]));
    files.push_back("/etc/gtk-3.0/settings.ini");
    files.push_back("/usr/share/gtk-3.0/settings.ini");
    return files;
}

std::optional<std::string> ReadSettingsFiles(std::span<const std::string> files, const char* name)
{
    for (const std::string& path : files)
    {
        const std::unique_ptr<GKeyFile, KeyFileRelease> file(g_key_file_new());
        if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr))
            continue;
        if (gchar* text = g_key_file_get_string(file.get(), kSettingsGroup, name, nullptr))
        {
            std::string value(text);
            g_free(text);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadDesktopText(const char* name)
{
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    std::optional<std::string> text;
    if (ReadDaemonSetting(name, value) && g_value_get_string(&value))
        text = g_value_get_string(&value);
    g_value_unset(&value);
    return text ? text : ReadSettingsFiles(GtkSettingsFiles(), name);
}

std::optional<std::int32_t> ReadDesktopNumber(const char* name)
{
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_INT);
    if (ReadDaemonSetting(name, value))
        return g_value_get_int(&value);
    const std::optional<std::string> text = ReadSettingsFiles(GtkSettingsFiles(), name);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const gint64 number = g_ascii_strtoll(text->c_str(), &end, 10);
    if (end == text->c_str() || *end != '\0' || number < INT32_MIN || number > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

} // namespace ZV::Platform
