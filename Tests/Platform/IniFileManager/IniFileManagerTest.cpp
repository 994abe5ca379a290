#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Flushes that wait for the disk, counted: the settings library writes through GLib, whose calls to
// fsync land here before going on to the system's.
std::atomic<int> gDiskFlushes{0};

extern "C" int fsync(int descriptor)
{
    ++gDiskFlushes;
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}

namespace
{

namespace fs = std::filesystem;

using ZVTest::MakeTemporaryFolder;
using ZVTest::ReadFile;

// A temporary folder with one settings file opened in it.
class IniFileManager : public testing::Test
{
protected:
    ~IniFileManager() override
    {
        if (mHandle)
            CloseIniFile(mHandle, 0);
        fs::remove_all(mFolder);
    }

    std::int32_t Open()
    {
        std::int32_t handle = -1;
        EXPECT_EQ(OpenIniFile(mPath.c_str(), "1_0_0", "Veltra Editor", &handle), IniResultOk);
        return handle;
    }

    void Reopen()
    {
        ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
        mHandle = Open();
    }

    std::string Text(const char* key, const char* fallback = "")
    {
        std::vector<char> buffer(16);
        std::int32_t needed = 0;
        auto result = GetIniValueStr(mHandle, key, fallback, buffer.data(),
                                     static_cast<std::int32_t>(buffer.size()), &needed);
        if (result == IniResultTooSmall)
        {
            buffer.resize(static_cast<std::size_t>(needed));
            result = GetIniValueStr(mHandle, key, fallback, buffer.data(), needed, &needed);
        }
        return result == IniResultOk ? std::string(buffer.data()) : "<failed " + std::to_string(result) + ">";
    }

    std::string Item(const char* key, std::int32_t index)
    {
        std::vector<char> buffer(4096);
        std::int32_t needed = 0;
        const auto result = GetArrayItemAt(mHandle, key, index, buffer.data(), 4096, &needed);
        return result == IniResultOk ? std::string(buffer.data()) : "<failed " + std::to_string(result) + ">";
    }

    std::int32_t ArrayCount(const char* key)
    {
        std::int32_t count = -100;
        const auto result = GetArrayCount(mHandle, key, &count);
        return result == IniResultOk ? count : result;
    }

    std::string mFolder = MakeTemporaryFolder("zv-ini");
    std::string mPath = mFolder + "/UserSettings.ini";
    std::int32_t mHandle = Open();
};

TEST_F(IniFileManager, OpeningMakesTheFileWithVersionAndApplication)
{
    const auto text = ReadFile(mPath);
    EXPECT_NE(text.find("Version=1_0_0"), std::string::npos) << text;
    EXPECT_NE(text.find("Application=Veltra Editor"), std::string::npos) << text;
    EXPECT_GT(mHandle, 0);
}

TEST_F(IniFileManager, ASetKeepsTheFileItsModeAndTheLinkToIt)
{
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 1), IniResultOk);
    ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
    fs::permissions(mPath, fs::perms(0600));
    fs::create_directory(mFolder + "/real");
    fs::rename(mPath, mFolder + "/real/UserSettings.ini");
    fs::create_symlink("real/UserSettings.ini", mPath);
    mHandle = Open();
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 2), IniResultOk);
    EXPECT_TRUE(fs::is_symlink(mPath));
    EXPECT_NE(ReadFile(mPath).find("CurrentSkinIndex=2"), std::string::npos);
    EXPECT_EQ(fs::status(mPath).permissions() & fs::perms::mask, fs::perms(0600));
}

// A start in the folder removes what saves killed half-way left there, and nothing a person made.
TEST_F(IniFileManager, OpeningRemovesWhatKilledSavesLeftAndNothingElse)
{
    ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
    mHandle = 0;
    const std::vector<std::string> leftovers = {".zv-save-0123456789abcdef", ".zv-save-9f8e7d6c5b4a3210"};
    const std::vector<std::string> others = {
        "UserSettings.ini.backup", "UserSettings.ini.old001", "UserSettings.ini.2024q1",
        "UserSettings.ini.v2copy", "UserSettings.ini.h7Qz2K", "Profile.ini.OLDbak",
        "Profile.ini.Copy1b",      "Other.ini.new-3",         "UserSettings.ini.new-1234567"};
    for (const auto& name : leftovers)
        std::ofstream(mFolder + "/" + name) << "[File]\nVersion=1_0_0\n";
    for (const auto& name : others)
        std::ofstream(mFolder + "/" + name) << "[File]\n";
    mHandle = Open();
    for (const auto& name : leftovers)
        EXPECT_FALSE(fs::exists(mFolder + "/" + name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(fs::exists(mFolder + "/" + name)) << name;
}

// A link to a settings file that is not there yet stays a link: every write goes to its target.
TEST_F(IniFileManager, ALinkToAFileNotThereYetStaysALink)
{
    ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
    mHandle = 0;
    fs::remove(mPath);
    fs::create_directory(mFolder + "/real");
    fs::create_symlink("real/UserSettings.ini", mPath);
    mHandle = Open();
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 1), IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 2), IniResultOk);
    Reopen();
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 3), IniResultOk);
    EXPECT_TRUE(fs::is_symlink(mPath));
    EXPECT_NE(ReadFile(mFolder + "/real/UserSettings.ini").find("CurrentSkinIndex=3"), std::string::npos);
}

// What opening writes into a new file it makes again at the next start, so neither the new file nor
// its first change waits for the disk; a change to anything more does.
TEST_F(IniFileManager, OnlyAFileThatHoldsMoreThanItsNewRecordWaitsForTheDisk)
{
    const int atStart = gDiskFlushes;
    std::int32_t other = 0;
    ASSERT_EQ(OpenIniFile((mFolder + "/AppSettings.ini").c_str(), "1_0_0", "Veltra Editor", &other),
              IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 0), IniResultOk);
    EXPECT_EQ(gDiskFlushes, atStart);
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 1), IniResultOk);
    EXPECT_GT(gDiskFlushes, atStart);
    Reopen();
    const int reopened = gDiskFlushes;
    ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", 2), IniResultOk);
    EXPECT_GT(gDiskFlushes, reopened);
    EXPECT_EQ(CloseIniFile(other, 0), IniResultOk);
}

TEST_F(IniFileManager, IntegersRoundTripThroughTheFile)
{
    for (const std::int32_t value : {0, -1, 7, INT32_MIN, INT32_MAX})
    {
        ASSERT_EQ(SetIniValueInt(mHandle, "CurrentSkinIndex", value), IniResultOk);
        Reopen();
        std::int32_t read = 12345;
        EXPECT_EQ(GetIniValueInt(mHandle, "CurrentSkinIndex", -9, &read), IniResultOk);
        EXPECT_EQ(read, value);
    }
}

TEST_F(IniFileManager, MissingValuesReadAsTheFallback)
{
    std::int32_t value = 0;
    EXPECT_EQ(GetIniValueInt(mHandle, "Nothing", 33, &value), IniResultOk);
    EXPECT_EQ(value, 33);
    EXPECT_EQ(Text("Nothing", "fallback"), "fallback");
}

TEST_F(IniFileManager, ATextIsNotAnInteger)
{
    ASSERT_EQ(SetIniValueStr(mHandle, "Word", "12abc"), IniResultOk);
    std::int32_t value = 5;
    EXPECT_EQ(GetIniValueInt(mHandle, "Word", 0, &value), IniResultWrongType);
    EXPECT_EQ(value, 5);
}

TEST_F(IniFileManager, TextsRoundTripWhateverTheirContent)
{
    const std::vector<std::string> texts{"",
                                         "/home/user/Programs",
                                         "  leading and trailing  ",
                                         "line\nbreak\ttab\\backslash;semicolon=equals#hash[brackets]",
                                         "M\xC3\xBCller \xE2\x82\xAC \xF0\x9D\x84\x9E",
                                         std::string(5000, 'x')};
    for (const auto& text : texts)
    {
        ASSERT_EQ(SetIniValueStr(mHandle, "PresetLastFolderPath", text.c_str()), IniResultOk);
        Reopen();
        EXPECT_EQ(Text("PresetLastFolderPath"), text);
    }
}

// The file cannot keep a form feed in front of a value: such a text is refused rather than lost.
TEST_F(IniFileManager, ATextBeginningWithAFormFeedIsRefusedNotLost)
{
    ASSERT_EQ(SetIniValueStr(mHandle, "Key", "old"), IniResultOk);
    EXPECT_EQ(SetIniValueStr(mHandle, "Key", "\fpage"), IniResultInvalid);
    ASSERT_EQ(SetArrayCount(mHandle, "Recent", 1), IniResultOk);
    EXPECT_EQ(SetArrayItemAt(mHandle, "Recent", 0, "\fpage"), IniResultInvalid);
    ASSERT_EQ(SetArrayItemAt(mHandle, "Recent", 1, "page\fbreak"), IniResultOk);
    Reopen();
    EXPECT_EQ(Text("Key"), "old");
    EXPECT_EQ(Item("Recent", 0), "");
    EXPECT_EQ(Item("Recent", 1), "page\fbreak");
}

TEST_F(IniFileManager, AShortBufferAnswersTooSmallWithTheNeededSize)
{
    ASSERT_EQ(SetIniValueStr(mHandle, "Key", "12345"), IniResultOk);
    char buffer[6] = "?????";
    std::int32_t needed = 0;
    EXPECT_EQ(GetIniValueStr(mHandle, "Key", "", buffer, 5, &needed), IniResultTooSmall);
    EXPECT_EQ(needed, 6);
    EXPECT_EQ(GetIniValueStr(mHandle, "Key", "", buffer, 6, &needed), IniResultOk);
    EXPECT_STREQ(buffer, "12345");
}

TEST_F(IniFileManager, MalformedKeysAreRefused)
{
    for (const char* key : {"", "a=b", "[a]", "a//b", "a/", "/a", " a", "a ", "#a", "a\nb", "\xFF", "a\tb",
                            "Sec\ttion/Key", "Sec\x01tion/Key", "a\x7F", "a\rb/c", "\x1B[0m"})
    {
        EXPECT_EQ(SetIniValueInt(mHandle, key, 1), IniResultInvalid) << key;
        EXPECT_EQ(SetIniValueStr(mHandle, key, "x"), IniResultInvalid) << key;
        EXPECT_EQ(SetArrayItemAt(mHandle, key, 0, "x"), IniResultInvalid) << key;
    }
    EXPECT_EQ(SetIniValueStr(mHandle, "Key", "\xFF"), IniResultInvalid);
    EXPECT_EQ(SetIniValueStr(mHandle, "Key", nullptr), IniResultInvalid);

    // Nothing refused reached the file, which still opens.
    ASSERT_EQ(SetIniValueStr(mHandle, "Key", "tab\tand\nnewline"), IniResultOk);
    Reopen();
    ASSERT_GT(mHandle, 0);
    EXPECT_EQ(Text("Key"), "tab\tand\nnewline");
}

TEST_F(IniFileManager, UnknownHandlesAreRefused)
{
    std::int32_t value = 0;
    EXPECT_EQ(SetIniValueInt(0, "Key", 1), IniResultInvalid);
    EXPECT_EQ(GetIniValueInt(mHandle + 1, "Key", 0, &value), IniResultInvalid);
    EXPECT_EQ(DoesNodeExist(-5, ""), IniResultInvalid);
    EXPECT_EQ(CloseIniFile(mHandle + 1, 0), IniResultInvalid);
}

TEST_F(IniFileManager, NodesHoldKeysAndAreFoundByPath)
{
    ASSERT_EQ(SetIniValueInt(mHandle, "Window/Main/Left", 10), IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "Window\\Main\\Top", 20), IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "Top", 1), IniResultOk);
    for (const char* key : {"", "Window", "Window/Main", "Window/Main/Left", "Window\\Main\\Top", "Top"})
        EXPECT_EQ(DoesNodeExist(mHandle, key), 1) << key;
    for (const char* key : {"Win", "Window/Main/Right", "Main", "Left", "a=b"})
        EXPECT_EQ(DoesNodeExist(mHandle, key), 0) << key;

    std::int32_t count = 0;
    ASSERT_EQ(GetKeyCount(mHandle, "Window/Main", &count), IniResultOk);
    ASSERT_EQ(count, 2);
    char name[8] = {};
    std::int32_t needed = 0;
    EXPECT_EQ(GetKeyNameAt(mHandle, "Window/Main", 1, name, sizeof name, &needed), IniResultOk);
    EXPECT_STREQ(name, "Top");
    EXPECT_EQ(GetKeyNameAt(mHandle, "Window/Main", 2, name, sizeof name, &needed), IniResultNotFound);
    EXPECT_EQ(GetKeyCount(mHandle, "Window", &count), IniResultNotFound);
    ASSERT_EQ(GetKeyCount(mHandle, "", &count), IniResultOk);
    EXPECT_EQ(count, 1);
}

TEST_F(IniFileManager, ArraysGrowShrinkAndKeepTheirItems)
{
    EXPECT_EQ(ArrayCount("Recent"), IniResultNotFound);
    ASSERT_EQ(SetArrayCount(mHandle, "Recent", 2), IniResultOk);
    EXPECT_EQ(Item("Recent", 1), "");
    ASSERT_EQ(SetArrayItemAt(mHandle, "Recent", 0, "a;b"), IniResultOk);
    ASSERT_EQ(SetArrayItemAt(mHandle, "Recent", 1, "c\\d"), IniResultOk);
    ASSERT_EQ(SetArrayItemAt(mHandle, "Recent", 2, " e "), IniResultOk);
    EXPECT_EQ(SetArrayItemAt(mHandle, "Recent", 4, "gap"), IniResultNotFound);
    Reopen();
    EXPECT_EQ(ArrayCount("Recent"), 3);
    EXPECT_EQ(Item("Recent", 0), "a;b");
    EXPECT_EQ(Item("Recent", 1), "c\\d");
    EXPECT_EQ(Item("Recent", 2), " e ");
    EXPECT_EQ(Item("Recent", 3), "<failed -1>");

    ASSERT_EQ(RemoveArrayItemAt(mHandle, "Recent", 0), IniResultOk);
    EXPECT_EQ(Item("Recent", 0), "c\\d");
    EXPECT_EQ(RemoveArrayItemAt(mHandle, "Recent", 2), IniResultNotFound);
    ASSERT_EQ(SetArrayCount(mHandle, "Recent", 0), IniResultOk);
    Reopen();
    EXPECT_EQ(ArrayCount("Recent"), 0);
    EXPECT_EQ(SetArrayCount(mHandle, "Recent", -1), IniResultInvalid);
}

TEST_F(IniFileManager, ASecondOpenOfTheSamePathSharesTheFile)
{
    const auto second = Open();
    ASSERT_NE(second, mHandle);
    ASSERT_EQ(SetIniValueInt(second, "Shared", 4), IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "Other", 5), IniResultOk);
    EXPECT_EQ(CloseIniFile(second, 1), IniResultOk);
    Reopen();
    std::int32_t value = 0;
    EXPECT_EQ(GetIniValueInt(mHandle, "Shared", 0, &value), IniResultOk);
    EXPECT_EQ(value, 4);
}

TEST_F(IniFileManager, AChangeThatCannotBeWrittenFailsAndIsUndone)
{
    ASSERT_EQ(SetIniValueStr(mHandle, "Key", "old"), IniResultOk);
    fs::remove_all(mFolder);
    EXPECT_EQ(SetIniValueStr(mHandle, "Key", "new"), IniResultFileFailure);
    EXPECT_EQ(Text("Key"), "old");
    EXPECT_EQ(WriteIniFile(mHandle), IniResultFileFailure);
}

TEST_F(IniFileManager, AFileThatCannotBeOpenedGivesNoHandle)
{
    // Only a regular file is read: a pipe would block the open for good.
    ASSERT_EQ(mkfifo((mFolder + "/Pipe.ini").c_str(), 0600), 0);
    for (const auto& path : {mFolder + "/Pipe.ini", mFolder + "/missing/Settings.ini", mFolder})
    {
        std::int32_t handle = 99;
        EXPECT_EQ(OpenIniFile(path.c_str(), "1_0_0", "Veltra Editor", &handle), IniResultFileFailure) << path;
        EXPECT_EQ(handle, 0);
    }
    std::int32_t handle = 99;
    EXPECT_EQ(OpenIniFile(nullptr, "1_0_0", "Veltra Editor", &handle), IniResultInvalid);
    EXPECT_EQ(handle, 0);
}

TEST_F(IniFileManager, AnUnparsableFileIsKeptAsideAndAFreshOneStarted)
{
    const std::string broken = mFolder + "/Broken.ini";
    for (const char* unreadable : {"", "-2"})
    {
        std::ofstream(broken) << "no group line " << unreadable << "\n";
        std::int32_t handle = 0;
        ASSERT_EQ(OpenIniFile(broken.c_str(), "1_0_0", "Veltra Editor", &handle), IniResultOk);
        EXPECT_GT(handle, 0);
        EXPECT_EQ(SetIniValueInt(handle, "Fresh", 1), IniResultOk);
        EXPECT_EQ(CloseIniFile(handle, 0), IniResultOk);
        EXPECT_EQ(ReadFile(broken + ".unreadable" + unreadable),
                  std::string("no group line ") + unreadable + "\n");
        EXPECT_NE(ReadFile(broken).find("Fresh=1"), std::string::npos);
    }
}

TEST_F(IniFileManager, OpeningOnlyReadsAndAFileThatCannotBeWrittenIsStillRead)
{
    ASSERT_EQ(SetIniValueInt(mHandle, "Kept", 7), IniResultOk);
    Reopen();
    const auto written = fs::last_write_time(mPath);
    const auto before = ReadFile(mPath);
    struct stat first = {};
    ASSERT_EQ(stat(mPath.c_str(), &first), 0);
    Reopen();
    struct stat second = {};
    ASSERT_EQ(stat(mPath.c_str(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino) << "the open rewrote the file";
    EXPECT_EQ(fs::last_write_time(mPath), written);

    // No file may grow now, as in a read-only folder (which does not stop this test's root user).
    ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
    mHandle = 0;
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit noGrowth = {0, limit.rlim_max};
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &noGrowth), 0);
    std::int32_t handle = 0;
    const auto opened = OpenIniFile(mPath.c_str(), "2_0_0", "Veltra Editor", &handle);
    std::int32_t value = 0;
    const auto read = GetIniValueInt(handle, "Kept", 0, &value);
    const auto changed = SetIniValueInt(handle, "Kept", 8);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(opened, IniResultOk);
    mHandle = handle;
    EXPECT_EQ(read, IniResultOk);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(changed, IniResultFileFailure);
    EXPECT_EQ(ReadFile(mPath), before);
}

TEST_F(IniFileManager, SettingAValueToWhatTheFileHoldsLeavesTheFileAlone)
{
    ASSERT_EQ(SetIniValueInt(mHandle, "Kept", 7), IniResultOk);
    const auto inode = [this]
    {
        struct stat info = {};
        EXPECT_EQ(stat(mPath.c_str(), &info), 0);
        return info.st_ino;
    };
    // A rewrite replaces the file, so a new file would have another number while the old one lived.
    const auto first = inode();
    EXPECT_EQ(SetIniValueInt(mHandle, "Kept", 7), IniResultOk);
    EXPECT_EQ(inode(), first) << "setting the value rewrote the file";
    EXPECT_EQ(WriteIniFile(mHandle), IniResultOk);
    EXPECT_EQ(inode(), first) << "writing rewrote the file";

    // A file changed behind the program's back gets the program's values again.
    const std::string written = ReadFile(mPath);
    std::ofstream(mPath) << "[File]\n";
    EXPECT_EQ(SetIniValueInt(mHandle, "Kept", 7), IniResultOk);
    EXPECT_EQ(ReadFile(mPath), written);
}

TEST_F(IniFileManager, OneFileReachedThroughALinkIsOneOpenFile)
{
    const std::string link = mFolder + "/Link.ini";
    fs::create_symlink(mPath, link);
    std::int32_t linked = 0;
    ASSERT_EQ(OpenIniFile(link.c_str(), "1_0_0", "Veltra Editor", &linked), IniResultOk);
    ASSERT_EQ(SetIniValueInt(linked, "ThroughLink", 1), IniResultOk);
    ASSERT_EQ(SetIniValueInt(mHandle, "Direct", 2), IniResultOk);
    EXPECT_EQ(CloseIniFile(linked, 1), IniResultOk);
    EXPECT_TRUE(fs::is_symlink(link));
    Reopen();
    std::int32_t value = 0;
    EXPECT_EQ(GetIniValueInt(mHandle, "ThroughLink", 0, &value), IniResultOk);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(GetIniValueInt(mHandle, "Direct", 0, &value), IniResultOk);
    EXPECT_EQ(value, 2);
}

// A child process writes the file again and again until it is killed; what
// it leaves must be one whole version of the file.
TEST_F(IniFileManager, TheFileSurvivesAProcessKilledWhileWriting)
{
    int pipeEnds[2] = {};
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(pipeEnds[0]);
        for (std::int32_t round = 1; round < 100000; ++round)
        {
            const std::string big(64 * 1024, static_cast<char>('a' + round % 26));
            if (SetIniValueStr(mHandle, "Big", big.c_str()) != IniResultOk ||
                SetIniValueInt(mHandle, "Round", round) != IniResultOk)
                _exit(1);
            if (write(pipeEnds[1], &round, sizeof round) != sizeof round)
                _exit(2);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::int32_t rounds = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (rounds < 20 && std::chrono::steady_clock::now() < deadline)
    {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 1000) == 1 && read(pipeEnds[0], &rounds, sizeof rounds) != sizeof rounds)
            break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    ASSERT_GE(rounds, 20) << "the writer made too little progress";

    Reopen();
    std::int32_t round = 0;
    ASSERT_EQ(GetIniValueInt(mHandle, "Round", 0, &round), IniResultOk);
    EXPECT_GE(round, rounds);
    const auto big = Text("Big");
    ASSERT_EQ(big.size(), 64u * 1024);
    EXPECT_EQ(big.find_first_not_of(big.front()), std::string::npos);
    // "Big" of a round is written before its "Round".
    EXPECT_TRUE(big.front() == 'a' + round % 26 || big.front() == 'a' + (round + 1) % 26) << round;
}

} // namespace

TEST_F(IniFileManager, AnEncodingSettingInAFileWhoseSettingsComeFirstKeepsTheFileReadable)
{
    // A file written by hand (or by an older version) with its settings in front of the record.
    const std::string path = mFolder + "/SettingsFirst.ini";
    std::ofstream(path) << "# mine\n[Settings]\nKept=7\n[File]\nVersion=1_0_0\nApplication=Veltra Editor\n";
    for (const char* encoding : {"", "Latin-1"})
    {
        std::int32_t handle = 0;
        ASSERT_EQ(OpenIniFile(path.c_str(), "1_0_0", "Veltra Editor", &handle), IniResultOk);
        EXPECT_EQ(SetIniValueStr(handle, "Encoding", encoding), IniResultOk);
        ASSERT_EQ(CloseIniFile(handle, 0), IniResultOk);

        std::swap(handle, mHandle);
        ASSERT_EQ(OpenIniFile(path.c_str(), "1_0_0", "Veltra Editor", &mHandle), IniResultOk);
        EXPECT_EQ(Text("Encoding", "<missing>"), encoding);
        EXPECT_EQ(Text("Kept"), "7");
        ASSERT_EQ(CloseIniFile(mHandle, 0), IniResultOk);
        mHandle = handle;
        EXPECT_FALSE(fs::exists(path + ".unreadable"));
    }
    EXPECT_NE(ReadFile(path).find("# mine"), std::string::npos);
}
