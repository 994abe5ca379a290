#include "ZVFramework/Platform/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ZV::Platform
{

namespace
{

// A temporary file's name is this mark and as many lowercase hexadecimal digits, drawn at random.
constexpr std::string_view kTemporaryMark = ".zv-save-";
constexpr std::size_t kTemporaryDigits = 16;
// Links followed before a chain counts as a loop, as the kernel counts.
constexpr int kMaxLinks = 40;
// A file written in place keeps its old bytes in memory, to put them back when the writing fails, up to
// this size: the program's own files are far smaller.
constexpr off_t kMaxKeptBytes = off_t{16} << 20;
constexpr const char* kAccessList = "system.posix_acl_access";
// Readings of the old file's access list and mode before a file that keeps changing them is written in place.
constexpr int kPermissionReadings = 4;
// The tags of an access list's entries that mirror the mode.
constexpr unsigned kOwnerEntry = 0x01;
constexpr unsigned kOwningGroupEntry = 0x04;
constexpr unsigned kMaskEntry = 0x10;
constexpr unsigned kOthersEntry = 0x20;

enum class Outcome
{
    Replaced,
    Failed,
    // A temporary file cannot be what the file is (or none can be made): the bytes go into the file.
    Unsuited
};

// What a new file must get to take the place of the file it replaces.
struct OldFile
{
    struct stat info;
    // Its access list beyond the mode, as the file system keeps it; empty when it has none.
    std::string accessList;
};

struct DirectoryCloser
{
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// The folder part of path with its last separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const auto separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The folder of path, to open.
std::string OpenableFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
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
        path = target.front() == '/' ? target : FolderOf(path) + target;
    }
    return {};
}

bool IsTemporaryName(std::string_view entry)
{
    if (entry.size() != kTemporaryMark.size() + kTemporaryDigits || !entry.starts_with(kTemporaryMark))
        return false;
    entry.remove_prefix(kTemporaryMark.size());
    return std::all_of(entry.begin(), entry.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string TemporaryName(std::random_device& random)
{
    const std::uint64_t drawn = (std::uint64_t{random()} << 32) ^ random();
    std::string name(kTemporaryMark);
    for (std::size_t digit = kTemporaryDigits; digit-- != 0;)
        name += "0123456789abcdef"[(drawn >> (digit * 4)) & 0xF];
    return name;
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the open file still has the name.
bool StillNamed(int descriptor, const std::string& name)
{
    struct stat opened;
    struct stat named;
    return ::fstat(descriptor, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named);
}

bool IsOwnLeftover(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

// Removes the entry when it is a regular file of this user with one name that nobody holds locked: a
// replacement still under way holds its temporary file locked until it is renamed. The lock needs the
// file open: for reading, or for writing where its mode refuses its owner reading (a save of a
// write-only file killed right before its rename). A file its owner may neither read nor write stays.
void RemoveUnlocked(int folder, const char* entry)
{
    struct stat named;
    if (::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnLeftover(named))
        return;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int descriptor = ::openat(folder, entry, O_RDONLY | kFlags);
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::openat(folder, entry, O_WRONLY | kFlags);
    if (descriptor < 0)
        return;
    struct stat opened;
    if (::fstat(descriptor, &opened) == 0 && IsOwnLeftover(opened) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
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

bool ReadAll(int descriptor, std::string& bytes)
{
    char buffer[8192];
    for (;;)
    {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read == 0;
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
}

// The whole content of the open file becomes bytes.
bool Overwrite(int descriptor, std::string_view bytes)
{
    return ::lseek(descriptor, 0, SEEK_SET) == 0 && WriteAll(descriptor, bytes) &&
           ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0;
}

// A new temporary file of this process in the folder, locked where the file system has locks: its
// descriptor, with its path in temporary; -1 when none can be made.
int CreateTemporary(const std::string& folder, unsigned mode, std::string& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        temporary = folder + TemporaryName(random);
        const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                      static_cast<mode_t>(mode));
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return -1;
        // Held means another process's clean-up has the new file and is about to remove it (its removal
        // finds the name gone when this one is first); on a file system without locks, no clean-up can lock
        // the file, and so take it, either.
        const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        // A clean-up may also have taken the name between the file's making and the lock.
        const bool named = StillNamed(descriptor, temporary);
        if (!held && named)
            return descriptor;
        if (named)
            ::unlink(temporary.c_str());
        ::close(descriptor);
    }
    return -1;
}

void Discard(int descriptor, const std::string& temporary)
{
    ::unlink(temporary.c_str());
    ::close(descriptor);
}

// The mode that the temporary file has until just before its rename: the old file's, with read and write
// for the owner, so that a save killed before then leaves a file its owner's clean-up can open.
mode_t ModeWhileWritten(const struct stat& old)
{
    return (old.st_mode & 07777) | S_IRUSR | S_IWUSR;
}

// Reads the file's access list beyond its mode into list (empty: it has none, or its file system keeps
// none); false when it cannot be read, with errno ERANGE where it changed between the two calls.
bool ReadAccessList(const std::string& target, std::string& list)
{
    list.clear();
    const ssize_t size = ::getxattr(target.c_str(), kAccessList, nullptr, 0);
    if (size < 0)
        return errno == ENODATA || errno == ENOTSUP;
    list.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::getxattr(target.c_str(), kAccessList, list.data(), list.size());
    list.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    return read >= 0;
}

// Whether the raw access list (empty: none) agrees with the mode as every settled file's does: the owner's
// and others' bits are its owner and others entries, the group bits its mask (its owning group where it has
// no mask). A file system may write a list and the mode that goes with it in two steps (ext4 does), and a
// list read between them belongs to no mode.
bool ListMatchesMode(std::string_view list, mode_t mode)
{
    // A version of 4 bytes, then entries of a 16-bit tag, 16-bit permissions and a 32-bit id, little-endian.
    constexpr std::size_t kVersionSize = 4;
    constexpr std::size_t kEntrySize = 8;
    if (list.empty())
        return true;
    if (list.size() < kVersionSize || (list.size() - kVersionSize) % kEntrySize != 0)
        return false;
    const auto half = [&](std::size_t at)
    {
        return static_cast<unsigned>(static_cast<unsigned char>(list[at]) |
                                     static_cast<unsigned char>(list[at + 1]) << 8);
    };
    std::optional<unsigned> owner;
    std::optional<unsigned> owningGroup;
    std::optional<unsigned> mask;
    std::optional<unsigned> others;
    for (std::size_t at = kVersionSize; at < list.size(); at += kEntrySize)
    {
        const unsigned permissions = half(at + 2);
        switch (half(at))
        {
        case kOwnerEntry:
            owner = permissions;
            break;
        case kOwningGroupEntry:
            owningGroup = permissions;
            break;
        case kMaskEntry:
            mask = permissions;
            break;
        case kOthersEntry:
            others = permissions;
            break;
        default:
            break;
        }
    }
    const std::optional<unsigned> group = mask ? mask : owningGroup;
    return owner == ((mode >> 6) & 7) && group == ((mode >> 3) & 7) && others == (mode & 7);
}

bool SamePermissions(const struct stat& one, const struct stat& other)
{
    return one.st_mode == other.st_mode && one.st_uid == other.st_uid && one.st_gid == other.st_gid &&
           one.st_ctim.tv_sec == other.st_ctim.tv_sec && one.st_ctim.tv_nsec == other.st_ctim.tv_nsec;
}

// Reads the old file's access list, then its owner and mode again, until both come from one instant: the
// list's mask is the mode's group bits, so a list and a mode read on either side of a change (the owner's
// chmod or setfacl during the save) could give the new file more than any state of the old file gave.
// False when the list cannot be read, or the file keeps changing: it is then written in place, where it
// keeps whatever it has. False also when another file took its name meanwhile, which the writing in place
// then refuses to touch.
bool ReadPermissions(const std::string& target, OldFile& old)
{
    for (int reading = 0; reading < kPermissionReadings; ++reading)
    {
        struct stat now;
        if (!ReadAccessList(target, old.accessList))
        {
            if (errno == ERANGE)
                continue;
            return false;
        }
        if (::stat(target.c_str(), &now) != 0 || !SameFile(now, old.info))
            return false;
        if (SamePermissions(now, old.info) && ListMatchesMode(old.accessList, now.st_mode))
            return true;
        old.info = now;
    }
    return false;
}

// Takes from a new temporary file the access list that it got from the folder's default list, which may
// give others more than the old file does; true also where the file system keeps no lists.
bool DropInheritedAccessList(int descriptor)
{
    return ::fremovexattr(descriptor, kAccessList) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// Gives the temporary file the old file's owner, group and access list, and the mode it has while written;
// false when it cannot carry them (a file system that refuses the list among them). A change of owner
// clears the set-user and set-group bits, and a list sets the group bits from its mask, so the mode comes
// last: it sets the list's owner, mask and others entries, and the old file's group bits are its mask. The
// final mode differs from the mode while written only in the owner's bits, which every owner may change.
bool TakeOver(int descriptor, const OldFile& old)
{
    struct stat own;
    if (::fstat(descriptor, &own) != 0)
        return false;
    if ((own.st_uid != old.info.st_uid || own.st_gid != old.info.st_gid) &&
        ::fchown(descriptor, old.info.st_uid, old.info.st_gid) != 0)
        return false;
    if (!old.accessList.empty() &&
        ::fsetxattr(descriptor, kAccessList, old.accessList.data(), old.accessList.size(), 0) != 0)
        return false;
    return ::fchmod(descriptor, ModeWhileWritten(old.info)) == 0 && ::fstat(descriptor, &own) == 0 &&
           own.st_uid == old.info.st_uid && own.st_gid == old.info.st_gid &&
           (own.st_mode & 07777) == ModeWhileWritten(old.info);
}

// Whether the folder of target keeps every name it has (append-only, chattr +a): no temporary file
// made there could be renamed or removed. Asked without opening the folder, which a folder its user may
// write but not read (a drop box) refuses; through an open for reading only where the file system does
// not say (an ioctl needs a descriptor open for more than its path).
bool KeepsEveryName(const std::string& target)
{
    const std::string folder = OpenableFolderOf(target);
    struct statx info;
    if (::statx(AT_FDCWD, folder.c_str(), 0, 0, &info) == 0 &&
        (info.stx_attributes_mask & STATX_ATTR_APPEND) != 0)
        return (info.stx_attributes & STATX_ATTR_APPEND) != 0;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    const bool appendOnly = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    ::close(descriptor);
    return appendOnly;
}

void FlushFolder(const std::string& target)
{
    const int descriptor = ::open(OpenableFolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// The new bytes in a temporary file beside the target, renamed over it; old is null for a new file, which
// keeps what the folder's default access list gives it, as every new file there does.
Outcome ReplaceThroughTemporary(const std::string& target, const OldFile* old, std::string_view bytes,
                                bool flushed, unsigned newFileMode)
{
    std::string temporary;
    // Nobody else may read the new bytes before they carry the old file's owner, list and mode.
    const int descriptor = CreateTemporary(FolderOf(target), old ? 0600 : newFileMode, temporary);
    if (descriptor < 0)
        return Outcome::Unsuited;
    if (old && !DropInheritedAccessList(descriptor))
    {
        Discard(descriptor, temporary);
        return Outcome::Unsuited;
    }
    if (!WriteAll(descriptor, bytes))
    {
        Discard(descriptor, temporary);
        return Outcome::Failed;
    }
    // After the writing, which clears the set-user and set-group bits of a file that has them.
    if (old && !TakeOver(descriptor, *old))
    {
        Discard(descriptor, temporary);
        return Outcome::Unsuited;
    }
    if (flushed && ::fsync(descriptor) != 0)
    {
        Discard(descriptor, temporary);
        return Outcome::Failed;
    }
    // The final mode only now, with no wait for the disk left before the rename: only a save killed
    // between the two leaves a file of the old file's mode, which stays where the owner may neither read
    // nor write it (mode 0000). A crash before the folder's flush below may keep the owner's read and
    // write bits on the new file; it never gives anyone else more.
    if (old && (old->info.st_mode & 07777) != ModeWhileWritten(old->info) &&
        ::fchmod(descriptor, old->info.st_mode & 07777) != 0)
    {
        Discard(descriptor, temporary);
        return Outcome::Failed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        // A folder that refuses to lose a name (append-only: EPERM, which refuses the removal too, and
        // then the temporary file stays where no process can remove it) or a target that is a mount point
        // (EBUSY): the bytes can still go into the file itself.
        const bool refused = errno == EPERM || errno == EBUSY;
        Discard(descriptor, temporary);
        return refused ? Outcome::Unsuited : Outcome::Failed;
    }
    // Closed only now: the lock keeps a clean-up elsewhere from taking the file before the rename. The file
    // is replaced whatever the close reports.
    ::close(descriptor);
    if (flushed)
        FlushFolder(target);
    return Outcome::Replaced;
}

// Whether the process's file size limit lets a file grow to size bytes: a write past it fails (or, where
// SIGXFSZ keeps its default action, ends the process) once the bytes before it are written.
bool WithinFileSizeLimit(std::size_t size)
{
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

// Room on the disk for size bytes of the open file, taken before any of its bytes is overwritten, so that a
// full disk refuses the save with the file as it was (its old bytes cannot always be put back: a
// write-only file's). The process's file size limit refuses it the same way, and is asked first: room that
// keeps the file's length is checked against it on some file systems only (tmpfs, not ext4). The room past
// the end is not part of the file, whose length stays, so a save killed before its writing leaves the file
// exactly as it was. True where the file system reserves no room (it then fails only in the writing). A
// reservation cut short may have taken room past the end: that room goes again.
bool Reserve(int descriptor, std::size_t size)
{
    if (!WithinFileSizeLimit(size))
        return false;
    const auto length = static_cast<off_t>(size);
    // ENOSYS: a sandbox that filters the call out.
    if (length == 0 || ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, length) == 0 || errno == EOPNOTSUPP ||
        errno == ENOSYS)
        return true;
    // At the length the file has now, which the reservation kept.
    struct stat now;
    if (::fstat(descriptor, &now) == 0 && length > now.st_size)
        ::ftruncate(descriptor, now.st_size);
    return false;
}

// The new bytes written into the file itself, in room taken first. When the writing fails, the old bytes
// read first are put back: the blocks they held are still the file's, so putting them back needs no room
// (but on a copy-on-write file system, which may refuse it as it refused the writing).
bool WriteInPlace(const std::string& target, const struct stat& old, std::string_view bytes, bool flushed)
{
    // Non-blocking, so that a pipe put in the file's place cannot hold the open.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const bool keepOld = old.st_size <= kMaxKeptBytes;
    int descriptor = keepOld ? ::open(target.c_str(), O_RDWR | kFlags) : -1;
    const bool readable = descriptor >= 0;
    if (!readable)
        descriptor = ::open(target.c_str(), O_WRONLY | kFlags);
    if (descriptor < 0)
        return false;
    struct stat opened;
    std::string previous;
    if (::fstat(descriptor, &opened) != 0 || !SameFile(opened, old) ||
        (readable && !ReadAll(descriptor, previous)) || !Reserve(descriptor, bytes.size()))
    {
        ::close(descriptor);
        return false;
    }
    const bool written = Overwrite(descriptor, bytes) && (!flushed || ::fsync(descriptor) == 0);
    if (!written && readable && Overwrite(descriptor, previous))
        ::fsync(descriptor);
    // A network file system may report only here that bytes did not reach the file.
    return ::close(descriptor) == 0 && written;
}

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view bytes, ReplaceFlush flush,
                        unsigned newFileMode)
{
    const std::string target = path.empty() ? std::string() : FollowLinks(path);
    if (target.empty())
        return false;
    OldFile old;
    const bool exists = ::stat(target.c_str(), &old.info) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // The file stays what it is: a folder or device is not turned into a file, nor a file this process
    // may not write rewritten.
    if (exists &&
        (!S_ISREG(old.info.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;
    RemoveReplacementLeftovers(target);
    const bool flushed = flush == ReplaceFlush::Always || (exists && old.info.st_size > 0);
    // In an append-only folder a temporary file would stay for ever, and a new file made under its own
    // name could not be taken back if its writing failed.
    const bool keepsNames = KeepsEveryName(target);
    if (!exists)
        return !keepsNames &&
               ReplaceThroughTemporary(target, nullptr, bytes, flushed, newFileMode) == Outcome::Replaced;
    // A new file would not have the other hard links' name; the access list goes over to it where it can
    // be read, with the mode of the same instant.
    const Outcome outcome = keepsNames || !ReadPermissions(target, old) || old.info.st_nlink > 1
                                ? Outcome::Unsuited
                                : ReplaceThroughTemporary(target, &old, bytes, flushed, newFileMode);
    return outcome == Outcome::Unsuited ? WriteInPlace(target, old.info, bytes, flushed)
                                        : outcome == Outcome::Replaced;
}

void RemoveReplacementLeftovers(const std::string& path)
{
    const std::string target = FollowLinks(path);
    if (target.empty())
        return;
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(OpenableFolderOf(target).c_str()));
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory.get()))
        if (IsTemporaryName(entry->d_name))
            RemoveUnlocked(::dirfd(directory.get()), entry->d_name);
}

} // namespace ZV::Platform
