#include "ZVFramework/Platform/FileSystem.h"

#include "ZVFramework/Platform/FileNameEncoding.h"
#include "ZVFramework/Platform/FileReplacement.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZV::Platform
{

namespace
{

// The file system's bytes for a path; empty, which names nothing, when the path has none.
std::string Native(const std::string& path)
{
    return Utf8ToFileSystemPath(path).value_or(std::string());
}

int OpenNative(const std::string& path, bool readWrite, bool create, bool exclusive)
{
    // Non-blocking first: opening a pipe for reading would otherwise wait for a writer forever.
    int flags = (readWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    if (create)
        flags |= O_CREAT | (exclusive ? O_EXCL : 0);
    const int descriptor = ::open(path.c_str(), flags, 0666);
    if (descriptor < 0)
        return -1;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

} // namespace

int OpenFile(const std::string& path, bool readWrite, bool create, bool exclusive)
{
    return OpenNative(Native(path), readWrite, create, exclusive);
}

void CloseFile(int descriptor)
{
    ::close(descriptor);
}

std::int64_t ReadFile(int descriptor, void* buffer, std::size_t count)
{
    return ::read(descriptor, buffer, count);
}

std::int64_t WriteFile(int descriptor, const void* buffer, std::size_t count)
{
    return ::write(descriptor, buffer, count);
}

std::int64_t SeekFile(int descriptor, std::int64_t offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return -1;
    return ::lseek(descriptor, offset, kWhence[origin]);
}

std::int64_t GetFileSize(int descriptor)
{
    struct stat info;
    return ::fstat(descriptor, &info) == 0 ? info.st_size : -1;
}

void RemoveFile(const std::string& path)
{
    ::unlink(Native(path).c_str());
}

bool ReplaceFile(const std::string& utf8Path, const void* bytes, std::size_t count)
{
    const std::string path = Native(utf8Path);
    return !path.empty() && ReplaceFileContent(path, std::string_view(static_cast<const char*>(bytes), count),
                                               ReplaceFlush::Always, 0666);
}

PathKind GetPathKind(const std::string& path)
{
    struct stat info;
    if (::stat(Native(path).c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

std::string ResolvePath(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(Native(path).c_str(), nullptr),
                                                               &std::free);
    return resolved ? FileSystemPathToUtf8(resolved.get()).value_or(std::string()) : std::string();
}

void MakeFolder(const std::string& path)
{
    ::mkdir(Native(path).c_str(), 0777);
}

bool ListFileNames(const std::string& folder, std::vector<std::string>& names)
{
    DIR* directory = ::opendir(Native(folder).c_str());
    if (!directory)
        return false;
    bool complete = true;
    for (;;)
    {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (!entry)
        {
            complete = errno == 0;
            break;
        }
        struct stat info;
        if (::fstatat(::dirfd(directory), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A name without an exact text could only be opened as another file.
        if (std::optional<std::string> name = FileSystemPathToUtf8(entry->d_name))
            names.push_back(std::move(*name));
    }
    ::closedir(directory);
    return complete;
}

} // namespace ZV::Platform
