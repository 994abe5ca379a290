#include "ZVFramework/Platform/FileReplacement.h"

#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The flush at which a child process that replaces a file kills itself (0: none). Flushes wait for the
// disk; the replacement calls fsync for the new bytes before the rename and for the folder after it.
int gKillAtFlush = 0;

extern "C" int fsync(int descriptor)
{
    if (gKillAtFlush > 0 && --gKillAtFlush == 0)
        ::raise(SIGKILL);
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}

namespace
{

namespace fs = std::filesystem;
using namespace ZV::Platform;
using ZVTest::ReadFile;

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
        return ReplaceFileContent(PathOf(name), bytes, ReplaceFlush::Always, 0666);
    }

    fs::perms ModeOf(const std::string& name) const
    {
        return fs::status(PathOf(name)).permissions() & fs::perms::mask;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mFolder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string mFolder = ZVTest::MakeTemporaryFolder("zv-replace");
};

TEST_F(FileReplacement, TheReplacedFileKeepsItsMode)
{
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0604)})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        MakeFile("Program.veltra", "the old program, longer than the new", mode);
        ASSERT_TRUE(Replace("Program.veltra", "new"));
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
        EXPECT_EQ(ModeOf("Program.veltra"), mode);
    }
    // A new file gets the mode asked for, less the umask (022 here).
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(ReplaceFileContent(PathOf("Fresh.ini"), "x", ReplaceFlush::WhenReplacingContent, 0644));
    EXPECT_TRUE(ReplaceFileContent(PathOf("Open.ini"), "x", ReplaceFlush::WhenReplacingContent, 0666));
    ::umask(mask);
    EXPECT_EQ(ModeOf("Fresh.ini"), fs::perms(0644));
    EXPECT_EQ(ModeOf("Open.ini"), fs::perms(0644));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Fresh.ini", "Open.ini", "Program.veltra"}));
}

TEST_F(FileReplacement, ASymbolicLinkStaysAndItsTargetGetsTheNewBytes)
{
    fs::create_directory(PathOf("programs"));
    MakeFile("programs/target.veltra", "old", fs::perms(0600));
    MakeFile("other.veltra", "old other");
    struct Case
    {
        const char* link;
        std::string points;
        const char* target;
    };
    const Case cases[] = {
        {"relative.veltra", "programs/target.veltra", "programs/target.veltra"},
        {"absolute.veltra", PathOf("other.veltra"), "other.veltra"},
        {"chain.veltra", "relative.veltra", "programs/target.veltra"},
        {"dangling.veltra", "programs/made.veltra", "programs/made.veltra"},
        {"programs/up.veltra", "../other.veltra", "other.veltra"},
    };
    for (const Case& c : cases)
        fs::create_symlink(c.points, PathOf(c.link));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        const std::string bytes = std::string("through ") + c.link;
        ASSERT_TRUE(Replace(c.link, bytes));
        EXPECT_TRUE(fs::is_symlink(PathOf(c.link)));
        EXPECT_EQ(fs::read_symlink(PathOf(c.link)), c.points);
        EXPECT_EQ(ReadFile(PathOf(c.target)), bytes);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PathOf(c.target))));
    }
    EXPECT_EQ(ModeOf("programs/target.veltra"), fs::perms(0600));

    fs::create_symlink("loop.veltra", PathOf("loop.veltra"));
    EXPECT_FALSE(Replace("loop.veltra", "x"));
    EXPECT_TRUE(fs::is_symlink(PathOf("loop.veltra")));
}

TEST_F(FileReplacement, TheOwnerAndGroupStayWhereTheProcessMaySetThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file to another user";
    MakeFile("Program.veltra", "old");
    ASSERT_EQ(::chown(PathOf("Program.veltra").c_str(), 4321, 8765), 0);
    // After the change of owner, which clears the set-user bit.
    fs::permissions(PathOf("Program.veltra"), fs::perms(04750));
    ASSERT_TRUE(Replace("Program.veltra", "new"));
    struct stat info;
    ASSERT_EQ(::stat(PathOf("Program.veltra").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 04750u);
}

TEST_F(FileReplacement, WhatIsNoWritableRegularFileIsLeftAsItIs)
{
    ASSERT_EQ(::mkfifo(PathOf("pipe.veltra").c_str(), 0600), 0);
    fs::create_directory(PathOf("folder.veltra"));
    EXPECT_FALSE(Replace("pipe.veltra", "x"));
    EXPECT_FALSE(Replace("folder.veltra", "x"));
    EXPECT_FALSE(Replace("missing/Program.veltra", "x"));
    EXPECT_TRUE(fs::is_fifo(PathOf("pipe.veltra")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder.veltra", "pipe.veltra"}));

    // A file its owner made read-only, replaced by the owner's process (a privileged process may write
    // any file: the test then saves as an ordinary user in a child process).
    MakeFile("ReadOnly.veltra", "old", fs::perms(0444));
    fs::permissions(mFolder, fs::perms::all);
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    ASSERT_EQ(::chown(PathOf("ReadOnly.veltra").c_str(), user, static_cast<gid_t>(-1)), 0);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setuid(user) == 0 && !Replace("ReadOnly.veltra", "new") ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(PathOf("ReadOnly.veltra")), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ReadOnly.veltra", "folder.veltra", "pipe.veltra"}));
}

// Where the child process that saves dies.
enum class SaveDeath
{
    // Inside the writing of the new bytes: the file may not grow past half of them.
    MidWrite,
    // With the new bytes written in full, before they replace the old ones.
    BeforeRename,
    // Right after they replaced the old ones.
    AfterRename
};

// Replaces the file in a child process that is killed at that point; true when it died so.
bool ReplaceInChildThatDies(const std::string& path, const std::string& bytes, SaveDeath death)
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
        ReplaceFileContent(path, bytes, ReplaceFlush::Always, 0666);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

TEST_F(FileReplacement, ASaveKilledAnywhereLeavesTheOldOrTheNewBytesWholeAndTheNextSaveClearsItsLeftover)
{
    const std::string old(3000, 'o');
    const std::string bytes(5000, 'n');
    struct Case
    {
        SaveDeath death;
        const std::string& expected;
        bool leftover;
    };
    const Case cases[] = {{SaveDeath::MidWrite, old, true},
                          {SaveDeath::BeforeRename, old, true},
                          {SaveDeath::AfterRename, bytes, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.death));
        MakeFile("Program.veltra", old, fs::perms(0600));
        ASSERT_TRUE(ReplaceInChildThatDies(PathOf("Program.veltra"), bytes, c.death));
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), c.expected);
        EXPECT_EQ(ModeOf("Program.veltra"), fs::perms(0600));
        EXPECT_EQ(Names().size(), c.leftover ? 2u : 1u);

        // The next save in the folder, of another file of the kind, removes what the killed one left.
        ASSERT_TRUE(Replace("Other.veltra", "other"));
        EXPECT_EQ(Names(), (std::vector<std::string>{"Other.veltra", "Program.veltra"}));
        fs::remove(PathOf("Other.veltra"));
    }
}

TEST_F(FileReplacement, OnlyUnlockedLeftoversOfTheOwnNamingAreRemoved)
{
    const std::vector<std::string> removed = {"Program.veltra.new-12345", "Song.veltra.new-7"};
    const std::vector<std::string> kept = {
        "Program.veltra",   "Program.veltra.new-", "Program.veltra.new-12x",   "Program.veltra.bak",
        "notes.txt.new-42", "veltra.new-3",        "Program.veltra.new-9.old", "Program.veltra.Ab3xY9"};
    for (const auto& name : removed)
        MakeFile(name, "left");
    for (const auto& name : kept)
        MakeFile(name, "user's");
    fs::create_directory(PathOf("Folder.veltra.new-5"));
    fs::create_symlink("Program.veltra", PathOf("Link.veltra.new-6"));
    fs::create_hard_link(PathOf("Program.veltra"), PathOf("Hard.veltra.new-8"));
    // Another process's replacement under way holds its temporary file locked.
    MakeFile("Busy.veltra.new-99", "half");
    const int busy = ::open(PathOf("Busy.veltra.new-99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    RemoveReplacementLeftovers(PathOf("Program.veltra"), LeftoverKinds::Replacements);
    std::vector<std::string> expected = kept;
    for (const char* other :
         {"Folder.veltra.new-5", "Link.veltra.new-6", "Hard.veltra.new-8", "Busy.veltra.new-99"})
        expected.push_back(other);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);

    ::close(busy);
    RemoveReplacementLeftovers(PathOf("Program.veltra"), LeftoverKinds::Replacements);
    EXPECT_FALSE(fs::exists(PathOf("Busy.veltra.new-99")));
}

TEST_F(FileReplacement, KeyFileSaveLeftoversOfTheNameGoWhenTheirEndingLooksDrawnAtRandom)
{
    const std::vector<std::string> removed = {"UserSettings.ini.Ab3xY9", "UserSettings.ini.k2LmQ0",
                                              "UserSettings.ini.9aZzzz", "UserSettings.ini.new-31"};
    const std::vector<std::string> kept = {
        "UserSettings.ini",        "UserSettings.ini.backup",    "UserSettings.ini.Backup",
        "UserSettings.ini.BACKUP", "UserSettings.ini.bak001",    "UserSettings.ini.201224",
        "UserSettings.ini.Ab3xY",  "UserSettings.ini.Ab3xY9z",   "UserSettings.ini.Ab3-Y9",
        "Profile.ini.Ab3xY9",      "UserSettings.ini.Ab3xY9.txt"};
    for (const auto& name : removed)
        MakeFile(name, "left");
    for (const auto& name : kept)
        MakeFile(name, "user's");
    RemoveReplacementLeftovers(PathOf("UserSettings.ini"), LeftoverKinds::Replacements);
    EXPECT_TRUE(fs::exists(PathOf("UserSettings.ini.Ab3xY9")));
    RemoveReplacementLeftovers(PathOf("UserSettings.ini"), LeftoverKinds::ReplacementsAndKeyFileSaves);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

} // namespace
