#include "ZVFramework/Platform/VersionInfo.h"

#include "ZVFramework/Platform/KnownFolders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{

using namespace ZV::Platform;

std::string FileNamePart(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// The block of the module of that file name, empty when it cannot be read.
std::vector<std::byte> ReadBlock(const std::string& fileName)
{
    const auto size = GetFileVersionInfoSize(fileName);
    std::vector<std::byte> block(size);
    if (size == 0 || !GetFileVersionInfo(fileName, size, block.data()))
        block.clear();
    return block;
}

std::u16string QueryText(const std::vector<std::byte>& block, std::u16string_view path)
{
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(block.data(), path, &value, &length))
        return u"<none>";
    const auto* text = static_cast<const char16_t*>(value);
    EXPECT_EQ(text[length - 1], u'\0');
    return {text, length - 1};
}

std::vector<std::uint16_t> QueryTranslations(const std::vector<std::byte>& block)
{
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(block.data(), u"\\VarFileInfo\\Translation", &value, &length))
        return {};
    std::vector<std::uint16_t> words(length / 2);
    std::memcpy(words.data(), value, length);
    return words;
}

// A module whose only resource is a version record with the given text.
class RecordModule
{
public:
    explicit RecordModule(std::string text)
        : mText(std::move(text)), mEntries{{{"#16", "#1",
                                             reinterpret_cast<const unsigned char*>(mText.data()),
                                             mText.size()}}},
          mModule("/opt/probe/Record.bin", mEntries)
    {
    }

private:
    std::string mText;
    std::array<ResourceEntry, 1> mEntries;
    ResourceModule mModule;
};

TEST(EditorVersionRecord, CarriesTheCompanyProductAndVersion)
{
    const auto block = ReadBlock(FileNamePart(GetModuleFileName(ResourceModule::Executable())));
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(QueryTranslations(block), (std::vector<std::uint16_t>{0x0000, 0x04b0}));
    EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\000004b0\\CompanyName"), u"Havrel");
    EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\000004b0\\ProductName"), u"Veltra Editor");
    EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\000004B0\\productversion"), u"1.0.0.0");
    EXPECT_NE(QueryText(block, u"\\StringFileInfo\\000004b0\\LegalCopyright"), u"<none>");
    EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\000004b0\\Comments"), u"<none>");
}

TEST(VersionRecords, KeepEveryTranslationInOrderAndUnicodeTexts)
{
    const RecordModule module("\\VarFileInfo\\Translation = 0407 04b0 0409 04E4\n"
                              "\\StringFileInfo\\040704b0\\CompanyName = M\xC3\xBC"
                              "ller = Sohn\n");
    const auto block = ReadBlock("Record.bin");
    EXPECT_EQ(QueryTranslations(block), (std::vector<std::uint16_t>{0x0407, 0x04b0, 0x0409, 0x04e4}));
    EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\040704b0\\CompanyName"), u"M\u00fcller = Sohn");
}

TEST(VersionRecords, OfAnUnknownFileOrAModuleWithoutRecordHaveNoSize)
{
    const ResourceModule bare("/opt/probe/Bare.bin", {});
    EXPECT_EQ(GetFileVersionInfoSize("Bare.bin"), 0u);
    EXPECT_EQ(GetFileVersionInfoSize("NoSuchModule.bin"), 0u);
    std::array<std::byte, 64> block{};
    EXPECT_FALSE(GetFileVersionInfo("Bare.bin", block.size(), block.data()));
}

TEST(VersionRecords, ThatDoNotCompileHaveASizeButCannotBeRead)
{
    const RecordModule module("\\VarFileInfo\\Translation = 0409\n");
    const auto size = GetFileVersionInfoSize("Record.bin");
    EXPECT_GT(size, 0u);
    std::vector<std::byte> block(size);
    EXPECT_FALSE(GetFileVersionInfo("Record.bin", size, block.data()));
}

TEST(VersionRecords, AreNotWrittenIntoAShortBlock)
{
    const RecordModule module("\\VarFileInfo\\Translation = 0409 04b0\n");
    const auto size = GetFileVersionInfoSize("Record.bin");
    std::vector<std::byte> block(size);
    EXPECT_FALSE(GetFileVersionInfo("Record.bin", size - 1, block.data()));
    EXPECT_TRUE(GetFileVersionInfo("Record.bin", size, block.data()));
}

TEST(VersionRecords, WithoutTranslationAnswerNoTranslation)
{
    const RecordModule module("# only a text\n\\StringFileInfo\\000004b0\\CompanyName = Havrel\n");
    const auto block = ReadBlock("Record.bin");
    ASSERT_FALSE(block.empty());
    EXPECT_TRUE(QueryTranslations(block).empty());
}

class MalformedRecords : public testing::TestWithParam<const char*>
{
};

TEST_P(MalformedRecords, DoNotCompile)
{
    EXPECT_FALSE(CompileVersionRecord(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedRecords,
    testing::Values("\\StringFileInfo\\000004b0\\CompanyName Havrel",
                    "StringFileInfo\\000004b0\\CompanyName = Havrel", "\\ = x",
                    "\\VarFileInfo\\Translation =", "\\VarFileInfo\\Translation = 0409 4b0",
                    "\\VarFileInfo\\Translation = 0409 04bg", "\\VarFileInfo\\Translation = 0409 04b0 0407",
                    "\\StringFileInfo\\000004b0\\CompanyName = \xFF"));

TEST(VersionQueries, RefuseABlockThatIsNotARecord)
{
    const std::array<std::byte, 16> junk{};
    const void* value = nullptr;
    std::uint32_t length = 0;
    EXPECT_FALSE(VerQueryValue(junk.data(), u"\\VarFileInfo\\Translation", &value, &length));
    EXPECT_FALSE(VerQueryValue(nullptr, u"\\VarFileInfo\\Translation", &value, &length));
}

} // namespace
