#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include "Renderer/FontRenderer/FontFolder.h"
#include "Support/TestApplication.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Storage/ZVFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ZV
{
namespace
{

using Testing::FontFolder;
using Testing::MakeCollection;
using Testing::MakeFont;
using Testing::Names;

class FontCatalogue : public testing::Test
{
protected:
    void SetUp() override { LFontFileInfo::SetFontsFolder(mFolder.GetPath()); }
    void TearDown() override
    {
        LFontFileInfo::EmptyCatalogue();
        LFontFileInfo::SetFontsFolder(String());
    }

    String Write(const std::string& path, const std::u16string& family, const std::u16string& subfamily)
    {
        return mFolder.Write(path, MakeFont(Names(family, subfamily)));
    }

    static std::uint32_t EntryCount() { return LFontFileInfo::GetCatalogue().GetCount(); }
    static const LFontFileInfo& Entry(std::uint32_t k) { return **LFontFileInfo::GetCatalogue().GetAtConst(k); }
    // The entry of a family, or null.
    static const LFontFileInfo* Family(const char16_t* family)
    {
        for (std::uint32_t k = 0; k < EntryCount(); ++k)
            if (Entry(k).GetFamily() == String(family))
                return &Entry(k);
        return nullptr;
    }
    static std::int32_t FileIdOf(const char16_t* face, std::int32_t style, float size = 10.0f)
    {
        return LFontFileInfo::GetFileID(LFont::FindOrCreate(face, size, style));
    }

    FontFolder mFolder;
};

TEST_F(FontCatalogue, FilesOfOneFamilyShareAnEntryByStyle)
{
    const String regular = Write("body.ttf", u"Body", u"Regular");
    const String bold = Write("body-bold.ttf", u"Body", u"Bold");
    const String italic = Write("body-italic.ttf", u"Body", u"Italic");
    const String boldItalic = Write("body-bolditalic.ttf", u"Body", u"Bold Italic");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    ASSERT_EQ(EntryCount(), 1u);
    EXPECT_EQ(Entry(0).GetFamily(), String(u"Body"));
    EXPECT_EQ(Entry(0).GetPath(0), regular);
    EXPECT_EQ(Entry(0).GetPath(1), bold);
    EXPECT_EQ(Entry(0).GetPath(2), italic);
    EXPECT_EQ(Entry(0).GetPath(3), boldItalic);
    EXPECT_EQ(FileIdOf(u"Body", LFont::kBold), 1);
    EXPECT_EQ(LFontFileInfo::GetFilePath(1), bold);
}

TEST_F(FontCatalogue, TheIdentifierIsFourTimesTheEntryNumberPlusTheStyle)
{
    Write("a.ttf", u"Alpha", u"Regular");
    Write("b.ttf", u"Body", u"Regular");
    const String bold = Write("c.ttf", u"Body", u"Bold");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    EXPECT_EQ(FileIdOf(u"Body", LFont::kBold), 4 * 1 + 1);
    EXPECT_EQ(LFontFileInfo::GetFilePath(5), bold);
}

struct FallbackCase
{
    // Which of regular, bold, italic and bold italic the family has.
    bool present[4];
    std::int32_t style;
    std::int32_t served;
};

class StyleFallback : public FontCatalogue, public testing::WithParamInterface<FallbackCase>
{
};

TEST_P(StyleFallback, AMissingStyleTakesTheNearestFileAndKeepsIt)
{
    const char* files[4] = {"r.ttf", "b.ttf", "i.ttf", "bi.ttf"};
    const char16_t* subfamilies[4] = {u"Regular", u"Bold", u"Italic", u"Bold Italic"};
    String paths[4];
    for (int s = 0; s < 4; ++s)
        if (GetParam().present[s])
            paths[s] = Write(files[s], u"Body", subfamilies[s]);
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    const std::int32_t id = FileIdOf(u"Body", GetParam().style);
    EXPECT_EQ(id, GetParam().style);
    EXPECT_EQ(LFontFileInfo::GetFilePath(id), paths[GetParam().served]);
    EXPECT_EQ(Entry(0).GetPath(GetParam().style), paths[GetParam().served]);
}

INSTANTIATE_TEST_SUITE_P(Fonts, StyleFallback,
                         testing::Values(FallbackCase{{true, false, false, false}, 3, 0},
                                         FallbackCase{{true, false, false, false}, 1, 0},
                                         FallbackCase{{false, true, true, false}, 0, 1},
                                         FallbackCase{{true, false, true, false}, 1, 0},
                                         FallbackCase{{true, true, true, false}, 3, 1},
                                         FallbackCase{{true, false, true, false}, 3, 2},
                                         FallbackCase{{false, true, false, true}, 2, 3},
                                         FallbackCase{{true, true, false, false}, 2, 0}));

struct SubfamilyCase
{
    const char16_t* subfamily;
    std::int32_t style;
};

class Subfamilies : public FontCatalogue, public testing::WithParamInterface<SubfamilyCase>
{
};

TEST_P(Subfamilies, ChooseTheStyleAfterLowerCasing)
{
    const String path = Write("f.ttf", u"Body", GetParam().subfamily);
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    ASSERT_EQ(EntryCount(), 1u);
    for (std::int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(Entry(0).GetPath(s), s == GetParam().style ? path : String()) << "style " << s;
}

INSTANTIATE_TEST_SUITE_P(Fonts, Subfamilies,
                         testing::Values(SubfamilyCase{u"Regular", 0}, SubfamilyCase{u"BOLD", 1},
                                         SubfamilyCase{u"Italic", 2}, SubfamilyCase{u"bold ITALIC", 3},
                                         SubfamilyCase{u"Oblique", 0}, SubfamilyCase{u"Bold Oblique", 0},
                                         SubfamilyCase{u"Light", 0}));

TEST_F(FontCatalogue, ACollectionRegistersEachOfItsFamiliesWithItsPath)
{
    const String path =
        mFolder.Write("pair.ttc", MakeCollection({Names(u"First", u"Regular"), Names(u"Second", u"Bold")}));
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ(Family(u"First")->GetPath(0), path);
    EXPECT_EQ(Family(u"Second")->GetPath(1), path);
}

TEST_F(FontCatalogue, DifferentMacintoshAndWindowsFamiliesMakeTwoEntries)
{
    const String path = mFolder.Write(
        "f.ttf", MakeFont({Testing::MacName(1, u"Mac Body"), Testing::MacName(2, u"Bold"),
                           {3, 0x0409, 1, u"Win Body"}, {3, 0x0409, 2, u"Italic"}}));
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ(Family(u"Mac Body")->GetPath(1), path);
    EXPECT_EQ(Family(u"Win Body")->GetPath(2), path);
}

TEST_F(FontCatalogue, NamesOfOtherLanguagesAndIdentifiersAreIgnored)
{
    Write("f.ttf", u"Body", u"Regular");
    mFolder.Write("g.ttf", MakeFont({{3, 0x0407, 1, u"German"}, {3, 0x0409, 4, u"Full Name"},
                                     {3, 0x0409, 1, u"Other"}, {1, 1, 2, u"Bold"}, {3, 0x0409, 2, u"Regular"}}));
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ(Entry(1).GetFamily(), String(u"Other"));
    EXPECT_FALSE(Entry(1).GetPath(0).IsEmpty());
}

TEST_F(FontCatalogue, FaceNamesMatchWithTheirCaseAndFallBackToTheDefaultFace)
{
    const RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    Write("body.ttf", u"Body", u"Regular");
    const String arial = Write("z-arial.ttf", u"Arial", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    const std::int32_t id = FileIdOf(u"body", 0, 11.0f);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(LFontFileInfo::GetFilePath(id), arial);
}

TEST_F(FontCatalogue, AFontThatNoEntryServesRaises)
{
    Write("body.ttf", u"Body", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    try
    {
        FileIdOf(u"Unknown", 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Runtime Error : ZV::LFontFileInfo::GetFileID : Renderer\\FontRenderer\\FontFileInfo "
                                   ": Line 464");
    }
}

TEST_F(FontCatalogue, UnderlineAndStrikeOutNeitherPickTheFileNorReachTheIdentifier)
{
    Write("a.ttf", u"Body", u"Regular");
    const String bold = Write("b.ttf", u"Body", u"Bold");
    Write("c.ttf", u"Other", u"Regular");
    Write("d.ttf", u"Other", u"Bold");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    for (const std::int32_t extra : {LFont::kUnderline, LFont::kStrikeout, LFont::kUnderline | LFont::kStrikeout})
    {
        const std::int32_t id = FileIdOf(u"Body", LFont::kBold | extra);
        EXPECT_EQ(id, 1) << "style bits " << extra;
        EXPECT_EQ(LFontFileInfo::GetFilePath(id), bold) << "style bits " << extra;
    }
}

TEST_F(FontCatalogue, IdentifiersThatNameNoEntryGiveTheEmptyPath)
{
    Write("a.ttf", u"Body", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    for (const std::int32_t id : {-1, -4, 4, 7, 0x7FFFFFFF})
        EXPECT_TRUE(LFontFileInfo::GetFilePath(id).IsEmpty()) << id;
    EXPECT_FALSE(LFontFileInfo::GetFilePath(0).IsEmpty());
}

TEST_F(FontCatalogue, FilesAreFoundBelowTheFolderWithoutRegardToTheCaseOfTheirExtension)
{
    Write("a/deep/er/one.TTF", u"One", u"Regular");
    mFolder.Write("b/two.TtC", MakeCollection({Names(u"Two", u"Regular")}));
    Write("three.otf", u"Three", u"Regular");
    Write("four.ttf.txt", u"Four", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);

    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ(Entry(0).GetFamily(), String(u"One"));
    EXPECT_EQ(Entry(1).GetFamily(), String(u"Two"));
}

TEST_F(FontCatalogue, FilesAreScannedInPathOrderCollectionsLast)
{
    // Of files with one family and subfamily, the one scanned last stays.
    mFolder.Write("a.ttc", MakeCollection({Names(u"Body", u"Regular")}));
    Write("c/body.ttf", u"Body", u"Regular");
    Write("b/body.ttf", u"Body", u"Regular");
    Write("b/alpha.ttf", u"Alpha", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    ASSERT_EQ(EntryCount(), 2u);
    EXPECT_EQ(Entry(0).GetFamily(), String(u"Alpha"));
    EXPECT_EQ(Entry(1).GetPath(0), mFolder.PathOf("a.ttc"));

    std::filesystem::remove(mFolder.PathOf("a.ttc").ToNarrow().GetString());
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    EXPECT_EQ(Entry(1).GetPath(0), mFolder.PathOf("c/body.ttf"));
}

TEST_F(FontCatalogue, ABuildStartsFromEmptyAndFailsWithoutAFolder)
{
    Write("a.ttf", u"Body", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    EXPECT_EQ(EntryCount(), 1u);

    LFontFileInfo::SetFontsFolder(mFolder.PathOf("missing"));
    EXPECT_EQ(LFontFileInfo::BuildCatalogue(), E_FAIL);
    EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(FontCatalogue, WithoutAnOverrideTheConfiguredFontFoldersAreScanned)
{
    LFontFileInfo::SetFontsFolder(String());
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    const LFontFileInfo* sans = Family(u"Liberation Sans");
    ASSERT_NE(sans, nullptr);
    for (std::int32_t s = 0; s < 4; ++s)
        EXPECT_FALSE(sans->GetPath(s).IsEmpty()) << "style " << s;
    EXPECT_EQ(File::GetFileNamePart(sans->GetPath(LFont::kBold)), String(u"LiberationSans-Bold.ttf"));
}

// Malformed files: what lies outside the file is not read, and the rest of
// the folder is still catalogued.
struct BrokenCase
{
    const char* name;
    void (*breakIt)(std::vector<std::uint8_t>& bytes);
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenFiles : public FontCatalogue, public testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenFiles, AreSkippedWithoutHarm)
{
    std::vector<std::uint8_t> bytes = MakeFont(Names(u"Broken", u"Regular"));
    GetParam().breakIt(bytes);
    mFolder.Write("broken.ttf", bytes);
    Write("good.ttf", u"Good", u"Regular");
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    ASSERT_NE(Family(u"Good"), nullptr);
    EXPECT_EQ(Family(u"Broken"), nullptr);
}

// The synthetic font: directory at 0 (2 tables), "name" at 44, its records at 50.
INSTANTIATE_TEST_SUITE_P(
    Fonts, BrokenFiles,
    testing::Values(BrokenCase{"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
                    BrokenCase{"cut in the header", [](std::vector<std::uint8_t>& b) { b.resize(7); }},
                    BrokenCase{"cut in the directory", [](std::vector<std::uint8_t>& b) { b.resize(30); }},
                    BrokenCase{"cut in the name records", [](std::vector<std::uint8_t>& b) { b.resize(60); }},
                    BrokenCase{"strings cut off", [](std::vector<std::uint8_t>& b) { b.resize(74); }},
                    BrokenCase{"name table past the end",
                               [](std::vector<std::uint8_t>& b) { Testing::PutBigEndian32(b, 36, 0xFFFFFFF0); }},
                    BrokenCase{"string storage past the end",
                               [](std::vector<std::uint8_t>& b) { Testing::PutBigEndian16(b, 48, 0xFFF0); }},
                    BrokenCase{"a first empty tag", [](std::vector<std::uint8_t>& b) { b[12] = 0; }},
                    BrokenCase{"huge table count and no name table",
                               [](std::vector<std::uint8_t>& b) {
                                   Testing::PutBigEndian16(b, 4, 0xFFFF);
                                   b[28] = 'x';
                               }}),
    [](const testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(FontCatalogue, ANameOutsideTheFileIsIgnoredWhileTheOthersCount)
{
    std::vector<std::uint8_t> bytes =
        MakeFont({{3, 0x0409, 1, u"Lost"}, {3, 0x0409, 1, u"Kept"}, {3, 0x0409, 2, u"Bold"}});
    Testing::PutBigEndian16(bytes, 50 + 10, 0xFF00); // the first string's offset
    const String path = mFolder.Write("f.ttf", bytes);
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    ASSERT_EQ(EntryCount(), 1u);
    EXPECT_EQ(Entry(0).GetFamily(), String(u"Kept"));
    EXPECT_EQ(Entry(0).GetPath(1), path);
}

TEST_F(FontCatalogue, ACollectionCountIsCappedByTheFileSize)
{
    std::vector<std::uint8_t> bytes = MakeCollection({Names(u"First", u"Regular"), Names(u"Second", u"Regular")});
    Testing::PutBigEndian32(bytes, 8, 0xFFFFFFFF);
    mFolder.Write("f.ttc", bytes);
    ASSERT_EQ(LFontFileInfo::BuildCatalogue(), S_OK);
    // The offsets read past the two real ones are the fonts' own bytes: they name no font.
    EXPECT_NE(Family(u"First"), nullptr);
    EXPECT_NE(Family(u"Second"), nullptr);
}

} // namespace
} // namespace ZV
