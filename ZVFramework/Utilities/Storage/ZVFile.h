#pragma once
// The framework's binary file over a POSIX descriptor, and the path helpers.
// Copies of a File share the descriptor through a reference-counted holder; the
// last copy to close (or be destroyed) closes it, and deletes the file when it
// was opened with kDeleteOnClose. Paths are joined with '/' and split at '/' or
// '\'. Only regular files are opened; a name beginning "::" names an embedded
// resource and never a file or folder here. One File object is used by one
// thread at a time.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Utilities/Storage/Holder.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class File
{
public:
    // Open flags, as the callers pass them.
    static constexpr std::uint32_t kRead = 0x00010000;
    static constexpr std::uint32_t kReadWrite = 0x00020000;
    static constexpr std::uint32_t kExclusive = 0x00040000; // with kCreate: fail when the file exists
    static constexpr std::uint32_t kCreate = 0x00080000;
    static constexpr std::uint32_t kDeleteOnClose = 0x00100000;

    // Opens path + '/' + name (or path alone when name is empty); a failure is
    // not raised: the file then is not open.
    File(const String& path, const String& name, std::uint32_t flags);
    // The copy shares the descriptor.
    File(const File& other) = default;
    // Closes this file's descriptor first when no other copy shares it.
    File& operator=(const File& other);
    virtual ~File();

    // 1 when already open, 0 when opened, E_FAIL when the system refused.
    // Raises "invalid pathname" for an empty path without a name.
    virtual ZVRESULT Open(const String& path, const String& name, std::uint32_t flags);
    // Closes the descriptor when no other copy shares it; returns 0.
    virtual ZVRESULT Close();
    // Offset -1 reads at the current position; returns the bytes read, 0 at the end.
    virtual std::int32_t Read(void* buffer, std::uint32_t count, std::int32_t offset = -1);
    // Raises "file is read only" without kReadWrite; returns the bytes written.
    virtual std::int32_t Write(const void* buffer, std::uint32_t count, std::int32_t offset = -1);
    // Origin 0 from the start, 1 from the current position, 2 from the end; the
    // new position, or -1.
    virtual std::int32_t Seek(std::int32_t offset, int origin);

    std::int32_t GetLength() const;
    bool IsOpen() const { return static_cast<bool>(mDescriptor); }
    const String& GetFileName() const { return mFileName; }
    const String& GetFullPath() const { return mFullPath; }

    // Replaces the file at path by the bytes as one step (a new file beside it, flushed and renamed
    // over it). E_FAIL on any failure or for a "::" name; the old file is then unchanged.
    static ZVRESULT Replace(const String& path, const void* bytes, std::uint32_t count);
    // True for an existing regular file (links followed).
    static bool Exists(const String& path);
    // True for an existing folder; one trailing separator is ignored.
    static bool IsFolder(const String& path);
    // 1 when the folder exists, E_FAIL when the path is a file or a "::" name; else makes every
    // missing folder along it and answers 0 when it exists afterwards.
    static ZVRESULT CreateFolder(const String& path);
    // There are no short names here: the path itself.
    static String GetLongPathName(const String& path);
    // Every regular file of the folder whose name matches the pattern ('*',
    // '?', case-insensitive; "*.*" matches every name), as folder + '/' + name,
    // sorted by name without regard to case. The count, E_NOTIMPL when the path
    // is no folder, E_FAIL when the listing failed.
    static ZVRESULT FindFiles(const String& folder, const String& pattern, IArray<String>& names);
    // Whether a file name matches a pattern as FindFiles matches it.
    static bool MatchesPattern(const String& pattern, const String& name);
    // The text with each of \ / : * ? " < > | & ; , ^ ( ) made an underscore.
    static String MakeValidFileName(const String& text);
    // The path before its last separator; the whole path when it has none.
    static String GetFolderPart(const String& path);
    // The path after its last separator; the whole path when it has none or
    // ends with one.
    static String GetFileNamePart(const String& path);
    // The same two parts of a path that came from the file system, where only
    // "/" separates folders and a backslash is part of a name.
    static String GetFileSystemFolderPart(const String& path);
    static String GetFileSystemFileNamePart(const String& path);

private:
    int GetDescriptor() const;
    void SeekForTransfer(std::int32_t offset, const char* function, int line);

    RCPtr<LHolder<int>> mDescriptor;
    String mFileName;
    String mFullPath;
    std::uint32_t mFlags = 0;
};

} // namespace ZV
