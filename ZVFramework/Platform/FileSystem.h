#pragma once
// Files and folders through POSIX descriptors and calls. Paths are UTF-8 text, written to the file
// system in its file-name encoding (FileNameEncoding.h); a path that has no exact form there names
// nothing, and a listed name that has no exact text is left out.
// Every function works only on its arguments: any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace ZV::Platform
{

// A descriptor, or -1: read-only or read-write, created when missing (and then,
// with exclusive, failing when the file exists). Only a regular file is opened:
// a pipe, a device or a folder gives -1 at once. Created files get 0666 less the
// umask. The descriptor is not inherited by child processes.
int OpenFile(const std::string& path, bool readWrite, bool create, bool exclusive);
void CloseFile(int descriptor);
// The bytes moved, or -1.
std::int64_t ReadFile(int descriptor, void* buffer, std::size_t count);
std::int64_t WriteFile(int descriptor, const void* buffer, std::size_t count);
// Origin 0 from the start, 1 from the current position, 2 from the end; the new
// position, or -1.
std::int64_t SeekFile(int descriptor, std::int64_t offset, int origin);
// The size of the open file, or -1.
std::int64_t GetFileSize(int descriptor);
void RemoveFile(const std::string& path);
// Replaces the content of the file at path by the bytes as one step, flushed to disk, keeping the file
// (its mode, owner and group; a link's target written through the link): ReplaceFileContent in
// FileReplacement.h. False on any failure, the old file (if any) then unchanged.
bool ReplaceFile(const std::string& path, const void* bytes, std::size_t count);

// File is a regular file (links followed); Other is anything else that exists (a pipe, a device, a socket).
enum class PathKind
{
    Missing,
    File,
    Folder,
    Other
};
PathKind GetPathKind(const std::string& path);
// The absolute path with every link, "." and ".." resolved; empty when the path
// does not exist or cannot be resolved.
std::string ResolvePath(const std::string& path);
// Makes one folder; its failure (for example because it exists) is not reported.
void MakeFolder(const std::string& path);
// The names of the folder's regular files (links followed), in no particular
// order; false when the folder cannot be listed to its end.
bool ListFileNames(const std::string& folder, std::vector<std::string>& names);

} // namespace ZV::Platform
