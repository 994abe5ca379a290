#include "ZVFramework/Platform/FileNameEncoding.h"

#include <glib.h>

#include <memory>

namespace ZV::Platform
{

namespace
{

using Converter = gchar* (*)(const gchar*, gssize, gsize*, gsize*, GError**);

std::optional<std::string> Convert(Converter convert, std::string_view text)
{
    gsize written = 0;
    const std::unique_ptr<gchar, decltype(&g_free)> converted(
        convert(text.data(), static_cast<gssize>(text.size()), nullptr, &written, nullptr), &g_free);
    if (!converted)
        return std::nullopt;
    return std::string(converted.get(), written);
}

// The conversion, kept only when the way back gives the text it started from.
// A NUL would end the path early in every system call.
std::optional<std::string> ConvertExactly(Converter there, Converter back, std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> converted = Convert(there, text);
    if (!converted || Convert(back, *converted) != std::optional<std::string>(text))
        return std::nullopt;
    return converted;
}

} // namespace

std::optional<std::string> FileSystemPathToUtf8(std::string_view path)
{
    return ConvertExactly(&g_filename_to_utf8, &g_filename_from_utf8, path);
}

std::optional<std::string> Utf8ToFileSystemPath(std::string_view path)
{
    return ConvertExactly(&g_filename_from_utf8, &g_filename_to_utf8, path);
}

} // namespace ZV::Platform
