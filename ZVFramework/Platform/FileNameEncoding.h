#pragma once
// Paths between the program's UTF-8 text and the bytes the file system holds, which are in GLib's
// file-name encoding (UTF-8 unless G_FILENAME_ENCODING names another). A path converts only when it
// comes back to the very same bytes: one that has no exact text is refused, never cut or replaced
// by another path. Any thread.

#include <optional>
#include <string>
#include <string_view>

namespace ZV::Platform
{

// The UTF-8 text of a path as the file system holds it; none when it has no exact text.
std::optional<std::string> FileSystemPathToUtf8(std::string_view path);
// The file system's bytes for a UTF-8 path; none when they cannot name it exactly.
std::optional<std::string> Utf8ToFileSystemPath(std::string_view path);

} // namespace ZV::Platform
