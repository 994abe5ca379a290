#include "ZVFramework/Platform/KnownFolders.h"

#include "Platform/ScopedVariable.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

using ZVTest::MakeTemporaryFolder;

// A fresh temporary folder that serves as the home folder.
class KnownFolders : public testing::Test
{
protected:
    ~KnownFolders() override { fs::remove_all(mRoot); }

    std::string mRoot = MakeTemporaryFolder("zv-folders");
    ScopedVariable mHome{"HOME", mRoot.c_str()};
};

TEST(ExecutableFolder, HoldsTheRunningProgram)
{
    const auto folder = ZV::Platform::GetExecutableFolder();
    EXPECT_EQ(folder + "/test_Platform", ZV::Platform::GetExecutablePath());
    EXPECT_TRUE(fs::is_regular_file(ZV::Platform::GetExecutablePath()));
}

TEST_F(KnownFolders, XdgVariablesNameTheFoldersAndAreMadeWhenMissing)
{
    const ScopedVariable data("XDG_DATA_HOME", (mRoot + "/data/deep").c_str());
    const ScopedVariable config("XDG_CONFIG_HOME", (mRoot + "/config/").c_str());
    EXPECT_EQ(ZV::Platform::GetSharedDataFolder(), mRoot + "/data/deep");
    EXPECT_EQ(ZV::Platform::GetUserConfigFolder(), mRoot + "/config");
    EXPECT_TRUE(fs::is_directory(mRoot + "/data/deep"));
}

TEST_F(KnownFolders, WithoutXdgVariablesTheFoldersLieBelowHome)
{
    const ScopedVariable data("XDG_DATA_HOME", nullptr);
    const ScopedVariable config("XDG_CONFIG_HOME", "relative/is/ignored");
    EXPECT_EQ(ZV::Platform::GetSharedDataFolder(), mRoot + "/.local/share");
    EXPECT_EQ(ZV::Platform::GetUserConfigFolder(), mRoot + "/.config");
    EXPECT_TRUE(fs::is_directory(mRoot + "/.config"));
}

TEST_F(KnownFolders, AFolderThatCannotBeMadeIsEmpty)
{
    std::ofstream(mRoot + "/file") << "x";
    const ScopedVariable data("XDG_DATA_HOME", (mRoot + "/file/below").c_str());
    EXPECT_EQ(ZV::Platform::GetSharedDataFolder(), "");
}

TEST(DocumentsFolder, Exists)
{
    const auto folder = ZV::Platform::GetDocumentsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
