#pragma once
// Folders of the running program and of the user. Each answers UTF-8 path text
// without a trailing "/", or the empty text when the folder cannot be found or
// made. Thread-safe.

#include <string>

namespace ZV::Platform
{

// The program file, from /proc/self/exe.
std::string GetExecutablePath();

// The folder of the program file: the text before the last "/".
std::string GetExecutableFolder();

// The shared application data: $XDG_DATA_HOME, else ~/.local/share; made when
// missing.
std::string GetSharedDataFolder();

// The user's own settings: $XDG_CONFIG_HOME, else ~/.config; made when missing.
std::string GetUserConfigFolder();

// The user's documents folder, else the home folder; made when missing.
std::string GetDocumentsFolder();

} // namespace ZV::Platform
