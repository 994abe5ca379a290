#include "ZVFramework/Application/Version.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include "Platform/ScopedVariable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using ZV::String;
using ZV::Version;
using ZV::Platform::ResourceEntry;
using ZV::Platform::ResourceModule;

// A module at the given path whose resources are an optional version record.
class RecordModule
{
public:
    RecordModule(std::string path, std::string record)
        : mRecord(std::move(record)), mEntries{{{"#16", "#1",
                                                 reinterpret_cast<const unsigned char*>(mRecord.data()),
                                                 mRecord.size()}}},
          mModule(std::move(path), mRecord.empty() ? std::span<const ResourceEntry>() : mEntries)
    {
    }

    const ResourceModule& Get() const { return mModule; }

private:
    std::string mRecord;
    std::array<ResourceEntry, 1> mEntries;
    ResourceModule mModule;
};

TEST(EditorVersion, NamesTheCompanyProductAndVersion)
{
    const Version version(ResourceModule::Executable());
    EXPECT_TRUE(version.GetCompanyName() == String(u"Havrel"));
    EXPECT_TRUE(version.GetProductName() == String(u"Veltra Editor"));
    EXPECT_TRUE(version.GetProductVersion() == String(u"1.0.0.0"));
    EXPECT_TRUE(version.GetValue(String(u"NoSuchKey")).IsEmpty());
}

struct Unreadable
{
    const char* path;
    const char* record;
    int errorNumber;
    int line;
};

class UnreadableRecords : public testing::TestWithParam<Unreadable>
{
};

TEST_P(UnreadableRecords, RaiseTheirErrorNumber)
{
    const auto& unreadable = GetParam();
    const RecordModule module(unreadable.path, unreadable.record);
    const auto expected = "Runtime Error : The application encountered problems during startup and will now "
                          "close.  (Error code = " +
                          std::to_string(unreadable.errorNumber) +
                          ") : ZV::Version::Version : application\\Version : Line " +
                          std::to_string(unreadable.line);
    try
    {
        Version version(module.Get());
        FAIL() << "no exception";
    }
    catch (const ZV::Exception<std::runtime_error>& error)
    {
        EXPECT_EQ(error.what(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableRecords,
                         testing::Values(Unreadable{"", "\\VarFileInfo\\Translation = 0409 04b0", 903, 148},
                                         Unreadable{"/opt/probe/NoRecord.bin", "", 902, 143},
                                         Unreadable{"/opt/probe/Broken.bin", "no equals sign", 901, 133},
                                         Unreadable{"/opt/probe/NoTranslation.bin",
                                                    "\\StringFileInfo\\040904b0\\CompanyName = x", 900,
                                                    128}));

struct Choice
{
    std::vector<std::uint16_t> pairs;
    ZV::Platform::LanguageId user;
    ZV::Platform::LanguageId system;
    std::size_t chosen;
};

class TranslationChoices : public testing::TestWithParam<Choice>
{
};

TEST_P(TranslationChoices, PreferUserThenSystemThenEnglishThenTheFirst)
{
    const auto& choice = GetParam();
    EXPECT_EQ(Version::ChooseTranslation(choice.pairs, choice.user, choice.system), choice.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TranslationChoices,
    testing::Values(Choice{{0x0409, 0x04b0, 0x0407, 0x04b0}, 0x0807, 0x0409, 1}, // user, by primary language
                    Choice{{0x0409, 0x04b0, 0x040C, 0x04b0}, 0x0407, 0x040C, 1}, // system
                    Choice{{0x040C, 0x04b0, 0x0809, 0x04b0}, 0x0407, 0x0410, 1}, // English
                    Choice{{0x040C, 0x04b0, 0x0410, 0x04b0}, 0x0407, 0x0411, 0}, // the first
                    Choice{{0x0000, 0x04b0}, 0x0407, 0x0409, 0}));

TEST(VersionValues, AreReadInTheUsersTranslation)
{
    const RecordModule module("/opt/probe/Bilingual.bin",
                              "\\VarFileInfo\\Translation = 0409 04b0 0407 04b0\n"
                              "\\StringFileInfo\\040904b0\\CompanyName = English\n"
                              "\\StringFileInfo\\040704b0\\CompanyName = Deutsch\n");
    const ScopedVariable language("LC_ALL", "de_AT.UTF-8");
    EXPECT_TRUE(Version(module.Get()).GetCompanyName() == String(u"Deutsch"));
    const ScopedVariable english("LC_ALL", "en_GB.UTF-8");
    EXPECT_TRUE(Version(module.Get()).GetCompanyName() == String(u"English"));
}

TEST(VersionValues, OfAnotherLanguageOnlyAreReadInTheFirstTranslation)
{
    const RecordModule module("/opt/probe/Other.bin", "\\VarFileInfo\\Translation = 0411 03a4 0412 03b5\n"
                                                      "\\StringFileInfo\\041103a4\\ProductName = First\n"
                                                      "\\StringFileInfo\\041203b5\\ProductName = Second\n");
    const ScopedVariable language("LC_ALL", "fr_FR.UTF-8");
    EXPECT_TRUE(Version(module.Get()).GetProductName() == String(u"First"));
}

} // namespace
