#pragma once
// Replacing a file's whole content while the file stays the one the user made: its owner, group, mode, access
// list, other hard links and symbolic links all stay. Where a temporary file can be all of that, the new
// bytes go to one beside the file, which is renamed over it, so that a crash at any moment leaves the old
// bytes or the new ones, each whole. The temporary file gets exactly the old file's access list: the list the
// folder's default gives it goes as soon as it is made, before any byte is in it, and the old file's own list
// (where it has one) is copied onto it, with the mode the file had at the same instant. Otherwise (a file
// with other hard links, another user's file, a group the process may not give, an access list the file
// system refuses the temporary file, a folder the process may not write, an append-only folder, a rename
// refused as not permitted or busy) the bytes are written into the file itself, in room on the disk taken
// before anything of the old bytes is overwritten (where the file system takes it; the file's length stays
// until the writing), so that a full disk refuses the save with the old bytes whole (on a file system that
// writes files in place: a copy-on-write one needs new room for each block it overwrites), and so does the
// process's file size limit, on every file system; a write that fails later puts the old bytes back where
// it can. An append-only folder is known without opening it, so also one its user may write but not read (a
// drop box). A symbolic link is followed and its target written, the link left as it is.
// A temporary file has a hidden name of its own form (".zv-save-" and 16 random hexadecimal digits) and is
// held locked while it exists, so that the leftover of a replacement killed half-way can be told from one
// that another process is still writing, and from any file a person made. Its owner may read and write
// it until just before its rename, so that such a leftover can be opened, and so removed, by its owner.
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
// less the umask. False on any failure, and then no temporary file is left (unless the folder refuses
// its removal: one made append-only during the save) and the file (if any) holds its old bytes, unless
// a write into the file itself failed and the old bytes could not be put back. A new file is not made in
// an append-only folder.
// False also when path names no regular file, or one this process may not write. Leftovers of earlier
// replacements beside the file are removed first (RemoveReplacementLeftovers). A process that keeps SIGXFSZ's
// default action is ended by a temporary file's write past its file size limit, which leaves that file.
bool ReplaceFileContent(const std::string& path, std::string_view bytes, ReplaceFlush flush,
                        unsigned newFileMode);

// Removes, from the folder of the file that path names (links followed), the temporary files that
// replacements killed half-way left: only names of the temporary files' own form, and of those only
// regular files of this user, with one name, that no process holds locked (which needs them open: one
// that its owner may neither read nor write stays). Failures are ignored.
void RemoveReplacementLeftovers(const std::string& path);

} // namespace ZV::Platform
