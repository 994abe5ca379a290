#pragma once
// Where the installed font files are: fontconfig's configured font folders,
// and every file below a folder. Paths are UTF-8 text. Any thread.

#include <string>
#include <vector>

namespace ZV::Platform
{

// The folders fontconfig's current configuration holds fonts in, sorted, each
// once and none that lies below another; empty when fontconfig cannot be set up.
std::vector<std::string> GetFontFolders();

// The full paths of the regular files in the folder and in every folder below
// it, in no particular order. Links to files are followed; links to folders
// are not, so a link back up cannot make the walk endless. Folders closed to
// this user are left out; any other listing failure ends the walk with what
// was found until then.
std::vector<std::string> ListFilesBelow(const std::string& folder);

} // namespace ZV::Platform
