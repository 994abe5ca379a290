// Replacing a file through a temporary file beside it: what the new file keeps of the old (mode, owner,
// links, access list of one instant), saves killed anywhere, and the leftovers that the next save clears.

#include "Platform/FileReplacementTestKit.h"

namespace
{

using namespace ZV::Platform;
using namespace ZVTest;

TEST_F(FileReplacement, TheReplacedFileKeepsItsMode)
{
    // Also modes that refuse the owner reading, which the temporary file gets only at the end.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0604),
                                 fs::perms(0200), fs::perms(06300)})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        MakeFile("Program.veltra", "the old program, longer than the new", mode);
        ASSERT_TRUE(Replace("Program.veltra", "new"));
        EXPECT_EQ(ModeOf("Program.veltra"), mode);
        fs::permissions(PathOf("Program.veltra"), fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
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

// Also in a folder with a default access list, and for a file with a list of its own.
TEST_F(FileReplacement, ASaveKilledAnywhereLeavesTheOldOrTheNewBytesWholeAndTheNextSaveClearsItsLeftover)
{
    const std::string old(3000, 'o');
    const std::string bytes(5000, 'n');
    const std::string none;
    struct Place
    {
        const char* folder;
        bool folderDefault;
        const std::string& list;
        mode_t mode;
    };
    const Place places[] = {
        {"plain", false, none, 0600}, {"shared", true, none, 0640}, {"shared", true, kReadByOneMore, 0640}};
    struct Case
    {
        SaveDeath death;
        const std::string& expected;
        bool leftover;
    };
    const Case cases[] = {{SaveDeath::MidWrite, old, true},
                          {SaveDeath::BeforeRename, old, true},
                          {SaveDeath::AfterRename, bytes, false}};
    for (const Place& place : places)
    {
        const std::string folder = PathOf(place.folder);
        fs::create_directory(folder);
        if (place.folderDefault && ::setxattr(folder.c_str(), kDefaultListName, kSharedDefault.data(),
                                              kSharedDefault.size(), 0) != 0)
            GTEST_SKIP() << "this file system keeps no access lists";
        const std::string name = std::string(place.folder) + "/Program.veltra";
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(place.folder) + (place.list.empty() ? "" : ", own list") + ", death " +
                         std::to_string(static_cast<int>(c.death)));
            MakeFile(name, old);
            GiveAccessList(name, place.list, place.mode);
            ASSERT_TRUE(ReplaceInChildThatDies(PathOf(name), bytes, c.death));
            EXPECT_EQ(ReadFile(PathOf(name)), c.expected);
            EXPECT_EQ(ModeOf(name), fs::perms(place.mode));
            EXPECT_EQ(AccessListOf(PathOf(name)), place.list);
            EXPECT_EQ(NamesIn(folder).size(), c.leftover ? 2u : 1u);

            // The next save in the folder, of another file of the kind, removes what the killed one left.
            ASSERT_TRUE(ReplaceFileContent(folder + "/Other.veltra", "other", ReplaceFlush::Always, 0666));
            EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Other.veltra", "Program.veltra"}));
            fs::remove(folder + "/Other.veltra");
            fs::remove(PathOf(name));
        }
    }
}

TEST_F(FileReplacement, OnlyUnlockedLeftoversOfTheOwnFormAreRemoved)
{
    const std::vector<std::string> removed = {".zv-save-0123456789abcdef", ".zv-save-00000000deadbeef"};
    // Names people give copies, and names only near the temporary files' own form.
    std::vector<std::string> kept = {"Program.veltra",
                                     "Lead.veltra.new-2",
                                     "y.veltra.new-22",
                                     "notes.veltra.new-2024",
                                     "Program.veltra.new-12345",
                                     "UserSettings.ini.2024q1",
                                     "UserSettings.ini.v2copy",
                                     "Profile.ini.OLDbak",
                                     "Profile.ini.Copy1b",
                                     "Other.ini.new-3",
                                     "UserSettings.ini.Ab3xY9",
                                     ".zv-save-",
                                     ".zv-save-0123456789abcde",
                                     ".zv-save-0123456789abcdef0",
                                     ".zv-save-0123456789ABCDEF",
                                     ".zv-save-0123456789abcdeg",
                                     "zv-save-0123456789abcdef",
                                     "x.zv-save-0123456789abcdef"};
    for (const auto& name : removed)
        MakeFile(name, "left");
    for (const auto& name : kept)
        MakeFile(name, "user's");
    MakeFile("r.veltra.new-8", "user's", fs::perms(0444));
    kept.push_back("r.veltra.new-8");
    // Of the own form, but no leftover of a save of this user's.
    fs::create_directory(PathOf(".zv-save-1111111111111111"));
    fs::create_symlink("Program.veltra", PathOf(".zv-save-2222222222222222"));
    fs::create_hard_link(PathOf("Program.veltra"), PathOf(".zv-save-3333333333333333"));
    kept.insert(kept.end(),
                {".zv-save-1111111111111111", ".zv-save-2222222222222222", ".zv-save-3333333333333333"});
    if (::geteuid() == 0)
    {
        MakeFile(".zv-save-4444444444444444", "another user's");
        ASSERT_EQ(::chown(PathOf(".zv-save-4444444444444444").c_str(), 4321, 4321), 0);
        kept.push_back(".zv-save-4444444444444444");
    }
    // Another process's replacement under way holds its temporary file locked.
    MakeFile(".zv-save-5555555555555555", "half");
    const int busy = ::open(PathOf(".zv-save-5555555555555555").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    kept.push_back(".zv-save-5555555555555555");

    RemoveReplacementLeftovers(PathOf("Program.veltra"));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);

    ::close(busy);
    RemoveReplacementLeftovers(PathOf("Program.veltra"));
    EXPECT_FALSE(fs::exists(PathOf(".zv-save-5555555555555555")));
}

TEST_F(FileReplacement, TheLeftoversGoFromTheFolderOfTheLinksTarget)
{
    fs::create_directory(PathOf("real"));
    fs::create_symlink("real/Settings.ini", PathOf("Settings.ini"));
    MakeFile("real/.zv-save-0123456789abcdef", "left");
    MakeFile(".zv-save-fedcba9876543210", "left beside the link");
    RemoveReplacementLeftovers(PathOf("Settings.ini"));
    EXPECT_FALSE(fs::exists(PathOf("real/.zv-save-0123456789abcdef")));
    EXPECT_TRUE(fs::exists(PathOf(".zv-save-fedcba9876543210")));
}

// An ordinary user saves files that a temporary file cannot stand in for: the file keeps whom it belongs
// to and who may read it. The user's own file in the user's folder still goes through a temporary file.
TEST_F(FileReplacement, AnOrdinaryUsersSaveKeepsTheFilesOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP()
            << "needs a privileged process to make files of other users and to become an ordinary user";
    constexpr uid_t kUser = 65534;
    constexpr gid_t kUsersGroup = 65534;
    constexpr uid_t kOther = 4321;
    constexpr gid_t kShared = 8765;
    struct Case
    {
        const char* what;
        bool folderWritable;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool inShared;
        bool throughTemporary;
    };
    const Case cases[] = {
        {"the user's file in the user's folder", true, kUser, kUsersGroup, 0640, false, true},
        {"a writable file in a folder the user may not write", false, kUser, kUsersGroup, 0644, false, false},
        {"another user's file open to all", true, kOther, kOther, 0666, false, false},
        {"a shared group's file", true, kOther, kShared, 0664, true, false},
        {"the user's file of a group the user is not in", true, kUser, kShared, 0660, false, false},
    };
    fs::permissions(mFolder, fs::perms(0755));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string folder = PathOf(c.what);
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), c.folderWritable ? kUser : 0, 0), 0);
        const std::string file = folder + "/Program.veltra";
        std::ofstream(file) << "the old program";
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        struct stat before;
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        const pid_t child = ::fork();
        if (child == 0)
        {
            const gid_t groups[] = {kShared};
            const bool user = ::setgroups(c.inShared ? 1 : 0, groups) == 0 && ::setgid(kUsersGroup) == 0 &&
                              ::setuid(kUser) == 0;
            ::_exit(user && ReplaceFileContent(file, "new", ReplaceFlush::Always, 0666) ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0);
        struct stat after;
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(after.st_uid, c.owner);
        EXPECT_EQ(after.st_gid, c.group);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(after.st_ino != before.st_ino, c.throughTemporary);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// Locks that the file system refuses, or that are always held, and a close that fails once the new
// bytes are in place: the result says what happened and no temporary file stays.
TEST_F(FileReplacement, AFailingLockOrCloseLeavesNoTemporaryFileAndTheResultIsTrue)
{
    struct Case
    {
        const char* what;
        int lockError;
        bool failCloseAfterRename;
        bool newFileMade;
    };
    const Case cases[] = {{"no locks", ENOLCK, false, true},
                          {"locks always held", EWOULDBLOCK, false, false},
                          {"a close that fails after the rename", 0, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeFile("Program.veltra", "old");
        fs::remove(PathOf("Fresh.veltra"));
        gLockError = c.lockError;
        gFailCloseAfterRename = c.failCloseAfterRename;
        const bool replaced = Replace("Program.veltra", "new");
        gFailCloseAfterRename = c.failCloseAfterRename;
        const bool made = Replace("Fresh.veltra", "new");
        gLockError = 0;
        gFailCloseAfterRename = false;
        EXPECT_TRUE(replaced);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
        EXPECT_EQ(made, c.newFileMade);
        EXPECT_EQ(fs::exists(PathOf("Fresh.veltra")), c.newFileMade);
        for (const std::string& name : Names())
            EXPECT_TRUE(name == "Program.veltra" || name == "Fresh.veltra") << name;
    }
}

// A save killed while it flushes leaves a temporary file that its owner can open, also where the saved
// file's owner may not read it; one left with such a mode (killed right before its rename) is opened for
// writing. Either way the owner's next save in the folder removes it, unless a save under way holds it.
TEST_F(FileReplacement, ALeftoverItsOwnerMayNotReadIsRemovedByTheOwnersNextSave)
{
    const std::string old(3000, 'o');
    const std::string bytes(5000, 'n');
    fs::permissions(mFolder, fs::perms::all);
    struct Case
    {
        const char* what;
        mode_t mode;
        bool savedByTheUser;
        // Made as a save killed right after giving its temporary file the mode would leave it.
        bool leftoverMade;
    };
    const Case cases[] = {
        {"a save of a write-only file", 0200, true, false},
        {"a privileged save of a file its owner may neither read nor write", 0000, false, false},
        {"a write-only leftover", 0200, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.savedByTheUser && ::geteuid() != 0)
            continue;
        MakeFile("Program.veltra", old);
        GiveToOrdinaryUser("Program.veltra", c.mode);
        if (c.leftoverMade)
        {
            MakeFile(".zv-save-0123456789abcdef", bytes);
            GiveToOrdinaryUser(".zv-save-0123456789abcdef", c.mode);
        }
        else
        {
            const auto save = [&]
            { return ReplaceInChildThatDies(PathOf("Program.veltra"), bytes, SaveDeath::BeforeRename); };
            ASSERT_TRUE(c.savedByTheUser ? AsOrdinaryUser(save) : save());
        }
        ASSERT_EQ(Names().size(), 2u);
        EXPECT_EQ(ModeOf("Program.veltra"), fs::perms(c.mode));

        ASSERT_TRUE(AsOrdinaryUser([&] { return Replace("Other.veltra", "other"); }));
        EXPECT_EQ(Names(), (std::vector<std::string>{"Other.veltra", "Program.veltra"}));
        for (const std::string& name : Names())
            fs::remove(PathOf(name));
    }

    // A save under way holds its temporary file locked, whatever its mode.
    MakeFile(".zv-save-0123456789abcdef", "half");
    const int busy = ::open(PathOf(".zv-save-0123456789abcdef").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    GiveToOrdinaryUser(".zv-save-0123456789abcdef", 0200);
    EXPECT_TRUE(AsOrdinaryUser([&] { return Replace("Other.veltra", "other"); }));
    EXPECT_TRUE(fs::exists(PathOf(".zv-save-0123456789abcdef")));
    ::close(busy);
}

// A file keeps exactly its access list and mode through the new file that takes its place: the list the
// folder's default gives every new file does not stay on it, and a list of its own goes over with it, also
// one that refuses its owner reading. A file made new there gets the default, as any new file does.
TEST_F(FileReplacement, TheNewFileGetsExactlyTheOldFilesAccessListAndMode)
{
    // Owner write only, group 4321 read and write, mask read and write, owning group and others nothing.
    const std::string writeOnly =
        AccessList({{0x01, 2, ~0u}, {0x04, 0, ~0u}, {0x08, 6, 4321}, {0x10, 6, ~0u}, {0x20, 0, ~0u}});
    // The default less what a new file's mode (0666) takes away.
    const std::string inherited =
        AccessList({{0x01, 6, ~0u}, {0x02, 6, kNobody}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}});
    const std::string none;
    struct Case
    {
        const char* what;
        bool folderDefault;
        const std::string& list;
        mode_t mode;
    };
    const Case cases[] = {
        {"no list, folder default", true, none, 0640},
        {"own list, folder default", true, kReadByOneMore, 0640},
        {"own write-only set-group list, folder default", true, writeOnly, 02260},
        {"own list, no folder default", false, kReadByOneMore, 0640},
    };
    fs::permissions(mFolder, fs::perms(0755));
    for (const Case& c : cases)
        for (const bool byUser : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (byUser ? ", saved by an ordinary user" : ""));
            const std::string folder = PathOf(std::string(c.what) + (byUser ? " (user)" : ""));
            fs::create_directory(folder);
            if (byUser)
            {
                ASSERT_EQ(::chown(folder.c_str(), OrdinaryUser(), static_cast<gid_t>(-1)), 0);
            }
            if (c.folderDefault && ::setxattr(folder.c_str(), kDefaultListName, kSharedDefault.data(),
                                              kSharedDefault.size(), 0) != 0)
                GTEST_SKIP() << "this file system keeps no access lists";
            const std::string name = fs::path(folder).filename().string() + "/Program.veltra";
            MakeFile(name, "the old program, longer than the new");
            if (byUser)
                GiveToOrdinaryUser(name, c.mode);
            GiveAccessList(name, c.list, c.mode);
            const ino_t inode = InodeOf(name);

            const auto save = [&]
            {
                return Replace(name, "new") &&
                       ReplaceFileContent(folder + "/Fresh.veltra", "made", ReplaceFlush::Always, 0666);
            };
            ASSERT_TRUE(byUser ? AsOrdinaryUser(save) : save());
            EXPECT_EQ(ReadFile(PathOf(name)), "new");
            EXPECT_NE(InodeOf(name), inode);
            EXPECT_EQ(AccessListOf(PathOf(name)), c.list);
            EXPECT_EQ(ModeOf(name), fs::perms(c.mode));
            EXPECT_EQ(AccessListOf(folder + "/Fresh.veltra"), c.folderDefault ? inherited : none);
            EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Fresh.veltra", "Program.veltra"}));
        }
}

// The owner changes the file's permissions while it is saved, between the save's first look at the file and
// its reading of the access list: the new file gets the mode and the list of one instant, never the old mode
// with the new list (the mode's group bits are the list's mask). A list read while the file system has
// written it but not yet its mode is no instant's either.
TEST_F(FileReplacement, APermissionChangeDuringTheSaveGivesTheNewFileOneInstantsModeAndList)
{
    // Owner read and write, user 4321 read and write, group read and write, mask read, others nothing.
    const std::string readByOneMore =
        AccessList({{0x01, 6, ~0u}, {0x02, 6, 4321}, {0x04, 6, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}});
    // Owner read and write, user 4321 read and write, group read, mask read and write, others nothing.
    const std::string writtenByOneMore =
        AccessList({{0x01, 6, ~0u}, {0x02, 6, 4321}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}});
    // Only what the mode says (setfacl -b): the kernel keeps it as the mode alone.
    const std::string modeOnly = AccessList({{0x01, 6, ~0u}, {0x04, 4, ~0u}, {0x20, 0, ~0u}});
    const std::string none;
    struct Case
    {
        const char* what;
        const std::string& listBefore;
        mode_t modeBefore;
        const std::string& change;
        const std::string& listAfter;
        mode_t modeAfter;
        // The change is only seen by the save's first reading, as ext4 shows it between its two steps.
        bool inBetween;
    };
    const Case cases[] = {
        {"setfacl -m u:4321:rw,m::r on a file without a list", none, 0660, readByOneMore, readByOneMore, 0640,
         false},
        {"setfacl -b on a file whose list lets a user write", writtenByOneMore, 0660, modeOnly, none, 0640,
         false},
        {"setfacl -m u:4321:rw,m::r, read before the mode changed", none, 0660, readByOneMore, none, 0660,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeFile("Program.veltra", "the old program, longer than the new");
        GiveAccessList("Program.veltra", c.listBefore, c.modeBefore);
        if (::setxattr(PathOf("Program.veltra").c_str(), kAccessListName, c.change.data(), c.change.size(),
                       0) != 0)
            GTEST_SKIP() << "this file system keeps no access lists";
        GiveAccessList("Program.veltra", c.listBefore, c.modeBefore);
        const ino_t inode = InodeOf("Program.veltra");
        if (c.inBetween)
            gAccessListInBetween = c.change;
        else
            gBeforeAccessListRead = [&]
            {
                ASSERT_EQ(::setxattr(PathOf("Program.veltra").c_str(), kAccessListName, c.change.data(),
                                     c.change.size(), 0),
                          0);
            };
        const bool replaced = Replace("Program.veltra", "new");
        const bool changed = !gBeforeAccessListRead && gAccessListInBetween.empty();
        gBeforeAccessListRead = nullptr;
        gAccessListInBetween.clear();
        ASSERT_TRUE(replaced);
        ASSERT_TRUE(changed);
        EXPECT_NE(InodeOf("Program.veltra"), inode);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), "new");
        EXPECT_EQ(AccessListOf(PathOf("Program.veltra")), c.listAfter);
        EXPECT_EQ(ModeOf("Program.veltra"), fs::perms(c.modeAfter));
        EXPECT_EQ(Names(), std::vector<std::string>{"Program.veltra"});
    }
}

// The file changes otherwise while it is saved, before the save has read its access list: the save goes by
// what the file is then. A file that got another name is written in place; a file put in its place is not
// touched and the save is refused; a file given to another user goes on belonging to that user.
TEST_F(FileReplacement, AFileChangedDuringTheSaveIsSavedAsItIsThen)
{
    MakeFile("Other.veltra", "another program");
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool saved;
        const char* bytes;
        bool needsPrivilege;
    };
    const Case cases[] = {
        {"a hard link made", [&] { fs::create_hard_link(PathOf("Program.veltra"), PathOf("Copy.veltra")); },
         true, "new", false},
        {"another file renamed into its place",
         [&] { fs::rename(PathOf("Other.veltra"), PathOf("Program.veltra")); }, false, "another program",
         false},
        {"given to another user",
         [&] { ASSERT_EQ(::chown(PathOf("Program.veltra").c_str(), 4321, 8765), 0); }, true, "new", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.needsPrivilege && ::geteuid() != 0)
            continue;
        MakeFile("Program.veltra", "the old program, longer than the new", fs::perms(0640));
        gBeforeAccessListRead = c.change;
        const bool saved = Replace("Program.veltra", "new");
        gBeforeAccessListRead = nullptr;
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(ReadFile(PathOf("Program.veltra")), c.bytes);
        EXPECT_EQ(ModeOf("Program.veltra"), fs::perms(c.saved ? 0640 : 0644));
        if (fs::exists(PathOf("Copy.veltra")))
        {
            EXPECT_EQ(ReadFile(PathOf("Copy.veltra")), "new");
            fs::remove(PathOf("Copy.veltra"));
        }
        if (c.needsPrivilege)
        {
            struct stat info;
            ASSERT_EQ(::stat(PathOf("Program.veltra").c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, 4321u);
            EXPECT_EQ(info.st_gid, 8765u);
        }
    }
}

} // namespace
