#include "ZVFramework/ControlBase/ControlFactory.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <functional>
#include <random>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

const LControlDescriptor& Child(const LControlDescriptor& parent, std::uint32_t index)
{
    return *parent.GetSubControls().GetDataConst()[index];
}

std::string ChildNames(const LControlDescriptor& descriptor)
{
    std::string names;
    for (std::uint32_t i = 0; i < descriptor.GetSubControls().GetCount(); ++i)
        names += Narrow(Child(descriptor, i).GetName()) + ";";
    return names;
}

// The one nested sub-control of a document made of "top" holding "x" with the attributes.
std::string NestedDocument(const std::string& attributes, const std::string& inside = "<Skin Name=\"k\"/>")
{
    return SkinDocument(
        "", "<SubControl Name=\"top\" Class=\"Test.Panel\"><Skin Name=\"t\"><SubControl Name=\"x\" "
            "Class=\"Test.Label\" " +
                attributes + ">" + inside + "</SubControl></Skin></SubControl>");
}

const LControlDescriptor& Nested(const LControlFactory& factory)
{
    return Child(*factory.FindSkinDescriptor(String(u"top")), 0);
}

class SkinFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mFactory->LoadSkins(String(u"::APP_SKINS")), S_OK); }

    const LControlDescriptor& Find(const char16_t* name)
    {
        return *mFactory->FindSkinDescriptor(String(name));
    }

    RCPtr<LControlFactory> mFactory = MakeFactory();
};

TEST_F(SkinFixture, ChildrenAreSortedStablyByLayoutOrderButTopLevelControlsKeepDocumentOrder)
{
    const auto& skinSet = *mFactory->GetSkinSets().GetDataConst()[0];
    EXPECT_TRUE(skinSet.GetName() == "Kestrane");
    EXPECT_TRUE(skinSet.GetSkinDescriptor()->Name == "Skin1");
    EXPECT_EQ(ChildNames(skinSet), "toolTip;dialogAbout;mainControl;");
    EXPECT_EQ(ChildNames(Find(u"mainControl")), "firstA;firstB;second;third;");
    EXPECT_EQ(Child(Find(u"mainControl"), 0).GetParent(), &Find(u"mainControl"));
}

TEST_F(SkinFixture, TopLevelControlsIgnoreTabStopAndIsVisible)
{
    const auto& dialog = *Find(u"dialogAbout").GetLayoutDescriptor();
    EXPECT_TRUE(dialog.IsVisible);
    EXPECT_EQ(dialog.TabStop, 0);
    const auto& label = *Child(Find(u"dialogAbout"), 0).GetLayoutDescriptor();
    EXPECT_FALSE(label.IsVisible);
    EXPECT_EQ(label.TabStop, 2);
}

TEST_F(SkinFixture, CreateParametersBelongToTheirControl)
{
    const auto& parameters = Find(u"mainControl").GetCreateParams();
    ASSERT_TRUE(parameters);
    String text;
    EXPECT_TRUE(parameters->GetString(String(u"NOT_FOCUSABLE"), text));
    EXPECT_EQ(Narrow(text), "True");
    EXPECT_EQ(parameters->GetEntries().size(), 1u);
    EXPECT_FALSE(Find(u"toolTip").GetCreateParams());
}

TEST_F(SkinFixture, ASecondLoadAddsSkinSetsAndSelectsTheFirst)
{
    mFactory->SetCurrentSkinIndex(1);
    ASSERT_EQ(mFactory->LoadSkins(String(u"::APP_SKINS")), S_OK);
    EXPECT_EQ(mFactory->GetSkinSets().GetCount(), 4u);
    EXPECT_EQ(mFactory->GetCurrentSkinIndex(), 0);
}

struct AttributeCase
{
    const char* attributes;
    std::function<void(const LLayoutDescriptor&)> check;
};

void PrintTo(const AttributeCase& c, std::ostream* out)
{
    *out << c.attributes;
}

class SubControlAttributes : public testing::TestWithParam<AttributeCase>
{
};

TEST_P(SubControlAttributes, FillTheLayout)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, NestedDocument(GetParam().attributes)), S_OK);
    GetParam().check(*Nested(*factory).GetLayoutDescriptor());
}

using L = const LLayoutDescriptor&;

INSTANTIATE_TEST_SUITE_P(
    Table, SubControlAttributes,
    testing::Values(
        AttributeCase{"XPositionToControl=\"Client\" XSizeAbs=\"18\" YSizeAbs=\"17\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.XPosition.ToControlKind, 1);
                          EXPECT_EQ(l.XSize.ToControlKind, 2);
                          EXPECT_EQ(l.XSize.Abs, 18.0);
                          EXPECT_EQ(l.YSize.Abs, 17.0);
                      }},
        AttributeCase{"XPositionToControl=\"dec\" YPositionToControl=\"Screen\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.XPosition.ToControlKind, 2);
                          EXPECT_TRUE(l.XPosition.ToControlName == "dec");
                          EXPECT_EQ(l.YPosition.ToControlKind, 0);
                          EXPECT_TRUE(l.YPosition.ToControlName.IsEmpty());
                      }},
        AttributeCase{"XPositionToControl=\"Parent\" YPositionToControl=\"Active Window\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.XPosition.ToControlKind, 0);
                          EXPECT_EQ(l.YPosition.ToControlKind, 1);
                      }},
        AttributeCase{"XSizeToControl=\"dec\" YSizeToControl=\"Self\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.XSize.ToControlKind, 3);
                          EXPECT_TRUE(l.XSize.ToControlName == "dec");
                          EXPECT_EQ(l.YSize.ToControlKind, 2);
                      }},
        AttributeCase{"XSizeToControl=\"Screen\" YSizeToControl=\"Client\" XSizeRel=\"0.5\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.XSize.ToControlKind, 0);
                          EXPECT_EQ(l.YSize.ToControlKind, 1);
                          EXPECT_EQ(l.XSize.Rel, 0.5f);
                      }},
        AttributeCase{"XMinSizeToControl=\"Self\" XMinSizeAbs=\"1200\"",
                      [](L l)
                      {
                          EXPECT_FALSE(l.XMinSize.ToNamedControl);
                          EXPECT_EQ(l.XMinSize.Abs, 1200.0);
                      }},
        AttributeCase{
            "YMaxSizeToControl=\"other\" YMaxSizeRel=\"0.5\" YMinSizeRel=\"0.25\" XMaxSizeAbs=\"7\"",
            [](L l)
            {
                EXPECT_TRUE(l.YMaxSize.ToNamedControl);
                EXPECT_TRUE(l.YMaxSize.ToControlName == "other");
                EXPECT_EQ(l.YMaxSize.Rel, 0.5f);
                EXPECT_EQ(l.YMinSize.Rel, 0.25f);
                EXPECT_EQ(l.XMaxSize.Abs, 7.0);
            }},
        AttributeCase{"ClipToParent=\"false\" XIsDocked=\"True\" YIsDocked=\"TRUE\"",
                      [](L l)
                      {
                          EXPECT_FALSE(l.ClipToParent);
                          EXPECT_TRUE(l.XIsDocked);
                          EXPECT_FALSE(l.YIsDocked);
                      }},
        AttributeCase{"Z_Order=\"-1\" TabStop=\"4\" LayoutOrder=\"0x10\" IsVisible=\"False\"",
                      [](L l)
                      {
                          EXPECT_EQ(l.ZOrder, -1);
                          EXPECT_EQ(l.TabStop, 4);
                          EXPECT_EQ(l.LayoutOrder, 16);
                          EXPECT_FALSE(l.IsVisible);
                      }},
        AttributeCase{
            "XPlacementAnchor=\"0.5\" YPlacementAnchor=\"1\" XPositionRel=\"0.25\" XPositionAbs=\"-3.7\"",
            [](L l)
            {
                EXPECT_EQ(l.XPosition.PlacementAnchor, 0.5f);
                EXPECT_EQ(l.YPosition.PlacementAnchor, 1.0f);
                EXPECT_EQ(l.XPosition.Rel, 0.25f);
                EXPECT_EQ(l.XPosition.Abs, -3.0);
            }},
        AttributeCase{"TextDecoration=\"underline\" TextOverflowXType=\"Wrap\" TextOverflowYType=\"Wrap\"",
                      [](L l)
                      {
                          EXPECT_TRUE(l.TextDecoration == "underline");
                          EXPECT_EQ(l.TextOverflowX, 2);
                          EXPECT_EQ(l.TextOverflowY, 0);
                      }},
        AttributeCase{"TextOverflowXType=\"Other\" TextOverflowYType=\"Expand\"", [](L l)
                      {
                          EXPECT_EQ(l.TextOverflowX, 0);
                          EXPECT_EQ(l.TextOverflowY, 1);
                      }}));

std::string NestedSubControls(int depth)
{
    std::string open;
    std::string close;
    for (int level = 0; level < depth; ++level)
    {
        open += "<SubControl Name=\"c" + std::to_string(level) + "\" Class=\"Test.Panel\">";
        close += "</SubControl>";
    }
    return SkinDocument("", open + close);
}

TEST(SkinNesting, ASkinNestedDeeperThanAThousandLevelsFailsAndTheDeepestAllowedLoads)
{
    {
        const auto factory = MakeFactory();
        EXPECT_EQ(Parse(*factory, NestedSubControls(LControlFactory::kMaximumSubControlDepth)), S_OK);
        const LControlDescriptor* deepest = factory->FindSkinDescriptor(String(u"c0")).Get();
        for (int level = 1; deepest && level < LControlFactory::kMaximumSubControlDepth; ++level)
            deepest = deepest->GetSubControls().GetCount() == 1
                          ? deepest->GetSubControls().GetAtConst(0)->Get()
                          : nullptr;
        ASSERT_NE(deepest, nullptr);
        EXPECT_TRUE(deepest->GetName() == "c999");
    }
    // Releasing a tree ten thousand levels deep overflowed the stack.
    const auto factory = MakeFactory();
    EXPECT_EQ(Parse(*factory, NestedSubControls(10000)), E_FAIL);
    EXPECT_NE(Narrow(factory->GetLastErrorText()).find("Bad Subcontrol Element"), std::string::npos);
}

// Fonts

TEST(SkinFonts, ASubControlsFontAttributesGoToItsSkin)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, NestedDocument("FontName=\"Arial\" FontSize=\"9.75\" FontStyle=\"1\" "
                                             "FontInheritsFromParent=\"True\" FontSizeIsRelative=\"True\"")),
              S_OK);
    const auto& skin = *Nested(*factory).GetSkinDescriptor();
    EXPECT_TRUE(skin.FontName == "Arial");
    EXPECT_EQ(skin.FontSize, 9.75f);
    EXPECT_EQ(skin.FontStyle, 1);
    EXPECT_TRUE(skin.FontInheritsFromParent);
    EXPECT_TRUE(skin.FontSizeIsRelative);
}

TEST(SkinFonts, WithoutFontAttributesASkinHasNoFontAndARelativeSizeNeedsASize)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, NestedDocument("FontSizeIsRelative=\"True\"")), S_OK);
    const auto& skin = *Nested(*factory).GetSkinDescriptor();
    EXPECT_TRUE(skin.FontName.IsEmpty());
    EXPECT_EQ(skin.FontSize, 0.0f);
    EXPECT_EQ(skin.FontStyle, -1);
    EXPECT_FALSE(skin.FontInheritsFromParent);
    EXPECT_FALSE(skin.FontSizeIsRelative);
}

// What the start-up prepares text for: every font named with a face and a size of its own, once.
TEST(SkinFonts, TheListedFontsAreThoseWithAFaceAndAnOwnSizeEachOnce)
{
    const auto factory = MakeFactory();
    const std::string eightBold = "FontName=\"Arial\" FontSize=\"8\" FontStyle=\"1\"";
    ASSERT_EQ(
        Parse(*factory,
              SkinDocument("FontName=\"Arial\" FontSize=\"9\"",
                           "<SubControl Name=\"a\" Class=\"Test.Panel\" " + eightBold +
                               "><Skin Name=\"s\"><SubControl Name=\"a2\" Class=\"Test.Label\" " + eightBold +
                               "><Skin Name=\"s\"/></SubControl></Skin></SubControl>"
                               "<SubControl Name=\"b\" Class=\"Test.Label\" FontName=\"Tahoma\" "
                               "FontSize=\"2\" FontSizeIsRelative=\"True\"><Skin Name=\"s\"/></SubControl>"
                               "<SubControl Name=\"c\" Class=\"Test.Label\" FontSize=\"12\"><Skin "
                               "Name=\"s\"/></SubControl>"
                               "<SubControl Name=\"d\" Class=\"Test.Label\" FontName=\"Tahoma\"><Skin "
                               "Name=\"s\"/></SubControl>")),
        S_OK);
    std::vector<std::string> fonts;
    for (const LControlFactory::SkinFont& font : factory->GetSkinFonts())
        fonts.push_back(Narrow(font.Face) + " " + std::to_string(font.Points) + " " +
                        std::to_string(font.Style));
    EXPECT_EQ(fonts, (std::vector<std::string>{"Arial 8.000000 1", "Arial 9.000000 0"}));
    EXPECT_TRUE(MakeFactory()->GetSkinFonts().empty());
}

class FontTranslation : public testing::TestWithParam<std::pair<std::int32_t, const char*>>
{
};

TEST_P(FontTranslation, AppliesOnlyInTheSettledLocale)
{
    const auto [lcid, expectedFont] = GetParam();
    TempFolder folder;
    const String strings = folder.WriteUtf16(
        "s.xml", "<r><StringTable ID=\"|Kestrane\"><String ID=\"K\"><Locale LCID=\"0x0011\">k</Locale>"
                 "<Locale LCID=\"0x0009\">k</Locale></String></StringTable></r>");
    const auto factory = MakeFactory();
    factory->LoadStringTables(strings, strings, lcid);
    const std::string skins = SkinDocument(
        "FontName=\"Arial\"",
        "<FontLocale LCID=\"0x0011\"><FontXLat Name=\"Arial\" XLat=\"Gothic\"/>"
        "<FontXLat Name=\"Arial\" XLat=\"Second\"/></FontLocale>"
        "<SubControl Name=\"a\" Class=\"Test.Label\" FontName=\"Arial\"><Skin Name=\"s\"/></SubControl>"
        "<SubControl Name=\"b\" Class=\"Test.Label\" FontName=\"Tahoma\"><Skin Name=\"s\"/></SubControl>");
    ASSERT_EQ(factory->LoadSkins(folder.Write("Skins.xml", skins)), S_OK);
    String name;
    float size = 0.0f;
    std::int32_t style = 0;
    factory->GetSkinFont(name, size, style);
    EXPECT_EQ(Narrow(name), expectedFont);
    EXPECT_EQ(Narrow(factory->FindSkinDescriptor(String(u"a"))->GetSkinDescriptor()->FontName), expectedFont);
    EXPECT_EQ(Narrow(factory->FindSkinDescriptor(String(u"b"))->GetSkinDescriptor()->FontName), "Tahoma");
}

INSTANTIATE_TEST_SUITE_P(Table, FontTranslation,
                         testing::Values(std::make_pair(0x0411, "Gothic"), std::make_pair(0x0409, "Arial")));

TEST(SkinFonts, ATranslationOutsideEverySkinSetIsIgnored)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory,
                    "<r><Skins><FontLocale LCID=\"0\"><FontXLat Name=\"Arial\" XLat=\"X\"/></FontLocale>"
                    "<Skin Name=\"S\" FontName=\"Arial\"/></Skins></r>"),
              S_OK);
    String name;
    float size = 0.0f;
    std::int32_t style = 0;
    factory->GetSkinFont(name, size, style);
    EXPECT_TRUE(name == "Arial");
}

TEST(SkinLooks, AnUnknownLookListLeavesTheSkinWithoutLooks)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(
        Parse(*factory, NestedDocument("", "<Skin Name=\"CE.ScrollH.Dec\" LookList=\"CE.ScrollH.Dec\"/>")),
        S_OK);
    const auto& skin = *Nested(*factory).GetSkinDescriptor();
    EXPECT_TRUE(skin.Name == "CE.ScrollH.Dec");
    EXPECT_FALSE(skin.LookList);
}

TEST(SkinLooks, ASkinWithoutANameIsDroppedAndItsChildrenStayWithTheControl)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory,
                    NestedDocument("", "<Skin><SubControl Name=\"y\" Class=\"Test.Label\"><Skin Name=\"k\"/>"
                                       "</SubControl></Skin>")),
              S_OK);
    EXPECT_FALSE(Nested(*factory).GetSkinDescriptor());
    EXPECT_EQ(ChildNames(Nested(*factory)), "y;");
}

// Create parameters

TEST(CreateParameters, AValueSplitByEntitiesAndLineBreaksIsKeptWhole)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(
        Parse(*factory, NestedDocument("", "<CreateParamList><CreateParam ID=\"A\">A&amp;B</CreateParam>"
                                           "<CreateParam ID=\"B\" Type=\"Boolean\">one\ntwo</CreateParam>"
                                           "<CreateParam>no id</CreateParam><CreateParam ID=\"C\"/>"
                                           "</CreateParamList><Skin Name=\"k\"/>")),
        S_OK);
    const auto& parameters = *Nested(*factory).GetCreateParams();
    String text;
    EXPECT_TRUE(parameters.GetString(String(u"A"), text));
    EXPECT_EQ(Narrow(text), "A&B");
    EXPECT_TRUE(parameters.GetString(String(u"B"), text));
    EXPECT_EQ(Narrow(text), "one\ntwo");
    EXPECT_EQ(parameters.GetEntries().size(), 2u);
}

TEST(CreateParameters, AStrayParameterDoesNotReachAnEarlierControl)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, SkinDocument("", "<SubControl Name=\"a\" Class=\"Test.Label\"><CreateParamList>"
                                               "<CreateParam ID=\"P\">1</CreateParam></CreateParamList>"
                                               "<Skin Name=\"s\"/></SubControl><SubControl Name=\"b\" "
                                               "Class=\"Test.Label\"><CreateParam ID=\"Q\">2</CreateParam>"
                                               "<Skin Name=\"s\"/></SubControl>")),
              S_OK);
    EXPECT_EQ(factory->FindSkinDescriptor(String(u"a"))->GetCreateParams()->GetEntries().size(), 1u);
    EXPECT_FALSE(factory->FindSkinDescriptor(String(u"b"))->GetCreateParams());
}

// Failures

class BadSubControl : public testing::TestWithParam<const char*>
{
};

TEST_P(BadSubControl, EndsTheParseAndKeepsWhatWasBuilt)
{
    TempFolder folder;
    const auto factory = MakeFactory();
    const std::string document = SkinDocument(
        "", std::string("<SubControl Name=\"kept\" Class=\"Test.Label\"><Skin Name=\"s\"/></SubControl>") +
                GetParam() + "<SubControl Name=\"never\" Class=\"Test.Label\"/>");
    EXPECT_EQ(factory->LoadSkins(folder.Write("Skins.xml", document)), E_FAIL);
    EXPECT_EQ(Narrow(factory->GetLastErrorText()),
              "Runtime Error : Bad Subcontrol Element : "
              "ZV::LControlFactory::XMLStartElement : ControlBase\\ControlFactory "
              ": Line 1089");
    EXPECT_TRUE(factory->FindSkinDescriptor(String(u"kept")));
    EXPECT_FALSE(factory->FindSkinDescriptor(String(u"never")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSubControl,
    testing::Values("<SubControl Name=\"x\"/>", "<SubControl Class=\"Test.Label\"/>",
                    // Outside a skin: the skin set's tag has ended.
                    "</Skin><SubControl Name=\"x\" Class=\"Test.Label\"/><Skin Name=\"z\">"));

TEST(MalformedSkins, KeepWhatCameBeforeTheError)
{
    const auto factory = MakeFactory();
    EXPECT_EQ(Parse(*factory,
                    "<r><Skins><Skin Name=\"S\"><SubControl Name=\"a\" Class=\"Test.Label\">"
                    "<Skin Name=\"s\"/></SubControl>\n<SubControl Name=\"b\" Class=\"Test.Label\"></Skin>"),
              E_FAIL);
    EXPECT_EQ(Narrow(factory->GetLastErrorText()), "mismatched tag");
    EXPECT_EQ(factory->GetLastErrorLine(), 2);
    EXPECT_EQ(factory->GetSkinSets().GetCount(), 1u);
    EXPECT_TRUE(factory->FindSkinDescriptor(String(u"a")));
}

// Feeds truncated and randomly damaged documents through both kinds of parse.
TEST(MalformedDocuments, NeverCrashTheLoader)
{
    const std::string skins = []
    {
        std::ifstream file(std::string(ZV_CONTROLBASE_FIXTURES) + "/Skins.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    ASSERT_FALSE(skins.empty());
    const auto factory = MakeFactory();
    for (std::size_t length = 0; length <= skins.rfind('>'); ++length)
        EXPECT_EQ(Parse(*factory, skins.substr(0, length)), E_FAIL);

    std::mt19937 random(1234);
    const std::string alphabet = "<>/=\"&;! \nSubControlSkinCreateParamFontXLatLocale0x";
    TempFolder folder;
    for (int round = 0; round < 400; ++round)
    {
        std::string damaged = skins;
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits)
            damaged[random() % damaged.size()] = alphabet[random() % alphabet.size()];
        const auto fresh = MakeFactory();
        fresh->LoadSkins(folder.Write("Skins.xml", damaged));
        fresh->LoadStringTables(folder.WriteUtf16("Strings.xml", damaged), String(u"::NOTHING"), 0x0009);
        RCPtr<LControl> control;
        try
        {
            fresh->CreateControlByName(control, String(u"mainControl"), nullptr);
        }
        catch (const std::runtime_error&)
        {
            // A damaged class name is an unknown type.
        }
    }
}

} // namespace
