#pragma once
// What the tests of file replacement share: libc calls interposed to fail, kill or hold a replacement at a
// chosen point (FileReplacementTestKit.cpp), raw access lists, the fixture (a folder of the test's own, an
// ordinary user, append-only folders) and a save killed half-way.

#include "ZVFramework/Platform/FileReplacement.h"

#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the replacements meet, interposed: the flush at which a child process that replaces a file
// kills itself (0: none; flushes wait for the disk, and the replacement calls fsync for the new bytes before
// the rename and for the folder after it), an error that every lock gives (0: none), an error that every
// rename gives without renaming (0: none), an error that every reservation of disk room gives (0: none), a
// reservation cut short by a full disk after it took half the room (as ext4 does), a reservation granted
// without asking the file system (as ext4 grants room that keeps the file's length, whatever the process's
// file size limit), a reservation right after which a child process that replaces a file kills itself, the
// offset from which every write is refused as on a full disk (-1: none), a close that fails right after a
// rename, what the next reading of a file's access list does first (the owner changing the file's
// permissions during the save), and a list that the next reading finds instead of the file's (one that a
// file system which writes a list before its mode, as ext4 does, shows in between).
extern int gKillAtFlush;
extern int gLockError;
extern int gRenameError;
extern int gReserveError;
extern bool gReserveCutShort;
extern bool gReserveGranted;
extern bool gKillAfterReserve;
extern off_t gFullPast;
extern bool gFailCloseAfterRename;
extern std::function<void()> gBeforeAccessListRead;
extern std::string gAccessListInBetween;

namespace ZVTest
{

namespace fs = std::filesystem;

inline constexpr uid_t kNobody = 65534;
inline constexpr const char* kAccessListName = "system.posix_acl_access";
inline constexpr const char* kDefaultListName = "system.posix_acl_default";

// A POSIX access list as the kernel keeps it in "system.posix_acl_access" or "system.posix_acl_default".
struct AclEntry
{
    std::uint16_t Tag;
    std::uint16_t Permissions;
    std::uint32_t Id;
};

inline std::string AccessList(std::initializer_list<AclEntry> entries)
{
    const std::uint32_t version = 2;
    std::string list(reinterpret_cast<const char*>(&version), sizeof version);
    for (const AclEntry& entry : entries)
        list.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    return list;
}

// Owner all, user 65534 read and write, group read, mask read and write, others read and search: a
// shared folder's default.
inline const std::string kSharedDefault =
    AccessList({{0x01, 7, ~0u}, {0x02, 6, kNobody}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 5, ~0u}});
// Owner read and write, user 4321 read, group read, mask read, others nothing: mode 0640.
inline const std::string kReadByOneMore =
    AccessList({{0x01, 6, ~0u}, {0x02, 4, 4321}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});

class FileReplacement : public testing::Test
{
protected:
    ~FileReplacement() override { fs::remove_all(mFolder); }

    std::string PathOf(const std::string& name) const { return mFolder + "/" + name; }

    void MakeFile(const std::string& name, const std::string& bytes, fs::perms mode = fs::perms(0644)) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        fs::permissions(PathOf(name), mode);
    }

    bool Replace(const std::string& name, const std::string& bytes) const
    {
        return ZV::Platform::ReplaceFileContent(PathOf(name), bytes, ZV::Platform::ReplaceFlush::Always,
                                                0666);
    }

    fs::perms ModeOf(const std::string& name) const
    {
        return fs::status(PathOf(name)).permissions() & fs::perms::mask;
    }

    ino_t InodeOf(const std::string& name) const
    {
        struct stat info = {};
        ::stat(PathOf(name).c_str(), &info);
        return info.st_ino;
    }

    // Runs body in a child process as an ordinary user (65534 when the test runs privileged, else the
    // test's own user); true when body returned true there.
    template <class Body>
    static bool AsOrdinaryUser(Body body)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            const bool user = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                                                   ::setuid(kNobody) == 0);
            ::_exit(user && body() ? 0 : 1);
        }
        int status = -1;
        return child > 0 && ::waitpid(child, &status, 0) == child && status == 0;
    }

    static uid_t OrdinaryUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

    // Gives the file to the ordinary user with the mode.
    void GiveToOrdinaryUser(const std::string& name, mode_t mode) const
    {
        ASSERT_EQ(::chown(PathOf(name).c_str(), OrdinaryUser(), ::geteuid() == 0 ? kNobody : ::getegid()), 0);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }

    std::vector<std::string> Names() const { return NamesIn(mFolder); }

    static std::vector<std::string> NamesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Gives the file exactly the access list (none when empty) and the mode, whatever it inherited.
    void GiveAccessList(const std::string& name, const std::string& list, mode_t mode) const
    {
        ::removexattr(PathOf(name).c_str(), kAccessListName);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
        if (!list.empty())
        {
            ASSERT_EQ(::setxattr(PathOf(name).c_str(), kAccessListName, list.data(), list.size(), 0), 0);
        }
        ASSERT_EQ(AccessListOf(PathOf(name)), list);
        ASSERT_EQ(ModeOf(name), fs::perms(mode));
    }

    // The file's access list as the kernel keeps it; empty when it has none.
    static std::string AccessListOf(const std::string& path)
    {
        std::string list(1024, '\0');
        const ssize_t size = ::getxattr(path.c_str(), kAccessListName, list.data(), list.size());
        list.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        return list;
    }

    // Makes the folder append-only (chattr +a) or ordinary again; false where the file system or the
    // process cannot.
    static bool SetAppendOnly(const std::string& folder, bool appendOnly)
    {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = appendOnly ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        set = set && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        return set;
    }

    std::string mFolder = MakeTemporaryFolder("zv-replace");
};

// Where the child process that saves dies.
enum class SaveDeath
{
    // Inside the writing of the new bytes: the file may not grow past half of them.
    MidWrite,
    // With the new bytes written in full, before they replace the old ones.
    BeforeRename,
    // Right after they replaced the old ones.
    AfterRename,
    // Writing into the file itself, right after the room for the new bytes is taken.
    AfterReservation
};

// Replaces the file in a child process that is killed at that point; true when it died so.
inline bool ReplaceInChildThatDies(const std::string& path, const std::string& bytes, SaveDeath death)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (death == SaveDeath::MidWrite)
        {
            const rlimit half = {bytes.size() / 2, bytes.size() / 2};
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &half);
        }
        gKillAtFlush = death == SaveDeath::BeforeRename ? 1 : death == SaveDeath::AfterRename ? 2 : 0;
        gKillAfterReserve = death == SaveDeath::AfterReservation;
        ZV::Platform::ReplaceFileContent(path, bytes, ZV::Platform::ReplaceFlush::Always, 0666);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

} // namespace ZVTest
