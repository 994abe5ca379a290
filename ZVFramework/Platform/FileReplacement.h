#pragma once
// Replacing a file's whole content so that a crash at any moment leaves it holding the old bytes or the
// new ones, each whole, while the file stays the one the user made: the new bytes go to a temporary file
// beside it, which takes the old file's mode (and owner and group, where the process may set them) and
// is renamed over it; a symbolic link is followed and its target replaced, the link left as it is.
// A temporary file is named "<name>.new-<number>" and held locked while it exists, so that the leftover
// of a replacement killed half-way can be told from one that another process is still writing.
// What a rename cannot keep is not kept: other hard links to the file keep the old bytes, and access
// control lists and extended attributes are not copied.
// Paths are the file system's own bytes. Every function works only on its arguments: any thread.
// Kept free of the rest of the platform layer: the settings library builds this source in too.

#include <string>
#include <string_view>

namespace ZV::Platform
{

enum class ReplaceFlush
{
    // The new bytes reach the disk before they replace anything.
    Always,
    // Only when they replace bytes: a file that was missing or empty has nothing a crash could cost.
    WhenReplacingContent
};

// The file at path (or the target of its links) holds bytes afterwards; a new file gets newFileMode
// less the umask. False on any failure, the file (if any) then unchanged and no temporary file left:
// also when path names no regular file, or one this process may not write. Leftovers of earlier
// replacements beside the file are removed first (RemoveReplacementLeftovers).
bool ReplaceFileContent(const std::string& path, std::string_view bytes, ReplaceFlush flush,
                        unsigned newFileMode);

enum class LeftoverKinds
{
    // "<x>.new-<digits>" where x ends in the extension of path's name (is the name, when it has none).
    Replacements,
    // Those, and the "<name>.XXXXXX" (six letters and digits) that GLib's key-file saves of the very
    // name made, when the six look drawn at random rather than typed as a word or a number.
    ReplacementsAndKeyFileSaves
};

// Removes from path's folder the temporary files that replacements killed half-way left: only regular
// files of this user, with one name, that no process holds locked. Failures are ignored.
void RemoveReplacementLeftovers(const std::string& path, LeftoverKinds kinds);

} // namespace ZV::Platform
