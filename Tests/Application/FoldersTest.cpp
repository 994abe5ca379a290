#include "ZVFramework/Application/Folders.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Platform/KnownFolders.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include "Platform/ScopedVariable.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using ZV::GetFolder;
using ZV::String;
using ZV::Platform::ResourceEntry;
using ZV::Platform::ResourceModule;

using ZVTest::MakeTemporaryFolder;
using ZVTest::Narrow;

// XDG folders inside a temporary folder.
class Folders : public testing::Test
{
protected:
    ~Folders() override { fs::remove_all(mRoot); }

    std::string mRoot = MakeTemporaryFolder("zv-folders");
    ScopedVariable mData{"XDG_DATA_HOME", (mRoot + "/data").c_str()};
    ScopedVariable mConfig{"XDG_CONFIG_HOME", (mRoot + "/config").c_str()};
};

TEST_F(Folders, ProgramAndResourceFolders)
{
    const auto& program = ResourceModule::Executable();
    EXPECT_EQ(Narrow(GetFolder(program, 0)), ZV::Platform::GetExecutableFolder());
    EXPECT_TRUE(GetFolder(program, 1) == String(u"::"));
    EXPECT_FALSE(fs::exists(Narrow(GetFolder(program, 1) + String(u"/Splash.png"))));
}

TEST_F(Folders, ApplicationDataFoldersEndInCompanyAndProductAndAreMade)
{
    const auto& program = ResourceModule::Executable();
    EXPECT_EQ(Narrow(GetFolder(program, 2)), mRoot + "/data/Havrel/Veltra Editor");
    EXPECT_EQ(Narrow(GetFolder(program, 3)), mRoot + "/config/Havrel/Veltra Editor");
    EXPECT_TRUE(fs::is_directory(mRoot + "/data/Havrel/Veltra Editor"));
    EXPECT_TRUE(fs::is_directory(mRoot + "/config/Havrel/Veltra Editor"));
}

const char CompanyRecord[] = "\\VarFileInfo\\Translation = 0000 04b0\n"
                             "\\StringFileInfo\\000004b0\\CompanyName = A:B/C (D)\n"
                             "\\StringFileInfo\\000004b0\\ProductName = P\n";
const std::array<ResourceEntry, 1> CompanyEntries{
    {{"#16", "#1", reinterpret_cast<const unsigned char*>(CompanyRecord), sizeof CompanyRecord - 1}}};

TEST_F(Folders, NamesAreMadeValidFileNames)
{
    const ResourceModule module("/opt/probe/Company.bin", CompanyEntries);
    EXPECT_EQ(Narrow(GetFolder(module, 3)), mRoot + "/config/A_B_C _D_/P");
}

TEST_F(Folders, AProgramInTheRootFolderHasAnEmptyFolderText)
{
    const ResourceModule module("/Program", CompanyEntries);
    EXPECT_TRUE(GetFolder(module, 0).IsEmpty());
}

TEST_F(Folders, DocumentsFolderExists)
{
    EXPECT_TRUE(fs::is_directory(Narrow(GetFolder(ResourceModule::Executable(), 4))));
}

TEST_F(Folders, UnknownIdentifiersAreOutOfRange)
{
    for (const std::int32_t id : {-1, 5, 6})
    {
        try
        {
            GetFolder(ResourceModule::Executable(), id);
            FAIL() << id;
        }
        catch (const ZV::Exception<std::out_of_range>& error)
        {
            EXPECT_STREQ(
                error.what(),
                "Out of Range : Unknown Path ID. : ZV::MFCFrameworkApp<class LApplication>::GetFolder : "
                "Application\\ApplicationBaseWin : Line 570");
        }
    }
}

TEST_F(Folders, AMissingBaseFolderGivesAnEmptyTextAndMakesNothing)
{
    std::ofstream(mRoot + "/file") << "x";
    const ScopedVariable data("XDG_DATA_HOME", (mRoot + "/file/below").c_str());
    EXPECT_TRUE(GetFolder(ResourceModule::Executable(), 2).IsEmpty());
}

} // namespace
