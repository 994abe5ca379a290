#pragma once
// Helpers that tests of many folders share: a framework string as UTF-8, a fresh
// temporary folder and a whole file read into a string.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ZVTest
{

inline std::string Narrow(const ZV::String& text)
{
    return text.ToNarrow().GetString();
}

// A new folder below /tmp whose name begins with the prefix ("zv-ini"); the caller removes it.
inline std::string MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data());
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace ZVTest
