#include "ZVFramework/ControlBase/ControlFactory.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using namespace ZVTest;

// A factory loaded from the test program's own resources.
class ControlFactoryTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mFactory->LoadApplicationResources(String(u"::"), 0x0409), S_OK); }

    RCPtr<LControl> Create(const char16_t* name, const RCPtr<LRootWindow>& window = nullptr)
    {
        RCPtr<LControl> control;
        mFactory->CreateControlByName(control, String(name), window);
        return control;
    }

    RCPtr<LControlFactory> mFactory = MakeFactory();
};

RCPtr<LControl>& CreateOther(RCPtr<LControl>& output, const RCPtr<LControl>&,
                             const ConstRCPtr<LControlDescriptor>&)
{
    output = nullptr;
    return output;
}

TEST_F(ControlFactoryTest, TheFirstRegistrationOfATypeNameWins)
{
    EXPECT_EQ(mFactory->RegisterControlCreateFunction(String(u"Test.Label"), &CreateOther), S_OK);
    ControlCreateFunction function = nullptr;
    EXPECT_EQ(mFactory->GetControlCreateFunction(String(u"Test.Label"), function), S_OK);
    EXPECT_EQ(function, &CreateFake<FakeLabel>);
}

TEST_F(ControlFactoryTest, AnUnknownTypeNameRaisesEveryTimeAndCachesNothing)
{
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Framework.Nothing"), String(u"x"), nullptr);
    RCPtr<LControl> control;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            mFactory->CreateControl(control, descriptor, nullptr);
            FAIL() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Runtime Error : ZV::LControlFactory::GetControlCreateFunction : "
                                       "ControlBase\\ControlFactory : Line 51");
        }
        EXPECT_EQ(descriptor->GetCreateFunction(), nullptr);
    }
}

TEST_F(ControlFactoryTest, CreatingCachesTheFunctionInTheDescriptor)
{
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Test.Panel"), String(u"panel"), nullptr);
    RCPtr<LControl> control;
    EXPECT_EQ(&mFactory->CreateControl(control, descriptor, nullptr), &control);
    EXPECT_NE(dynamic_cast<FakePanel*>(control.Get()), nullptr);
    EXPECT_TRUE(control->GetName() == "panel");
    EXPECT_EQ(descriptor->GetCreateFunction(), &CreateFake<FakePanel>);
}

TEST_F(ControlFactoryTest, AControlByNameIsMadeVisibleAndAttachedToItsWindow)
{
    const RCPtr<LControlDescriptor>& descriptor = mFactory->FindSkinDescriptor(String(u"dialogAbout"));
    ASSERT_TRUE(descriptor);
    // Top-level controls do not take visibility from the document at all.
    EXPECT_TRUE(descriptor->GetLayoutDescriptor()->IsVisible);
    descriptor->GetLayoutDescriptor()->IsVisible = false;

    const auto window = MakeRC<LRootWindow>();
    const RCPtr<LControl> control = Create(u"dialogAbout", window);
    ASSERT_TRUE(control);
    EXPECT_TRUE(descriptor->GetLayoutDescriptor()->IsVisible);
    EXPECT_EQ(control->GetRootWindow(), window);
    EXPECT_EQ(control->GetControlDescriptor(), descriptor);
    EXPECT_FALSE(control->GetParent());
}

TEST_F(ControlFactoryTest, AnUnknownControlNameGivesAnEmptyOutput)
{
    RCPtr<LControl> control = Create(u"toolTip");
    ASSERT_TRUE(control);
    mFactory->CreateControlByName(control, String(u"nothing"), nullptr);
    EXPECT_FALSE(control);
}

TEST_F(ControlFactoryTest, TheCurrentSkinSetDecidesWhatANameFinds)
{
    ASSERT_EQ(mFactory->GetSkinSets().GetCount(), 2u);
    EXPECT_EQ(mFactory->GetCurrentSkinIndex(), 0);
    EXPECT_TRUE(mFactory->FindSkinDescriptor(String(u"mainControl"))->GetClass() == "Test.Panel");
    mFactory->SetCurrentSkinIndex(1);
    EXPECT_TRUE(mFactory->FindSkinDescriptor(String(u"mainControl"))->GetClass() == "Test.Label");
    EXPECT_FALSE(mFactory->FindSkinDescriptor(String(u"toolTip")));
    mFactory->SetCurrentSkinIndex(2);
    EXPECT_FALSE(mFactory->FindSkinDescriptor(String(u"mainControl")));
}

TEST_F(ControlFactoryTest, TheLaterOfTwoTopLevelControlsOfOneNameIsFound)
{
    const auto factory = MakeFactory();
    ASSERT_EQ(
        Parse(*factory, SkinDocument("", "<SubControl Name=\"twin\" Class=\"Test.Label\"><Skin Name=\"a\"/>"
                                         "</SubControl><SubControl Name=\"twin\" Class=\"Test.Panel\">"
                                         "<Skin Name=\"b\"/></SubControl>")),
        S_OK);
    EXPECT_TRUE(factory->FindSkinDescriptor(String(u"twin"))->GetClass() == "Test.Panel");
}

TEST_F(ControlFactoryTest, ReapplyingFindsTheDescriptorByTheControlsName)
{
    const RCPtr<LControl> control = Create(u"mainControl");
    auto& fake = dynamic_cast<FakeControl&>(*control);
    EXPECT_EQ(mFactory->ReapplyDescriptor(control), S_OK);
    EXPECT_EQ(fake.mApplyCount, 2);
    EXPECT_EQ(mFactory->ReapplyDescriptor(nullptr), E_FAIL);
    mFactory->SetCurrentSkinIndex(1);
    const RCPtr<LControl> orphan = Create(u"mainControl");
    mFactory->SetCurrentSkinIndex(0);
    EXPECT_EQ(mFactory->ReapplyDescriptor(RCPtr<LControl>(new FakeLabel(nullptr, String(u"gone")))), E_FAIL);
    EXPECT_EQ(mFactory->ReapplyDescriptor(orphan), S_OK);
    EXPECT_TRUE(orphan->GetControlDescriptor()->GetClass() == "Test.Panel");
}

TEST_F(ControlFactoryTest, ACloneTakesTheGivenNameAndLayout)
{
    const RCPtr<LControlDescriptor>& original = mFactory->FindSkinDescriptor(String(u"toolTip"));
    const auto layout = LLayoutDescriptor::Create();
    RCPtr<LControlDescriptor> clone;
    mFactory->CloneControlDescriptor(clone, original, layout, String(u"toolTip2"));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->GetName() == "toolTip2");
    EXPECT_EQ(clone->GetLayoutDescriptor(), layout);
    EXPECT_NE(original->GetLayoutDescriptor(), layout);
    EXPECT_EQ(clone->GetSkinDescriptor(), original->GetSkinDescriptor());
}

TEST_F(ControlFactoryTest, ControlTablesAreFoundByTheParentsClassOrTheApplicationName)
{
    RCPtr<LStringTable> table;
    String text;
    ASSERT_TRUE(mFactory->GetControlStringTable(table, nullptr, String(u"mainControl")));
    EXPECT_TRUE(table->GetString(String(u"LABEL"), text));
    EXPECT_EQ(Narrow(text), "Main & Co");

    const RCPtr<LControl> parent = Create(u"dialogAbout");
    ASSERT_TRUE(mFactory->GetControlStringTable(table, parent, String(u"labelProduct")));
    EXPECT_TRUE(table->GetString(String(u"LABEL"), text));
    EXPECT_EQ(Narrow(text), "Product");

    EXPECT_FALSE(mFactory->GetControlStringTable(table, parent, String(u"mainControl")));
}

TEST_F(ControlFactoryTest, TheApplicationAndFrameworkTablesAreSnapshots)
{
    RCPtr<LStringTable> application;
    ASSERT_TRUE(mFactory->GetApplicationStringTable(application));
    String text;
    EXPECT_TRUE(application->GetString(String(u"GHK_WIN.NID_EDIT_COPY_REQ"), text));
    EXPECT_EQ(Narrow(text), "Ctrl+VKEY_C");
    // A key without a text in the locale is absent.
    EXPECT_FALSE(application->HasKey(String(u"HARDWARE_CONFIG_ERROR_TITLE")));

    RCPtr<LStringTable> framework;
    ASSERT_TRUE(mFactory->GetFrameworkStringTable(framework));
    framework->SetString(String(u"EDIT_CUT"), String(u"changed"));
    RCPtr<LStringTable> again;
    mFactory->GetFrameworkStringTable(again);
    EXPECT_TRUE(again->GetString(String(u"EDIT_CUT"), text));
    EXPECT_EQ(Narrow(text), "Cut");
}

struct SkinFontCase
{
    const char* attributes;
    ZVRESULT result;
    const char* name;
    float size;
    std::int32_t style;
};

void PrintTo(const SkinFontCase& c, std::ostream* out)
{
    *out << "skin set " << c.attributes;
}

class SkinFont : public testing::TestWithParam<SkinFontCase>
{
};

TEST_P(SkinFont, WritesOnlyWhatTheSkinSetGives)
{
    const auto& expected = GetParam();
    const auto factory = MakeFactory();
    ASSERT_EQ(Parse(*factory, SkinDocument(expected.attributes, "")), S_OK);
    String name(u"Default");
    float size = 8.0f;
    std::int32_t style = 0;
    EXPECT_EQ(factory->GetSkinFont(name, size, style), expected.result);
    EXPECT_EQ(Narrow(name), expected.name);
    EXPECT_EQ(size, expected.size);
    EXPECT_EQ(style, expected.style);
}

INSTANTIATE_TEST_SUITE_P(Table, SkinFont,
                         testing::Values(SkinFontCase{"", S_FALSE, "Default", 8.0f, 0},
                                         SkinFontCase{"FontName=\"Arial\" FontSize=\"9.75\" FontStyle=\"1\"",
                                                      S_OK, "Arial", 9.75f, 1},
                                         SkinFontCase{"FontName=\"Arial\"", S_OK, "Arial", 8.0f, 0},
                                         SkinFontCase{"FontSize=\"0.5\"", S_FALSE, "Default", 8.0f, 0},
                                         SkinFontCase{"FontSize=\"12\"", S_OK, "Default", 12.0f, 0},
                                         SkinFontCase{"FontStyle=\"2\"", S_OK, "Default", 8.0f, 2}));

TEST(ControlFactoryWithoutSkin, FindsNothingAndWritesNoFont)
{
    const auto factory = MakeFactory();
    EXPECT_FALSE(factory->FindSkinDescriptor(String(u"mainControl")));
    String name;
    float size = 1.0f;
    std::int32_t style = 0;
    EXPECT_EQ(factory->GetSkinFont(name, size, style), S_FALSE);
    RCPtr<LControl> control;
    factory->CreateControlByName(control, String(u"mainControl"), nullptr);
    EXPECT_FALSE(control);
}

} // namespace
