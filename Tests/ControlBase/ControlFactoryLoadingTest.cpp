#include "ZVFramework/ControlBase/ControlFactory.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

std::string TextOf(const RCPtr<LStringTable>& table, const char16_t* key)
{
    String text(u"<absent>");
    if (table)
        table->GetString(String(key), text);
    return Narrow(text);
}

// Documents: resources and files

TEST(DocumentLoading, ResourcesAreNamedWithTheResourcePrefix)
{
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadApplicationResources(String(u"::"), 0x0409), S_OK);
    EXPECT_TRUE(factory->GetResourcePrefix() == "::");
    EXPECT_TRUE(factory->GetApplicationName() == "Kestrane");
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 2u);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetFrameworkStringTable(table), u"EDIT_COPY"), "Copy");
}

TEST(DocumentLoading, AFolderIsReadAsFilesAndBecomesThePicturePrefix)
{
    const auto factory = MakeFactory();
    const String folder(ZV_CONTROLBASE_FIXTURES);
    EXPECT_EQ(factory->LoadApplicationResources(folder, 0x0409), S_OK);
    EXPECT_TRUE(factory->GetResourcePrefix() == (Narrow(folder) + "/").c_str());
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 2u);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"STATUSBAR_IDLEMESSAGE"), "Ready");
}

TEST(DocumentLoading, AResourceNameIsUpperCasedWithDotsAndBlanksMadeUnderscores)
{
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadSkins(String(u"::app skins.xml")), S_OK);
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 2u);
}

TEST(DocumentLoading, AMissingOrEmptyResourceFailsTheSkinAndIsSkippedAsAStringTable)
{
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadSkins(String(u"::NOTHING")), E_FAIL);
    EXPECT_EQ(factory->LoadSkins(String(u"::EMPTY")), E_FAIL);
    EXPECT_EQ(factory->LoadStringTables(String(u"::NOTHING"), String(u"::EMPTY"), 0x0409), S_OK);
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 0u);
}

// "::" is a legal folder name here, but such a name still means a resource.
TEST(DocumentLoading, AResourceNameNeverReadsAFileOfThatName)
{
    TempFolder folder;
    std::filesystem::create_directories(Narrow(folder.GetPath()) + "/::");
    folder.Write("::/NOTHING", SkinDocument("", ""));
    folder.Write("::NOTHING", SkinDocument("", ""));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Narrow(folder.GetPath()));
    const auto factory = MakeFactory();
    const ZVRESULT plain = factory->LoadSkins(String(u"::NOTHING"));
    const ZVRESULT inFolder = factory->LoadSkins(String(u"::/NOTHING"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(plain, E_FAIL);
    EXPECT_EQ(inFolder, E_FAIL);
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 0u);
}

TEST(DocumentLoading, AFileThatCannotBeOpenedFailsTheSkinAndRaisesFromStringTables)
{
    TempFolder folder;
    const String missing = folder.GetPath() + String(u"/missing.xml");
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadSkins(missing), E_FAIL);
    EXPECT_EQ(factory->LoadSkins(folder.GetPath()), E_FAIL);
    // A pipe named like a skin is no document: reading it would wait for a writer for good.
    const String pipe = folder.GetPath() + String(u"/Skins.xml");
    ASSERT_EQ(::mkfifo(Narrow(pipe).c_str(), 0600), 0);
    EXPECT_EQ(factory->LoadSkins(pipe), E_FAIL);
    try
    {
        factory->LoadStringTables(missing, missing, 0x0409);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Runtime Error : fstat : ZV::File::GetLength : Utilities\\Storage\\ZVFile : Line 122");
    }
}

TEST(DocumentLoading, AnEmptyFileIsAMalformedDocument)
{
    TempFolder folder;
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadSkins(folder.Write("Skins.xml", "")), E_FAIL);
    EXPECT_EQ(factory->GetLastErrorLine(), 1);
    EXPECT_FALSE(factory->GetLastErrorText().IsEmpty());
}

TEST(DocumentLoading, ParsingTextWithoutALengthStopsAtTheNul)
{
    const auto factory = MakeFactory();
    const std::string document = SkinDocument("", "") + std::string(1, '\0') + "garbage";
    EXPECT_EQ(factory->ParseXml(document.c_str(), 0), S_OK);
    EXPECT_EQ(factory->ParseXml(nullptr, 0), E_FAIL);
}

TEST(DocumentLoading, AnyRootElementIsAcceptedAndApplicationRenamesTheSkinSetsMadeAfterwards)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory,
                    "<Anything><Application Name=\"First\"><Skins><Skin Name=\"a\"/></Skins></Application>"
                    "<Application Name=\"Second\"><Skins><Skin Name=\"b\"/></Skins></Application>"
                    "</Anything>"),
              S_OK);
    ASSERT_EQ(factory->GetSkinSets().GetCount(), 2u);
    EXPECT_TRUE(factory->GetSkinSets().GetDataConst()[0]->GetName() == "First");
    EXPECT_TRUE(factory->GetSkinSets().GetDataConst()[1]->GetName() == "Second");
    EXPECT_TRUE(factory->GetSkinSets().GetDataConst()[1]->GetClass() == "Application");
    EXPECT_TRUE(factory->GetApplicationName() == "Second");
    Parse(*factory, "<r><Application/></r>");
    EXPECT_TRUE(factory->GetApplicationName().IsEmpty());
}

// String tables and their locale

// An application document whose one table "|Kestrane" has the key ONE in the
// given locales (text "one-<lcid>") and TWO in 0x0009 only.
std::string ApplicationStrings(const std::vector<const char*>& lcids)
{
    std::string locales;
    for (const char* lcid : lcids)
        locales += std::string("<Locale LCID=\"") + lcid + "\">one-" + lcid + "</Locale>";
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Zavora_StringTable_Definitions>"
           "<Application Name=\"Kestrane\"><StringTable ID=\"|Kestrane\"><String ID=\"ONE\">" +
           locales +
           "</String><String ID=\"TWO\"><Locale LCID=\"0x0009\">two</Locale></String></StringTable>"
           "</Application></Zavora_StringTable_Definitions>";
}

struct LocaleCase
{
    std::vector<const char*> applicationLocales;
    std::int32_t lcid;
    // Where the framework document settled: the locale that later font translations use.
    std::int32_t finalLcid;
    const char* one;
    const char* two;
    const char* cut;
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << std::hex << "0x" << c.lcid << " with " << c.applicationLocales.size() << " locales";
}

TEST(DocumentLoading, AStringOfNestedEntitiesLoadsOrFailsWithoutFreezing)
{
    // Ten levels of ten references each: a billion "lol"s from under a kilobyte.
    std::string entities = "<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 10; ++level)
    {
        entities += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            entities += "&l" + std::to_string(level - 1) + ";";
        entities += "\">";
    }
    TempFolder folder;
    const String application = folder.Write(
        "StringTables.xml",
        "<!DOCTYPE Zavora_StringTable_Definitions [" + entities +
            "]><Zavora_StringTable_Definitions><Application Name=\"Kestrane\">"
            "<StringTable ID=\"|Kestrane\"><String ID=\"ONE\"><Locale LCID=\"0x0009\">"
            "&l9;</Locale></String></StringTable></Application></Zavora_StringTable_Definitions>");
    const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
    const auto factory = MakeFactory();
    const auto start = std::chrono::steady_clock::now();
    factory->LoadStringTables(application, framework, 0x0009);
    // Appending each piece of text to one growing string took minutes here; gathered in linear time the
    // document ends within a second, loaded or refused (the bound leaves room for slow builds).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

class LocaleFallback : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(LocaleFallback, IsDecidedPerDocument)
{
    const auto& expected = GetParam();
    TempFolder folder;
    const String application =
        folder.WriteUtf16("StringTables.xml", ApplicationStrings(expected.applicationLocales));
    const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
    const auto factory = MakeFactory();
    ASSERT_EQ(factory->LoadStringTables(application, framework, expected.lcid), S_OK);
    EXPECT_EQ(factory->GetRequestedLcid(), expected.finalLcid);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"ONE"), expected.one);
    EXPECT_EQ(TextOf(table, u"TWO"), expected.two);
    EXPECT_EQ(TextOf(factory->GetFrameworkStringTable(table), u"EDIT_CUT"), expected.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleFallback,
    testing::Values(
        // German user, English-only application texts: English framework texts too.
        LocaleCase{{"0x0009"}, 0x0407, 0x0009, "one-0x0009", "two", "Cut"},
        // German application texts are found by the language and carry the framework along.
        LocaleCase{{"0x0009", "0x0007"}, 0x0407, 0x0007, "one-0x0007", "<absent>", "Ausschneiden"},
        LocaleCase{{"0x0009", "0x0407"}, 0x0407, 0x0009, "one-0x0407", "<absent>", "Cut"},
        LocaleCase{{"0x7c04"}, 0x0C04, 0x7C04, "one-0x7c04", "<absent>", "剪下"},
        LocaleCase{{"0x7C04"}, 0x1404, 0x7C04, "one-0x7C04", "<absent>", "剪下"},
        LocaleCase{{"0x0004"}, 0x0804, 0x0009, "one-0x0004", "<absent>", "Cut"},
        // Japanese for one key only: the other key has no English fallback.
        LocaleCase{{"0x0009", "0x0011"}, 0x0411, 0x0009, "one-0x0011", "<absent>", "Cut"},
        LocaleCase{{"1033"}, 0x0409, 0x0009, "one-1033", "<absent>", "Cut"}));

TEST(StringTableLoading, AKeyMatchedTwiceJoinsItsTexts)
{
    TempFolder folder;
    const String document = folder.WriteUtf16(
        "a.xml", "<r><StringTable ID=\"|Kestrane\"><String ID=\"K\"><Locale LCID=\"0x0009\">first</Locale>"
                 "<Locale LCID=\"0x0009\"> second</Locale></String></StringTable></r>");
    const auto factory = MakeFactory();
    factory->LoadStringTables(document, String(u"::NOTHING"), 0x0009);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), "first second");
    // Loading again adds to the tables already there; a table handed out before keeps its texts.
    factory->LoadStringTables(document, String(u"::NOTHING"), 0x0009);
    RCPtr<LStringTable> again;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(again), u"K"), "first secondfirst second");
    EXPECT_EQ(TextOf(table, u"K"), "first second");
    // Changing one table handed out changes neither the other nor the factory's.
    again->SetString(String(u"K"), String(u"changed"));
    EXPECT_EQ(TextOf(table, u"K"), "first second");
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), "first secondfirst second");
}

TEST(StringTableLoading, TextsKeepEntitiesLineBreaksAndBlanks)
{
    TempFolder folder;
    const String document = folder.WriteUtf16(
        "a.xml", "<r><Application Name=\"A\"><StringTable ID=\"|A\"><String ID=\"K\"><Locale LCID=\"0x0009\">"
                 " a &amp; b\r\n  c&lt;d </Locale><Locale LCID=\"0x0009\">+</Locale></String></StringTable>"
                 "</Application></r>");
    const auto factory = MakeFactory();
    factory->LoadStringTables(document, String(u"::NOTHING"), 0x0009);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), " a & b\n  c<d +");
}

TEST(StringTableLoading, LocalesOutsideATableAreIgnored)
{
    TempFolder folder;
    const String document = folder.WriteUtf16(
        "a.xml",
        "<r><String ID=\"K\"><Locale LCID=\"0x0009\">lost</Locale></String>"
        "<Application Name=\"A\"><StringTable ID=\"|A\"><String><Locale LCID=\"0x0009\">x</Locale></String>"
        "</StringTable></Application></r>");
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadStringTables(document, String(u"::NOTHING"), 0x0409), S_OK);
    // Only the locale inside the table matched: the first parse already settled on 0x0009.
    EXPECT_EQ(factory->GetRequestedLcid(), 0x0009);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), "x");
}

TEST(StringTableLoading, AStringAfterItsTableHasEndedIsIgnored)
{
    TempFolder folder;
    const String document = folder.WriteUtf16(
        "a.xml",
        "<r><Application Name=\"A\"><StringTable ID=\"|A\"><String ID=\"K\"><Locale LCID=\"0x0009\">in"
        "</Locale></String></StringTable><String ID=\"L\"><Locale LCID=\"0x0009\">stray</Locale></String>"
        "</Application></r>");
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadStringTables(document, String(u"::NOTHING"), 0x0009), S_OK);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), "in");
    EXPECT_FALSE(table->HasKey(String(u"L")));
}

TEST(StringTableLoading, AMalformedDocumentKeepsWhatCameBeforeTheError)
{
    TempFolder folder;
    const String document = folder.WriteUtf16(
        "a.xml",
        "<r><Application Name=\"A\"><StringTable ID=\"|A\"><String ID=\"K\"><Locale LCID=\"0x0009\">kept"
        "</Locale></String><String ID=\"L\"><Locale LCID=\"0x0009\">broken</Locale></Strin></r>");
    const auto factory = MakeFactory();
    EXPECT_EQ(factory->LoadStringTables(document, String(u"::NOTHING"), 0x0009), S_OK);
    RCPtr<LStringTable> table;
    EXPECT_EQ(TextOf(factory->GetApplicationStringTable(table), u"K"), "kept");
    EXPECT_EQ(TextOf(table, u"L"), "broken");
}

} // namespace
