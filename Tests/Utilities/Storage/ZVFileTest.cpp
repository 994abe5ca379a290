#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include "Support/TestHelpers.h"
#include "ZVFramework/Utilities/Storage/Array.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ZV::File;
using ZV::String;
namespace fs = std::filesystem;

using ZVTest::Narrow;
using ZVTest::ReadFile;

template <class F>
std::string RaisedText(F action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "<nothing raised>";
}

// A fresh folder for each test, removed afterwards.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zvfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override { fs::remove_all(mFolder); }

    String Folder() const { return String(mFolder.c_str()); }
    String PathOf(const char* name) const { return String((mFolder + "/" + name).c_str()); }
    void MakeFile(const char* name, const std::string& contents = "") const
    {
        std::ofstream(mFolder + "/" + name) << contents;
    }
    bool FileIsThere(const char* name) const { return fs::exists(mFolder + "/" + name); }

    std::string mFolder;
};

TEST_F(FileTest, AnEmptyPathWithoutANameIsRefused)
{
    File file(Folder(), u"missing", File::kRead);
    EXPECT_EQ(RaisedText([&] { file.Open(u"", u"", File::kRead); }),
              "Runtime Error : invalid pathname : ZV::File::Open : Utilities\\Storage\\ZVFile : Line 303");
    EXPECT_EQ(RaisedText([] { File(u"", u"", File::kRead); }),
              "Runtime Error : invalid pathname : ZV::File::Open : Utilities\\Storage\\ZVFile : Line 303");
}

TEST_F(FileTest, TheFullPathJoinsPathAndNameWithOneSeparator)
{
    const File rooted(u"", u"zv-no-such-file", File::kRead);
    EXPECT_EQ(Narrow(rooted.GetFullPath()), "/zv-no-such-file");
    EXPECT_FALSE(rooted.IsOpen());

    MakeFile("named", "x");
    const File named(Folder(), u"named", File::kRead);
    EXPECT_TRUE(named.IsOpen());
    EXPECT_EQ(Narrow(named.GetFileName()), "named");
    EXPECT_EQ(Narrow(named.GetFullPath()), mFolder + "/named");

    const File whole(PathOf("named"), u"", File::kRead);
    EXPECT_TRUE(whole.IsOpen());
    EXPECT_EQ(Narrow(whole.GetFullPath()), mFolder + "/named");
}

TEST_F(FileTest, OpenReportsWhatHappened)
{
    File file(Folder(), u"new", File::kRead);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Open(Folder(), u"new", File::kRead | File::kReadWrite | File::kCreate), S_OK);
    EXPECT_EQ(file.Open(Folder(), u"other", File::kRead), S_FALSE);
    EXPECT_EQ(Narrow(file.GetFileName()), "new");

    File exclusive(Folder(), u"new", File::kRead | File::kReadWrite | File::kCreate | File::kExclusive);
    EXPECT_FALSE(exclusive.IsOpen());
    EXPECT_EQ(exclusive.Open(Folder(), u"new", File::kRead | File::kCreate | File::kExclusive), E_FAIL);
}

TEST_F(FileTest, ReadsContinueOrStartOverByOffset)
{
    MakeFile("data", "0123456789");
    File file(Folder(), u"data", File::kRead);
    EXPECT_EQ(file.GetLength(), 10);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.Read(buffer, 4, -1), 4);
    EXPECT_EQ(std::string(buffer, 4), "4567");
    EXPECT_EQ(file.Read(buffer, 8, 0), 8);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(file.Read(buffer, 8), 2);
    EXPECT_EQ(file.Read(buffer, 8), 0);
    EXPECT_EQ(file.Seek(3, 0), 3);
    EXPECT_EQ(file.Seek(-1, 1), 2);
    EXPECT_EQ(file.Seek(0, 2), 10);
    EXPECT_EQ(file.Seek(-20, 0), -1);
}

TEST_F(FileTest, WritingNeedsTheReadWriteFlag)
{
    MakeFile("data", "keep");
    File file(Folder(), u"data", File::kRead);
    EXPECT_EQ(RaisedText([&] { file.Write("xx", 2, 0); }),
              "Runtime Error : file is read only : ZV::File::Write : Utilities\\Storage\\ZVFile : Line 583");
    EXPECT_EQ(file.GetLength(), 4);

    File writable(Folder(), u"data", File::kRead | File::kReadWrite);
    EXPECT_EQ(writable.Write("XY", 2, 1), 2);
    EXPECT_EQ(writable.Write("Z", 1), 1);
    char buffer[4] = {};
    EXPECT_EQ(writable.Read(buffer, 4, 0), 4);
    EXPECT_EQ(std::string(buffer, 4), "kXYZ");
}

struct ErrorCase
{
    const char* name;
    std::function<void(File&)> action;
    const char* text;
};

TEST_F(FileTest, FailedSystemCallsRaiseTheirTexts)
{
    MakeFile("data", "abc");
    char buffer[4];
    const ErrorCase cases[] = {
        {"seek before reading", [&](File& f) { f.Read(buffer, 1, -5); },
         "Runtime Error : lseek : ZV::File::Read : Utilities\\Storage\\ZVFile : Line 457"},
        {"seek before writing", [&](File& f) { f.Write(buffer, 1, -5); },
         "Runtime Error : lseek : ZV::File::Write : Utilities\\Storage\\ZVFile : Line 592"},
    };
    for (const auto& c : cases)
    {
        File file(Folder(), u"data", File::kRead | File::kReadWrite);
        EXPECT_EQ(RaisedText([&] { c.action(file); }), c.text) << c.name;
    }

    const ErrorCase closed[] = {
        {"read", [&](File& f) { f.Read(buffer, 1); },
         "Runtime Error : read : ZV::File::Read : Utilities\\Storage\\ZVFile : Line 484"},
        {"write", [&](File& f) { f.Write(buffer, 1); },
         "Runtime Error : write : ZV::File::Write : Utilities\\Storage\\ZVFile : Line 628"},
        {"length", [&](File& f) { f.GetLength(); },
         "Runtime Error : fstat : ZV::File::GetLength : Utilities\\Storage\\ZVFile : Line 122"},
    };
    for (const auto& c : closed)
    {
        File file(Folder(), u"missing", File::kRead | File::kReadWrite);
        EXPECT_EQ(RaisedText([&] { c.action(file); }), c.text) << c.name;
        EXPECT_EQ(file.Seek(0, 0), -1);
    }
}

TEST_F(FileTest, TheLastCopyClosesAndDeletesTheFile)
{
    MakeFile("temporary", "x");
    const std::uint32_t flags = File::kRead | File::kDeleteOnClose;
    auto original = std::make_unique<File>(Folder(), u"temporary", flags);
    File copy(*original);
    EXPECT_EQ(original->Close(), S_OK);
    EXPECT_TRUE(original->IsOpen()); // still shared, so nothing happened
    original.reset();
    EXPECT_TRUE(FileIsThere("temporary"));
    char byte = 0;
    EXPECT_EQ(copy.Read(&byte, 1, 0), 1);
    EXPECT_EQ(copy.Close(), S_OK);
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(FileIsThere("temporary"));
    EXPECT_EQ(copy.Close(), S_OK);
}

TEST_F(FileTest, AssigningOverTheLastCopyClosesIt)
{
    MakeFile("temporary");
    MakeFile("kept");
    File file(Folder(), u"temporary", File::kRead | File::kDeleteOnClose);
    file = File(Folder(), u"kept", File::kRead);
    EXPECT_FALSE(FileIsThere("temporary"));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(FileIsThere("kept"));
}

TEST_F(FileTest, ExistsAndIsFolderTellFilesFromFolders)
{
    MakeFile("file");
    fs::create_directory(mFolder + "/folder");
    struct Case
    {
        String path;
        bool exists;
        bool isFolder;
    };
    const Case cases[] = {
        {PathOf("file"), true, false},
        {PathOf("folder"), false, true},
        {PathOf("folder/"), false, true},
        {PathOf("folder\\"), false, true},
        {PathOf("file/"), false, false},
        {PathOf("missing"), false, false},
        {u"/", false, true},
        {u"", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(File::Exists(c.path), c.exists) << Narrow(c.path);
        EXPECT_EQ(File::IsFolder(c.path), c.isFolder) << Narrow(c.path);
    }
}

TEST_F(FileTest, ANameBeginningWithTwoColonsIsAResourceNeverAFile)
{
    fs::create_directory(mFolder + "/::");
    MakeFile("::/Splash.png", "picture");
    const fs::path working = fs::current_path();
    fs::current_path(mFolder);
    const bool exists = File::Exists(u"::/Splash.png");
    const bool isFolder = File::IsFolder(u"::");
    const File file(u"::/Splash.png", u"", File::kRead);
    const ZVRESULT created = File::CreateFolder(u"::/More");
    fs::current_path(working);
    EXPECT_FALSE(exists);
    EXPECT_FALSE(isFolder);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(created, E_FAIL);
    EXPECT_FALSE(FileIsThere("::/More"));
}

TEST_F(FileTest, OnlyRegularFilesAreFilesAndOpened)
{
    // Reading a pipe that nobody writes would block for good.
    ASSERT_EQ(::mkfifo((mFolder + "/pipe.png").c_str(), 0600), 0);
    MakeFile("real.png", "x");
    fs::create_symlink(mFolder + "/real.png", mFolder + "/link.png");
    EXPECT_FALSE(File::Exists(PathOf("pipe.png")));
    EXPECT_FALSE(File::IsFolder(PathOf("pipe.png")));
    for (const std::uint32_t flags :
         {File::kRead, File::kRead | File::kReadWrite, File::kReadWrite | File::kCreate})
        EXPECT_FALSE(File(Folder(), u"pipe.png", flags).IsOpen()) << flags;
    EXPECT_FALSE(File(Folder(), u"", File::kRead).IsOpen());
    EXPECT_TRUE(File::Exists(PathOf("link.png")));
    EXPECT_TRUE(File(Folder(), u"link.png", File::kRead).IsOpen());

    ZV::Array<String> names;
    EXPECT_EQ(File::FindFiles(Folder(), u"*.png", names), 2);
    EXPECT_EQ(Narrow(*names.GetAt(0)), mFolder + "/link.png");
    EXPECT_EQ(Narrow(*names.GetAt(1)), mFolder + "/real.png");
}

TEST_F(FileTest, CreateFolderMakesEveryMissingFolder)
{
    EXPECT_EQ(File::CreateFolder(PathOf("a/b/c")), S_OK);
    EXPECT_TRUE(fs::is_directory(mFolder + "/a/b/c"));
    EXPECT_EQ(File::CreateFolder(PathOf("a/b")), S_FALSE);
    EXPECT_EQ(File::CreateFolder(PathOf("a/b/")), S_FALSE);

    MakeFile("file");
    EXPECT_EQ(File::CreateFolder(PathOf("file")), E_FAIL);
    EXPECT_EQ(File::CreateFolder(PathOf("file/below")), E_FAIL);
}

TEST_F(FileTest, FindFilesListsMatchingFilesSortedWithoutRegardToCase)
{
    for (const char* name : {"b.TXT", "A.txt", "c.dat", "noext", "a.txt.bak"})
        MakeFile(name);
    fs::create_directory(mFolder + "/d.txt");
    ZV::Array<String> names;
    names.Add(u"stale");

    const auto found = [&](const char16_t* pattern)
    {
        const ZVRESULT result = File::FindFiles(Folder(), pattern, names);
        std::vector<std::string> list;
        for (std::uint32_t i = 0; i < names.GetCount(); ++i)
            list.push_back(Narrow(*names.GetAt(i)).substr(mFolder.size() + 1));
        EXPECT_EQ(result, static_cast<ZVRESULT>(list.size())) << Narrow(pattern);
        return list;
    };
    EXPECT_EQ(found(u"*.txt"), (std::vector<std::string>{"A.txt", "b.TXT"}));
    EXPECT_EQ(found(u"*.*"), (std::vector<std::string>{"A.txt", "a.txt.bak", "b.TXT", "c.dat", "noext"}));
    EXPECT_EQ(found(u"?.DAT"), (std::vector<std::string>{"c.dat"}));
    EXPECT_EQ(found(u"noext.*"), (std::vector<std::string>{"noext"}));
    EXPECT_EQ(found(u"*.none"), (std::vector<std::string>{}));

    EXPECT_EQ(File::FindFiles(PathOf("c.dat"), u"*.*", names), E_NOTIMPL);
    EXPECT_EQ(names.GetCount(), 0u);
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileTest, ReplaceWritesTheWholeFileAndLeavesNothingBeside)
{
    MakeFile("Program.veltra", "the old contents, longer than the new");
    const std::string bytes("new\0bytes", 9);
    EXPECT_EQ(File::Replace(PathOf("Program.veltra"), bytes.data(), 9), S_OK);
    EXPECT_EQ(ReadFile(mFolder + "/Program.veltra"), bytes);
    EXPECT_EQ(File::Replace(PathOf("Fresh.veltra"), bytes.data(), 9), S_OK);
    EXPECT_EQ(ReadFile(mFolder + "/Fresh.veltra"), bytes);
    EXPECT_EQ(FolderNames(mFolder), (std::vector<std::string>{"Fresh.veltra", "Program.veltra"}));
}

TEST_F(FileTest, AReplaceThatFailsLeavesTheOldFileAndNoNewOne)
{
    MakeFile("Program.veltra", "old");
    fs::create_directory(mFolder + "/Folder");
    const std::string bytes(4096, 'x');
    EXPECT_EQ(File::Replace(PathOf("Missing/Program.veltra"), bytes.data(), 4096), E_FAIL);
    EXPECT_EQ(File::Replace(PathOf("Folder"), bytes.data(), 4096), E_FAIL);
    EXPECT_EQ(File::Replace(u"::/Program.veltra", bytes.data(), 4096), E_FAIL);

    // A full disk: no file may grow (the signal that would end the process is ignored meanwhile).
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit noGrowth = {0, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &noGrowth), 0);
    const ZVRESULT full = File::Replace(PathOf("Program.veltra"), bytes.data(), 4096);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full, E_FAIL);

    EXPECT_EQ(ReadFile(mFolder + "/Program.veltra"), "old");
    EXPECT_TRUE(fs::is_empty(mFolder + "/Folder"));
    EXPECT_EQ(FolderNames(mFolder), (std::vector<std::string>{"Folder", "Program.veltra"}));
}

TEST(FileNames, MakeValidFileNameReplacesTheFifteenCharacters)
{
    EXPECT_EQ(Narrow(File::MakeValidFileName(u"a/b:c (d)")), "a_b_c _d_");
    EXPECT_EQ(Narrow(File::MakeValidFileName(u"\\/:*?\"<>|&;,^()x.y z\u00E9")),
              "_______________x.y z\xC3\xA9");
}

TEST(FileNames, PathPartsSplitAtEitherSeparator)
{
    struct Case
    {
        const char16_t* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {u"a/b/c.txt", "a/b", "c.txt"},
        {u"a\\b\\c.txt", "a\\b", "c.txt"},
        {u"a\\b/c.txt", "a\\b", "c.txt"},
        {u"a/b\\c.txt", "a/b", "c.txt"},
        {u"c.txt", "c.txt", "c.txt"},
        {u"a/b/", "a/b", "a/b/"},
        {u"/c", "", "c"},
        {u"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Narrow(File::GetFolderPart(c.path)), c.folder) << Narrow(c.path);
        EXPECT_EQ(Narrow(File::GetFileNamePart(c.path)), c.name) << Narrow(c.path);
    }
}

// On this system a backslash is a character of a file name: "a\\b.veltra" chosen in a folder once made
// the remembered folder the path up to that backslash.
TEST(FileNames, FileSystemPathPartsSplitAtTheSlashOnly)
{
    struct Case
    {
        const char16_t* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {u"/home/me/a\\b.veltra", "/home/me", "a\\b.veltra"},
        {u"/home/me\\x/c.veltra", "/home/me\\x", "c.veltra"},
        {u"a\\b", "a\\b", "a\\b"},
        {u"/c", "", "c"},
        {u"a/b/", "a/b", "a/b/"},
        {u"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Narrow(File::GetFileSystemFolderPart(c.path)), c.folder) << Narrow(c.path);
        EXPECT_EQ(Narrow(File::GetFileSystemFileNamePart(c.path)), c.name) << Narrow(c.path);
    }
}

} // namespace
