#include "ZVFramework/Platform/FileReplacement.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZV::Platform
{

namespace
{

constexpr std::string_view kTemporaryMark = ".new-";
// Links followed before a chain counts as a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

struct DirectoryCloser
{
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// The folder part of path with its last separator ("" for a bare name), and the name after it.
std::string_view FolderOf(std::string_view path)
{
    const auto separator = path.rfind('/');
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string_view NameOf(std::string_view path)
{
    return path.substr(FolderOf(path).size());
}

// The file that path's chain of symbolic links ends at (path itself when it is none, or names
// nothing yet); empty when a link cannot be read or the chain does not end.
std::string FollowLinks(std::string path)
{
    for (int link = 0; link <= kMaxLinks; ++link)
    {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : std::string(FolderOf(path)) + target;
    }
    return {};
}

bool IsDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The extension of a name with its dot ("" when there is none, or only a leading dot).
std::string_view ExtensionOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

// "<x>.new-<digits>", x ending in the extension of name (or being name, when it has none).
bool IsReplacementName(std::string_view entry, std::string_view name)
{
    const auto mark = entry.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || !IsDigits(entry.substr(mark + kTemporaryMark.size())))
        return false;
    const std::string_view saved = entry.substr(0, mark);
    const std::string_view extension = ExtensionOf(name);
    return extension.empty() ? saved == name : saved.size() > extension.size() && saved.ends_with(extension);
}

// Six letters and digits that are not a word or number a person would type ("backup", "Old", "BAK001"):
// one run of letters of one case, perhaps capitalised, then perhaps digits.
bool LooksDrawnAtRandom(std::string_view text)
{
    std::size_t at = 0;
    const auto skip = [&](auto test)
    {
        while (at < text.size() && test(static_cast<unsigned char>(text[at])))
            ++at;
    };
    if (std::isupper(static_cast<unsigned char>(text.front())))
    {
        ++at;
        if (at < text.size() && std::islower(static_cast<unsigned char>(text[at])))
            skip([](int c) { return std::islower(c); });
        else
            skip([](int c) { return std::isupper(c); });
    }
    else
        skip([](int c) { return std::islower(c); });
    skip([](int c) { return std::isdigit(c); });
    return at != text.size();
}

// "<name>.XXXXXX" as GLib's g_file_set_contents names its temporary file.
bool IsKeyFileSaveName(std::string_view entry, std::string_view name)
{
    if (entry.size() != name.size() + 7 || !entry.starts_with(name) || entry[name.size()] != '.')
        return false;
    const std::string_view drawn = entry.substr(name.size() + 1);
    return std::all_of(drawn.begin(), drawn.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
           LooksDrawnAtRandom(drawn);
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the entry when it is a regular file of this user with one name that nobody holds locked: a
// replacement still under way holds its temporary file locked until it is renamed.
void RemoveUnlocked(int folder, const char* entry)
{
    const int descriptor = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened;
    struct stat named;
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_nlink == 1 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
        ::unlinkat(folder, entry, 0);
    ::close(descriptor);
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new temporary file of this process beside target, locked: its descriptor, with its name in
// temporary; -1 when none can be made.
int CreateTemporary(const std::string& target, unsigned mode, std::string& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        temporary = target + std::string(kTemporaryMark) + std::to_string(random());
        const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                      static_cast<mode_t>(mode));
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return -1;
        // Another process's clean-up may have taken the name between its making and the lock.
        struct stat opened;
        struct stat named;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0 &&
            ::lstat(temporary.c_str(), &named) == 0 && SameFile(opened, named))
            return descriptor;
        ::close(descriptor);
    }
    return -1;
}

// Gives the temporary file the old file's owner and group where this process may, then its mode (a
// change of owner clears the set-user and set-group bits).
bool TakeOver(int descriptor, const struct stat& old)
{
    struct stat own;
    if (::fstat(descriptor, &own) != 0)
        return false;
    if ((own.st_uid != old.st_uid || own.st_gid != old.st_gid) &&
        ::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
    return ::fchmod(descriptor, old.st_mode & 07777) == 0;
}

void FlushFolder(const std::string& target)
{
    const std::string folder = FolderOf(target).empty() ? std::string(".") : std::string(FolderOf(target));
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view bytes, ReplaceFlush flush,
                        unsigned newFileMode)
{
    const std::string target = path.empty() ? std::string() : FollowLinks(path);
    if (target.empty())
        return false;
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // The file stays what it is: a folder or device is not turned into a file, nor a file this process
    // may not write rewritten.
    if (exists && (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;
    RemoveReplacementLeftovers(target, LeftoverKinds::Replacements);

    std::string temporary;
    // Nobody else may read the new bytes before they carry the old file's mode.
    const int descriptor = CreateTemporary(target, exists ? 0600 : newFileMode, temporary);
    if (descriptor < 0)
        return false;
    const bool flushed = flush == ReplaceFlush::Always || (exists && old.st_size > 0);
    bool done = WriteAll(descriptor, bytes) && (!exists || TakeOver(descriptor, old)) &&
                (!flushed || ::fsync(descriptor) == 0) && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done)
        ::unlink(temporary.c_str());
    // Closed only now: the lock keeps a clean-up elsewhere from taking the file before the rename.
    done = ::close(descriptor) == 0 && done;
    if (done && flushed)
        FlushFolder(target);
    return done;
}

void RemoveReplacementLeftovers(const std::string& path, LeftoverKinds kinds)
{
    const std::string_view name = NameOf(path);
    if (name.empty())
        return;
    const std::string folder = FolderOf(path).empty() ? std::string(".") : std::string(FolderOf(path));
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory.get()))
    {
        const std::string_view entryName(entry->d_name);
        if (IsReplacementName(entryName, name) ||
            (kinds == LeftoverKinds::ReplacementsAndKeyFileSaves && IsKeyFileSaveName(entryName, name)))
            RemoveUnlocked(::dirfd(directory.get()), entry->d_name);
    }
}

} // namespace ZV::Platform
