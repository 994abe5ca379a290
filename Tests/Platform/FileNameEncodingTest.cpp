#include "ZVFramework/Platform/FileNameEncoding.h"
#include "ZVFramework/Platform/FileSystem.h"

#include "Platform/ScopedVariable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ZV::Platform;
using namespace std::string_literals;

struct Case
{
    const char* name;
    std::string from;
    std::optional<std::string> to;
};

// GLib reads G_FILENAME_ENCODING once per thread: each setting is tried on a thread of its own.
template <class Work>
void OnFreshThread(const char* encoding, Work work)
{
    const ScopedVariable variable("G_FILENAME_ENCODING", encoding);
    std::thread(work).join();
}

void Expect(std::optional<std::string> (*convert)(std::string_view), const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(convert(c.from), c.to) << c.name;
}

// A name cut at its first bad byte once opened another file: "caf\xE9" became "caf".
TEST(FileNameEncoding, InUtf8ANameWithoutExactTextIsRefused)
{
    OnFreshThread(nullptr,
                  []
                  {
                      Expect(&FileSystemPathToUtf8,
                             {{"plain", "/home/me/set.veltra", "/home/me/set.veltra"},
                              {"utf-8", "/d\xC3\xA9mo/caf\xC3\xA9", "/d\xC3\xA9mo/caf\xC3\xA9"},
                              {"latin-1", "/home/caf\xE9.veltra", std::nullopt},
                              {"latin-1 folder", "/d\xE9mo/x.veltra", std::nullopt},
                              {"nul", "/a\0b"s, std::nullopt}});
                      Expect(&Utf8ToFileSystemPath, {{"utf-8", "/caf\xC3\xA9", "/caf\xC3\xA9"},
                                                     {"not utf-8", "/caf\xE9", std::nullopt},
                                                     {"nul", "/a\0b"s, std::nullopt}});
                  });
}

TEST(FileNameEncoding, AnotherFileNameEncodingIsHonouredBothWays)
{
    OnFreshThread(
        "ISO-8859-1",
        []
        {
            Expect(&FileSystemPathToUtf8, {{"latin-1", "/d\xE9mo/caf\xE9", "/d\xC3\xA9mo/caf\xC3\xA9"}});
            Expect(&Utf8ToFileSystemPath, {{"latin-1", "/caf\xC3\xA9", "/caf\xE9"},
                                           {"beyond latin-1", "/\xE6\x97\xA5", std::nullopt}});
        });
}

// The files themselves: a name without exact text is neither listed nor reachable under a cut name.
TEST(FileNameEncoding, TheFileSystemNeverReachesAnotherFileForABadName)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv-names-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "caf\xE9.veltra") << "latin";
    std::ofstream(folder / "caf.veltra") << "other";
    OnFreshThread(nullptr,
                  [&]
                  {
                      std::vector<std::string> names;
                      EXPECT_TRUE(ListFileNames(folder.string(), names));
                      EXPECT_EQ(names, std::vector<std::string>{"caf.veltra"});
                      EXPECT_EQ(OpenFile(folder.string() + "/caf\xE9.veltra", false, false, false), -1);
                      EXPECT_EQ(GetPathKind(folder.string() + "/caf\xE9.veltra"), PathKind::Missing);
                  });
    OnFreshThread("ISO-8859-1",
                  [&]
                  {
                      const int descriptor =
                          OpenFile(folder.string() + "/caf\xC3\xA9.veltra", false, false, false);
                      ASSERT_GE(descriptor, 0);
                      char bytes[8] = {};
                      EXPECT_EQ(ReadFile(descriptor, bytes, sizeof bytes), 5);
                      EXPECT_EQ(std::string(bytes), "latin");
                      CloseFile(descriptor);
                  });
    std::filesystem::remove_all(folder);
}

} // namespace
