#include "ZVFramework/ControlBase/ControlFactory.h"

#include "FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

const LLookDescriptor* Entry(const RCPtr<LLookList>& list, std::uint32_t index)
{
    return list->GetDataConst()[index].Get();
}

const LDockedPart& NonClient(const LLookDescriptor& look, std::uint32_t index)
{
    return *look.GetNonClientParts().GetDataConst()[index];
}

// The fixture skin, loaded from the resources ("::") or from its folder.
class MaterialFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mFactory->LoadApplicationResources(String(u"::"), 0x0409), S_OK); }

    const RCPtr<LLookList>& ToolTipLooks() const
    {
        return mFactory->FindSkinDescriptor(String(u"toolTip"))->GetSkinDescriptor()->LookList;
    }

    RCPtr<LControlFactory> mFactory = MakeFactory();
};

TEST_F(MaterialFixture, ALookListHoldsItsLooksByIndex)
{
    const auto& list = ToolTipLooks();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_TRUE(Entry(list, 0)->GetName() == "Normal");
    EXPECT_TRUE(Entry(list, 1)->GetName() == "Pressed");
    EXPECT_EQ(Entry(list, 2), Entry(list, 0));
}

TEST_F(MaterialFixture, ALookHoldsItsClientPartAndItsFramePartsInDocumentOrder)
{
    const LLookDescriptor& look = *Entry(ToolTipLooks(), 0);
    const LDockedPart::Offsets& client = look.GetClientPart()->Placement;
    EXPECT_EQ(client.Flags, 0xF);
    EXPECT_EQ(client.Left, 5);
    EXPECT_EQ(client.Right, -18);
    EXPECT_FALSE(client.HasWidth || client.HasHeight);
    ASSERT_EQ(look.GetNonClientParts().GetCount(), 2u);
    const LDockedPart::Offsets& top = NonClient(look, 0).Placement;
    EXPECT_TRUE(NonClient(look, 0).Part->Name == "SolidColor.Blue");
    EXPECT_EQ(top.Flags, LDockedPart::kTopOffset);
    EXPECT_EQ(top.Top, 2);
    EXPECT_TRUE(top.HasHeight);
    EXPECT_EQ(top.Height, 1);
    EXPECT_FALSE(top.HasWidth);
    const LDockedPart::Offsets& sides = NonClient(look, 1).Placement;
    EXPECT_EQ(sides.Flags, LDockedPart::kLeftOffset | LDockedPart::kRightOffset);
    EXPECT_EQ(sides.Right, -1);
    EXPECT_TRUE(sides.HasWidth);
    EXPECT_EQ(sides.Width, 4);
    EXPECT_FALSE(sides.HasHeight);
}

TEST_F(MaterialFixture, APicturePartNamesItsLowerCasedFileUnderTheResourcePrefix)
{
    const LVisualPartDescriptor& part = *Entry(ToolTipLooks(), 0)->GetClientPart()->Part;
    EXPECT_TRUE(part.Name == "A");
    EXPECT_EQ(Narrow(part.Image.Path), "::ce.png");
    EXPECT_EQ(part.Image.X, 162);
    EXPECT_EQ(part.Image.Y, 28);
    EXPECT_EQ(part.Image.Width, 5);
    EXPECT_EQ(part.Image.Height, 4);
    EXPECT_EQ(part.ResizeType, 1);
    EXPECT_EQ(part.ColorizerAlphaMod, 1.0f);
    EXPECT_FALSE(part.Colorizer);
    EXPECT_TRUE(part.Mask.Path.IsEmpty());
}

TEST_F(MaterialFixture, AColourPartAndAMaskedGradientPartKeepTheirColorizers)
{
    const LLookDescriptor& look = *Entry(ToolTipLooks(), 0);
    const LVisualPartDescriptor& solid = *NonClient(look, 0).Part;
    EXPECT_TRUE(solid.Image.Path.IsEmpty());
    EXPECT_EQ(solid.Width, 7);
    EXPECT_EQ(solid.Height, 3);
    EXPECT_EQ(solid.ResizeType, 2);
    EXPECT_EQ(solid.ColorizerAlphaMod, 0.5f);
    EXPECT_EQ(solid.Colorizer->ColorType, 0);
    EXPECT_EQ(solid.Colorizer->Color.GetARGB(), 0xFF3366CCu);

    const LVisualPartDescriptor& masked = *NonClient(look, 1).Part;
    EXPECT_EQ(Narrow(masked.Image.Path), "::session skin 2b.png");
    // Mask names keep their case.
    EXPECT_EQ(Narrow(masked.Mask.Path), "::Mask.PNG");
    EXPECT_EQ(masked.Mask.X, 3);
    EXPECT_EQ(masked.Mask.Y, 4);
    EXPECT_EQ(masked.Mask.Width, 2);
    const LColorizer& fade = *masked.Colorizer;
    EXPECT_EQ(fade.ColorType, 1);
    EXPECT_EQ(fade.Color.GetARGB(), 0xFF000000u);
    EXPECT_EQ(fade.GradientEndColor.GetARGB(), 0x80FFFFFFu);
    EXPECT_EQ(fade.GradientStartY, 0.5f);
    EXPECT_EQ(fade.GradientEndX, 1.0f);
    EXPECT_EQ(fade.GradientEndY, 0.25f);
}

TEST_F(MaterialFixture, TextPropertiesPlaceTheTextAndNameItsColourPart)
{
    const LLookDescriptor& look = *Entry(ToolTipLooks(), 0);
    ASSERT_TRUE(look.HasTextProperties());
    const auto& text = look.GetTextProperties();
    EXPECT_EQ(text.LeftAbs, 6);
    EXPECT_EQ(text.RightRel, 1.0f);
    EXPECT_EQ(text.RightAbs, -4);
    EXPECT_EQ(text.HAlign, 0.5f);
    EXPECT_EQ(text.TopRel, 0.15f);
    EXPECT_EQ(text.TopAbs, 1);
    EXPECT_EQ(text.BottomRel, 0.85f);
    EXPECT_EQ(text.BottomAbs, -1);
    EXPECT_EQ(text.VAlign, 0.5f);
    EXPECT_EQ(look.GetTextForegroundPart().Get(), NonClient(look, 0).Part.Get());
    EXPECT_FALSE(Entry(ToolTipLooks(), 1)->HasTextProperties());
}

TEST_F(MaterialFixture, ALookListWrittenInsideASkinIsThatSkinsList)
{
    const auto& dialog = *mFactory->FindSkinDescriptor(String(u"dialogAbout"));
    const auto& list = dialog.GetSubControls().GetDataConst()[0]->GetSkinDescriptor()->LookList;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 2u);
    EXPECT_FALSE(Entry(list, 0));
    EXPECT_TRUE(Entry(list, 1)->GetName() == "Pressed");
}

TEST(SkinMaterial, PicturePathsOfASkinFolderBeginWithTheFolder)
{
    const auto factory = MakeFactory();
    const String folder(ZV_CONTROLBASE_FIXTURES);
    ASSERT_EQ(factory->LoadApplicationResources(folder, 0x0409), S_OK);
    const auto& list = factory->FindSkinDescriptor(String(u"toolTip"))->GetSkinDescriptor()->LookList;
    EXPECT_EQ(Narrow(Entry(list, 0)->GetClientPart()->Part->Image.Path), Narrow(folder) + "/ce.png");
}

TEST(SkinMaterial, ThePicturePathsAreEveryImageAndMaskThatThePartsNameOnce)
{
    const auto factory = MakeFactory();
    const String folder(ZV_CONTROLBASE_FIXTURES);
    ASSERT_EQ(factory->LoadApplicationResources(folder, 0x0409), S_OK);
    std::vector<std::string> paths;
    for (const String& path : factory->GetPicturePaths())
        paths.push_back(Narrow(path));
    std::sort(paths.begin(), paths.end());
    const std::string prefix = Narrow(folder) + "/";
    EXPECT_EQ(paths, (std::vector<std::string>{prefix + "Mask.PNG", prefix + "ce.png",
                                               prefix + "session skin 2b.png"}));
    EXPECT_TRUE(MakeFactory()->GetPicturePaths().empty());

    // Two parts cut from one picture name it once.
    const auto twice = MakeFactory();
    ASSERT_EQ(Parse(*twice,
                    "<Zavora_Skin_Definitions><Application Name=\"Kestrane\"><Parts>"
                    "<Part Name=\"a\" Width=\"1\" Height=\"1\" ResizeType=\"Tile\" ImageFile=\"CE.png\" "
                    "ImageLocX=\"0\" ImageLocY=\"0\"/><Part Name=\"b\" Width=\"2\" Height=\"2\" "
                    "ResizeType=\"Tile\" ImageFile=\"ce.PNG\" ImageLocX=\"1\" ImageLocY=\"1\"/>"
                    "</Parts></Application></Zavora_Skin_Definitions>"),
              S_OK);
    const std::vector<String> once = twice->GetPicturePaths();
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(Narrow(once[0]), "ce.png");
}

// Small documents: the material, and one control "c" drawn by the look list "L".

RCPtr<LLookList> LookListOf(const std::string& material)
{
    const auto factory = MakeFactory();
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application Name=\"Kestrane\">" +
        material +
        "<Skins><Skin Name=\"Skin1\"><SubControl Name=\"c\" Class=\"Test.Label\"><Skin Name=\"k\" "
        "LookList=\"L\"/></SubControl></Skin></Skins></Application></Zavora_Skin_Definitions>";
    EXPECT_EQ(Parse(*factory, document), S_OK);
    return factory->FindSkinDescriptor(String(u"c"))->GetSkinDescriptor()->LookList;
}

const std::string kWholeClient = "OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\" OffsetBottom=\"0\"";

// The part "p" as the client part of the only look of "L"; null when it was not made.
RCPtr<LVisualPartDescriptor> PartOf(const std::string& colorizersAndParts)
{
    const auto list =
        LookListOf(colorizersAndParts + "<Looks><Look Name=\"l\"><ClientPart Name=\"p\" " + kWholeClient +
                   "/></Look></Looks><LookLists><LookList Name=\"L\" NumLooks=\"1\"><Look "
                   "Name=\"l\" Index=\"0\"/></LookList></LookLists>");
    const auto& client = Entry(list, 0)->GetClientPart();
    return client ? client->Part : nullptr;
}

RCPtr<LColorizer> ColorizerOf(const std::string& attributes)
{
    const auto part =
        PartOf("<Colorizer Name=\"c\" " + attributes +
               "/><Part Name=\"p\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" ColorizerName=\"c\"/>");
    return part ? part->Colorizer : nullptr;
}

TEST(SkinMaterial, AGradientLackingAnyOfItsAttributesIsASolidFill)
{
    const std::string points =
        "GradientStartX=\"2\" GradientStartY=\"3\" GradientEndX=\"4\" GradientEndY=\"5\"";
    const auto radial = ColorizerOf(
        "ColorType=\"RadialGradient\" Color=\"0xFF000000\" GradientEndColor=\"0x80FFFFFF\" " + points);
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->ColorType, 2);
    const auto incomplete =
        ColorizerOf("ColorType=\"LinearGradient\" Color=\"0xFF000000\" GradientEndColor=\"0x80FFFFFF\" "
                    "GradientStartX=\"2\" GradientEndY=\"5\"");
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(incomplete->ColorType, 0);
    EXPECT_EQ(incomplete->GradientEndColor.GetARGB(), 0u);
    EXPECT_EQ(incomplete->GradientStartX, 2.0f);
    EXPECT_EQ(incomplete->GradientEndY, 5.0f);
    // A solid fill reads no gradient attributes.
    const auto solid =
        ColorizerOf("ColorType=\"SolidFill\" Color=\"336699\" GradientEndColor=\"0x80FFFFFF\" " + points);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->Color.GetARGB(), 0x00336699u);
    EXPECT_EQ(solid->GradientEndColor.GetARGB(), 0u);
    EXPECT_EQ(solid->GradientStartX, 0.0f);
    EXPECT_EQ(ColorizerOf("ColorType=\"Gradient\" Color=\"0x80\"")->Color.GetARGB(), 0x80000000u);
    EXPECT_FALSE(ColorizerOf("ColorType=\"SolidFill\""));
}

TEST(SkinMaterial, PartsAreMadeFromWhatIsDefinedBeforeThem)
{
    const std::string blue = "<Colorizer Name=\"blue\" ColorType=\"SolidFill\" Color=\"0xFF0000FF\"/>";
    // The colorizer comes too late: a part with nothing to show is dropped.
    EXPECT_FALSE(PartOf(
        "<Part Name=\"p\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" ColorizerName=\"blue\"/>" + blue));
    EXPECT_FALSE(PartOf(blue + "<Part Name=\"p\" Width=\"1\" Height=\"1\" ColorizerName=\"blue\"/>"));

    const auto noLocY = PartOf(blue + "<Part Name=\"p\" Width=\"6\" Height=\"2\" ResizeType=\"tile\" "
                                      "ImageFile=\"CE.png\" ImageLocX=\"1\" ColorizerName=\"blue\"/>");
    ASSERT_TRUE(noLocY);
    EXPECT_TRUE(noLocY->Image.Path.IsEmpty());
    EXPECT_EQ(noLocY->Width, 6);
    EXPECT_EQ(noLocY->Height, 2);
    EXPECT_EQ(noLocY->ResizeType, 0);

    const auto emptyFiles =
        PartOf(blue + "<Part Name=\"p\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" "
                      "ImageFile=\"\" ImageLocX=\"0\" ImageLocY=\"0\" ColorizerName=\"blue\" "
                      "ColorizerMaskFile=\"\" MaskLocX=\"1\" MaskLocY=\"1\"/>");
    ASSERT_TRUE(emptyFiles);
    EXPECT_TRUE(emptyFiles->Image.Path.IsEmpty());
    EXPECT_TRUE(emptyFiles->Mask.Path.IsEmpty());

    const auto first = PartOf(blue + "<Part Name=\"p\" Width=\"1\" Height=\"1\" ResizeType=\"Center\" "
                                     "ColorizerName=\"blue\"/><Part Name=\"p\" Width=\"9\" Height=\"9\" "
                                     "ResizeType=\"Tile\" ColorizerName=\"blue\"/>");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width, 1);
    EXPECT_EQ(first->ResizeType, 2);
}

const std::string kSolidPart = "<Colorizer Name=\"blue\" ColorType=\"SolidFill\" Color=\"0xFF0000FF\"/>"
                               "<Part Name=\"p\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" "
                               "ColorizerName=\"blue\"/><Part Name=\"q\" Width=\"2\" Height=\"2\" "
                               "ResizeType=\"Stretch\" ColorizerName=\"blue\"/>";

std::string LooksAndList(const std::string& looks, const std::string& entries, int count = 2)
{
    return kSolidPart + "<Looks>" + looks + "</Looks><LookLists><LookList Name=\"L\" NumLooks=\"" +
           std::to_string(count) + "\">" + entries + "</LookList></LookLists>";
}

TEST(SkinMaterial, IncompleteOrUnresolvedLookChildrenAreIgnored)
{
    const std::string text = "TextLeftRel=\"0\" TextLeftAbs=\"6\" TextRightRel=\"1\" TextRightAbs=\"-4\" "
                             "TextHAlign=\"0.5\" TextTopRel=\"0.15\" TextTopAbs=\"0\" TextBottomRel=\"0.85\" "
                             "TextBottomAbs=\"0\"";
    const auto list = LookListOf(LooksAndList(
        "<Look Name=\"l\"><ClientPart Name=\"p\" OffsetLeft=\"0\" OffsetTop=\"0\" OffsetRight=\"0\"/>"
        "<NonClientParts><NonClientPart Name=\"missing\" OffsetLeft=\"1\"/></NonClientParts>"
        "<TextProperties " +
            text +
            " TextForegroundPart=\"p\"/>"
            "<TextProperties " +
            text + " TextVAlign=\"0.5\" TextForegroundPart=\"missing\"/></Look>",
        "<Look Name=\"l\" Index=\"0\"/>"));
    const LLookDescriptor& look = *Entry(list, 0);
    EXPECT_FALSE(look.GetClientPart());
    EXPECT_EQ(look.GetNonClientParts().GetCount(), 0u);
    EXPECT_FALSE(look.HasTextProperties());
}

TEST(SkinMaterial, ALookDefinedTwiceKeepsItsFirstDefinition)
{
    const auto list = LookListOf(LooksAndList("<Look Name=\"l\"><ClientPart Name=\"p\" " + kWholeClient +
                                                  "/></Look><Look Name=\"l\"><ClientPart Name=\"q\" " +
                                                  kWholeClient + "/></Look>",
                                              "<Look Name=\"l\" Index=\"0\"/>"));
    EXPECT_TRUE(Entry(list, 0)->GetClientPart()->Part->Name == "p");
}

TEST(SkinMaterial, ThePartsOfALookWithoutANameReachNoOtherLook)
{
    const auto list =
        LookListOf(LooksAndList("<Look Name=\"l\"><ClientPart Name=\"p\" " + kWholeClient +
                                    "/></Look><Look><ClientPart Name=\"q\" " + kWholeClient +
                                    "/><NonClientParts><NonClientPart Name=\"q\"/></NonClientParts>"
                                    "</Look>",
                                "<Look Name=\"l\" Index=\"0\"/>"));
    EXPECT_TRUE(Entry(list, 0)->GetClientPart()->Part->Name == "p");
    EXPECT_EQ(Entry(list, 0)->GetNonClientParts().GetCount(), 0u);
}

TEST(SkinMaterial, LookListEntriesOutsideTheListOrNamingUnknownLooksAreIgnored)
{
    const auto list = LookListOf(LooksAndList(
        "<Look Name=\"l\"/>", "<Look Name=\"l\" Index=\"2\"/><Look Name=\"l\" Index=\"-1\"/>"
                              "<Look Name=\"l\" Index=\"2147483647\"/><Look Name=\"x\" Index=\"0\"/>"
                              "<Look Name=\"l\" Index=\"1\"/><Look Name=\"l\"/>"));
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_FALSE(Entry(list, 0));
    EXPECT_TRUE(Entry(list, 1)->GetName() == "l");
}

TEST(SkinMaterial, OnlyANewLookListTakesEntries)
{
    const std::string entry = "<Look Name=\"m\" Index=\"1\"/>";
    const auto list = LookListOf(
        LooksAndList("<Look Name=\"l\"/><Look Name=\"m\"/>", "<Look Name=\"l\" Index=\"0\"/>") +
        // Without a name, with a negative size, named a second time: none of them is made.
        "<LookLists><LookList NumLooks=\"2\">" + entry + "</LookList><LookList Name=\"N\" NumLooks=\"-2\">" +
        entry + "</LookList><LookList Name=\"L\" NumLooks=\"2\">" + entry + "</LookList></LookLists>");
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_TRUE(Entry(list, 0)->GetName() == "l");
    EXPECT_FALSE(Entry(list, 1));
}

TEST(SkinMaterial, AnAbsurdLookListSizeIsRefusedLikeANegativeOne)
{
    for (const char* count : {"4097", "99999999999", "2147483647", "536870912"})
    {
        const auto list = LookListOf(
            LooksAndList("<Look Name=\"l\"/>", "<Look Name=\"l\" Index=\"0\"/>") +
            "<LookLists><LookList Name=\"Huge\" NumLooks=\"" + count +
            "\"/></LookLists><Skins><Skin Name=\"S2\"><SubControl Name=\"d\" "
            "Class=\"Test.Label\"><Skin Name=\"k\" LookList=\"Huge\"/></SubControl></Skin></Skins>");
        ASSERT_TRUE(list) << count;
        EXPECT_EQ(list->GetCount(), 2u) << count;
    }
    EXPECT_EQ(LookListOf(LooksAndList("<Look Name=\"l\"/>", "", 4096))->GetCount(), 4096u);
}

} // namespace
