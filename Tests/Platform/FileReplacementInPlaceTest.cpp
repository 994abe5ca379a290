// Writing into the file itself where a temporary file cannot be all that the file is (other names, a refused
// rename, an append-only folder): the room taken first, a full disk and the file size limit refusing the save
// with the old bytes whole, and the old bytes put back after a write that fails.

#include "Platform/FileReplacementTestKit.h"

#include <sys/mount.h>

namespace
{

using namespace ZV::Platform;
using namespace ZVTest;

// A file that a new file cannot stand in for is written in place: its other names see the new bytes.
// Also where the file system reserves no room ahead, or a sandbox filters that call out.
TEST_F(FileReplacement, AFileWithOtherNamesIsWrittenInPlace)
{
    for (const int reserveError : {0, EOPNOTSUPP, ENOSYS})
    {
        SCOPED_TRACE(reserveError);
        MakeFile("Program.veltra", "the old program, longer than the new");
        fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra"));
        const ino_t inode = InodeOf("Program.veltra");
        gReserveError = reserveError;
        const bool replaced = Replace("Program.veltra", "new");
        gReserveError = 0;
        ASSERT_TRUE(replaced);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
        EXPECT_EQ(ReadFile(PathOf("Copy.veltra")), "new");
        EXPECT_EQ(InodeOf("Program.veltra"), inode);
        EXPECT_EQ(Names(), (std::vector<std::string>{"Copy.veltra", "Program.veltra"}));
        fs::remove(PathOf("Copy.veltra"));
    }
}

// A write into the file itself that fails half-way (a disk that fills during the writing, on a file system
// that reserves no room) puts the old bytes back, in the blocks they held.
TEST_F(FileReplacement, AWriteInPlaceThatFailsPutsTheOldBytesBack)
{
    const std::string old(3000, 'o');
    MakeFile("Program.veltra", old);
    fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra"));
    gReserveError = EOPNOTSUPP;
    gFullPast = 4096;
    const bool replaced = Replace("Program.veltra", std::string(5000, 'n'));
    gFullPast = -1;
    gReserveError = 0;
    EXPECT_FALSE(replaced) << "the failed save was reported as done";
    EXPECT_TRUE(ReadFile(PathOf("Copy.veltra")) == old) << "the old bytes are not whole";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Copy.veltra", "Program.veltra"}));
}

// The process's file size limit refuses a save into the file itself before anything of the old file is
// overwritten, as a full disk does: also where the file system grants the room (ext4 does not check room
// that keeps the file's length against the limit), for a write-only file whose old bytes could not be put
// back, and where SIGXFSZ would end the process at a write past the limit. Within the limit the save is done.
TEST_F(FileReplacement, AFileSizeLimitRefusesASaveInPlaceWithTheOldBytesWhole)
{
    fs::permissions(mFolder, fs::perms(0755));
    const std::string old(3000, 'o');
    const std::string bytes(5000, 'n');
    // Whether the save, in a process of the ordinary user under that limit, ended as expected and left
    // that process running.
    const auto savedUnder = [&](rlim_t size, bool granted, void (*action)(int), bool expected)
    {
        return AsOrdinaryUser(
            [&]
            {
                const rlimit limit = {size, size};
                ::signal(SIGXFSZ, action);
                gReserveGranted = granted;
                return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && Replace("Program.veltra", bytes) == expected;
            });
    };
    for (const mode_t mode : {0200, 0600})
    {
        for (const bool granted : {false, true})
        {
            for (void (*const action)(int) : {SIG_IGN, SIG_DFL})
            {
                SCOPED_TRACE(testing::Message()
                             << "mode 0" << std::oct << mode << (granted ? ", room granted" : "")
                             << (action == SIG_DFL ? ", SIGXFSZ ends the process" : ""));
                MakeFile("Program.veltra", old);
                GiveToOrdinaryUser("Program.veltra", mode);
                fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra"));
                EXPECT_TRUE(savedUnder(4096, granted, action, false)) << "not refused, or the process ended";
                fs::permissions(PathOf("Program.veltra"), fs::perms(0600));
                EXPECT_TRUE(ReadFile(PathOf("Copy.veltra")) == old) << "the old bytes are not whole";
                EXPECT_EQ(Names(), (std::vector<std::string>{"Copy.veltra", "Program.veltra"}));

                fs::permissions(PathOf("Program.veltra"), fs::perms(mode));
                EXPECT_TRUE(savedUnder(bytes.size(), granted, action, true));
                fs::permissions(PathOf("Program.veltra"), fs::perms(0600));
                EXPECT_TRUE(ReadFile(PathOf("Copy.veltra")) == bytes) << "the new bytes are not whole";
                fs::remove(PathOf("Copy.veltra"));
                fs::remove(PathOf("Program.veltra"));
            }
        }
    }
}

// A reservation that a full disk cuts short after it took room leaves the file as it was and gives that
// room back.
TEST_F(FileReplacement, AReservationCutShortLeavesTheFileAsItWas)
{
    const std::string old(3000, 'o');
    MakeFile("Program.veltra", old);
    fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra"));
    struct stat before;
    ASSERT_EQ(::stat(PathOf("Program.veltra").c_str(), &before), 0);
    gReserveCutShort = true;
    const bool replaced = Replace("Program.veltra", std::string(100000, 'n'));
    gReserveCutShort = false;
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFile(PathOf("Copy.veltra")), old);
    struct stat after;
    ASSERT_EQ(::stat(PathOf("Program.veltra").c_str(), &after), 0);
    EXPECT_EQ(after.st_blocks, before.st_blocks);
}

// The room a save into the file itself takes first is not part of the file: a save killed right after
// taking it leaves the file exactly as it was, its length too. The next save is whole.
TEST_F(FileReplacement, ASaveInPlaceKilledRightAfterTakingItsRoomLeavesTheFileAsItWas)
{
    const std::string old(8000, 'o');
    const std::string bytes(30000, 'n');
    MakeFile("Program.veltra", old);
    fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra"));
    ASSERT_TRUE(ReplaceInChildThatDies(PathOf("Program.veltra"), bytes, SaveDeath::AfterReservation));
    EXPECT_EQ(fs::file_size(PathOf("Program.veltra")), old.size());
    EXPECT_TRUE(ReadFile(PathOf("Program.veltra")) == old) << "the old bytes are not as they were";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Copy.veltra", "Program.veltra"}));

    ASSERT_TRUE(Replace("Program.veltra", bytes));
    EXPECT_TRUE(ReadFile(PathOf("Copy.veltra")) == bytes) << "the new bytes are not whole";
}

// A small file system of its own, mounted for the test's time where the process may mount one.
class SmallDisk
{
public:
    SmallDisk(const std::string& where, const char* size)
        : mWhere(where),
          mMounted(fs::create_directory(where) && ::mount("tmpfs", where.c_str(), "tmpfs", 0, size) == 0)
    {
    }
    ~SmallDisk()
    {
        if (mMounted)
            ::umount2(mWhere.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mMounted; }

    // Fills what room is left with a file of that name.
    void Fill(const std::string& name) const
    {
        std::ofstream filler(mWhere + "/" + name, std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
        {
        }
    }

private:
    std::string mWhere;
    bool mMounted;
};

// On a full disk a save into the file itself is refused before anything of the old file is overwritten,
// also where the old bytes could not have been read to put them back (a write-only file of a user); with
// room again, the same save is done.
TEST_F(FileReplacement, AFullDiskRefusesASaveInPlaceWithTheOldBytesWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a privileged process to mount a small file system";
    fs::permissions(mFolder, fs::perms(0755));
    const SmallDisk disk(PathOf("disk"), "size=256k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system could be mounted";
    const std::string old(8192, 'o');
    const std::string bytes(65536, 'n');
    struct Case
    {
        const char* folder;
        bool appendOnly;
    };
    const Case cases[] = {{"disk/linked", false}, {"disk/append-only", true}};
    for (const Case& c : cases)
    {
        fs::create_directory(PathOf(c.folder));
        ASSERT_EQ(::chown(PathOf(c.folder).c_str(), kNobody, kNobody), 0);
        MakeFile(std::string(c.folder) + "/Program.veltra", old);
        GiveToOrdinaryUser(std::string(c.folder) + "/Program.veltra", 0200);
        if (!c.appendOnly)
            fs::create_hard_link(PathOf(c.folder) + "/Program.veltra", PathOf(c.folder) + "/Copy.veltra");
        else if (!SetAppendOnly(PathOf(c.folder), true))
            GTEST_SKIP() << "this file system cannot make a folder append-only";
    }
    disk.Fill("filler");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const std::string name = std::string(c.folder) + "/Program.veltra";
        EXPECT_FALSE(AsOrdinaryUser([&] { return Replace(name, bytes); }));
        EXPECT_TRUE(ReadFile(PathOf(name)) == old) << "the old bytes are not whole";
        EXPECT_EQ(NamesIn(PathOf(c.folder)).size(), c.appendOnly ? 1u : 2u);
    }
    fs::remove(PathOf("disk/filler"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const std::string name = std::string(c.folder) + "/Program.veltra";
        EXPECT_TRUE(AsOrdinaryUser([&] { return Replace(name, bytes); }));
        EXPECT_TRUE(ReadFile(PathOf(name)) == bytes) << "the new bytes are not whole";
    }
}

// A rename that the folder refuses (an append-only folder: EPERM) or that cannot replace the target (a
// mount point: EBUSY) does not fail the save: the file is written in place and the temporary file goes.
TEST_F(FileReplacement, ARefusedRenameWritesTheFileInPlace)
{
    for (const int error : {EPERM, EBUSY})
    {
        SCOPED_TRACE(error);
        MakeFile("Program.veltra", "the old program, longer than the new", fs::perms(0640));
        const ino_t inode = InodeOf("Program.veltra");
        gRenameError = error;
        const bool replaced = Replace("Program.veltra", "new");
        gRenameError = 0;
        EXPECT_TRUE(replaced);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
        EXPECT_EQ(InodeOf("Program.veltra"), inode);
        EXPECT_EQ(ModeOf("Program.veltra"), fs::perms(0640));
        EXPECT_EQ(Names(), std::vector<std::string>{"Program.veltra"});
    }
}

// In a folder that keeps every name (chattr +a), the save goes into the file and leaves nothing behind, also
// in one that its user may write but not read (a drop box).
TEST_F(FileReplacement, AFileInAnAppendOnlyFolderIsSavedInPlace)
{
    struct Case
    {
        const char* folder;
        fs::perms mode;
        bool byUser;
    };
    const Case cases[] = {{"log", fs::perms(0755), false}, {"drop box", fs::perms(0333), true}};
    fs::permissions(mFolder, fs::perms(0755));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const std::string folder = PathOf(c.folder);
        fs::create_directory(folder);
        const std::string name = std::string(c.folder) + "/Program.veltra";
        MakeFile(name, "the old program");
        if (c.byUser)
            GiveToOrdinaryUser(name, 0644);
        fs::permissions(folder, c.mode);
        if (!SetAppendOnly(folder, true))
            GTEST_SKIP() << "this file system or process cannot make a folder append-only";
        const auto save = [&]
        { return Replace(name, "new") && !Replace(std::string(c.folder) + "/Fresh.veltra", "new"); };
        const bool saved = c.byUser ? AsOrdinaryUser(save) : save();
        const std::vector<std::string> names = NamesIn(folder);
        ASSERT_TRUE(SetAppendOnly(folder, false));
        EXPECT_TRUE(saved);
        EXPECT_EQ(ReadFile(PathOf(name)), "new");
        EXPECT_EQ(names, std::vector<std::string>{"Program.veltra"});
    }
}

} // namespace
