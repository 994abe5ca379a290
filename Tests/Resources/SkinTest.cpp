#include "ResourceTestSupport.h"

#include "ZVFramework/ControlBase/XmlParser.h"
#include "ZVFramework/Platform/ResourceModule.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

// What the skin document itself declares, read straight from its text, to be
// compared with what the factory built from it.
class SkinCensus final : public IXmlContentHandler
{
public:
    struct Look
    {
        std::size_t NonClientParts = 0;
        bool HasText = false;
    };
    struct Control
    {
        std::string Class;
        std::string LookList;
        std::size_t CreateParams = 0;
        std::size_t Children = 0;
        XmlAttributes Attributes;
    };

    std::map<std::string, Look> Looks;
    std::map<std::string, std::vector<std::string>> LookLists;
    std::map<std::string, Control> Controls;

    void XMLStartElement(const String& name, const XmlAttributes& attributes) override
    {
        const std::string element = Utf8(name);
        const auto attribute = [&attributes](const char* key)
        {
            const auto found = attributes.find(Wide(key));
            return found == attributes.end() ? std::string() : Utf8(found->second);
        };
        if (element == "Look" && mInLooks)
        {
            mLook = attribute("Name");
            Looks.try_emplace(mLook);
        }
        else if (element == "Look" && !mLookList.empty())
            LookLists[mLookList].at(std::stoul(attribute("Index"))) = attribute("Name");
        else if (element == "NonClientPart")
            ++Looks[mLook].NonClientParts;
        else if (element == "TextProperties")
            Looks[mLook].HasText = true;
        else if (element == "Looks")
            mInLooks = true;
        else if (element == "LookList")
        {
            mLookList = attribute("Name");
            LookLists[mLookList].resize(std::stoul(attribute("NumLooks")));
        }
        else if (element == "SubControl")
        {
            if (!mPath.empty())
                ++Controls[Path()].Children;
            mPath.push_back(attribute("Name"));
            Control& control = Controls[Path()];
            control.Class = attribute("Class");
            control.Attributes = attributes;
        }
        else if (element == "Skin" && !mPath.empty())
            Controls[Path()].LookList = attribute("LookList");
        else if (element == "CreateParam")
            ++Controls[Path()].CreateParams;
    }

    void XMLEndElement(const String& name) override
    {
        const std::string element = Utf8(name);
        if (element == "Looks")
            mInLooks = false;
        else if (element == "LookList")
            mLookList.clear();
        else if (element == "SubControl")
            mPath.pop_back();
    }

    void XMLCharacterData(const String&) override {}

private:
    std::string Path() const
    {
        std::string path;
        for (const std::string& name : mPath)
            path += (path.empty() ? "" : "/") + name;
        return path;
    }

    bool mInLooks = false;
    std::string mLook;
    std::string mLookList;
    std::vector<std::string> mPath;
};

class Skin : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFactory = LoadedFactory();
        const auto resource = Platform::ResourceModule::Executable().Find("ZVXML", "APP_SKINS");
        ASSERT_TRUE(resource);
        CXmlParser::Error error;
        ASSERT_TRUE(CXmlParser::Parse({reinterpret_cast<const char*>(resource->data()), resource->size()},
                                      sCensus, error));
    }
    static void TearDownTestSuite() { sFactory = nullptr; }

    static const LControlDescriptor& Root() { return *sFactory->GetSkinSets().GetDataConst()[0]; }

    // Every look the controls of the skin can show.
    static std::set<const LLookDescriptor*> ShownLooks()
    {
        std::set<const LLookDescriptor*> looks;
        ForEachDescriptor(Root(),
                          [&looks](const LControlDescriptor& control, const std::string&)
                          {
                              const auto& list = control.GetSkinDescriptor()->LookList;
                              for (std::uint32_t i = 0; list && i < list->GetCount(); ++i)
                                  looks.insert(list->GetDataConst()[i].Get());
                          });
        return looks;
    }

    static RCPtr<LControlFactory> sFactory;
    static SkinCensus sCensus;
};

RCPtr<LControlFactory> Skin::sFactory;
SkinCensus Skin::sCensus;

TEST_F(Skin, HasOneSkinSetWithTheFourTopLevelControlsInOrder)
{
    ASSERT_EQ(sFactory->GetSkinSets().GetCount(), 1u);
    std::vector<std::string> names;
    const auto& controls = Root().GetSubControls();
    for (std::uint32_t i = 0; i < controls.GetCount(); ++i)
        names.push_back(Utf8(controls.GetDataConst()[i]->GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"contextMenu", "toolTip", "dialogAbout", "mainControl"}));
    String font;
    float size = 0.0f;
    std::int32_t style = -1;
    EXPECT_EQ(sFactory->GetSkinFont(font, size, style), S_OK);
    EXPECT_EQ(Utf8(font), "Arial");
    EXPECT_FLOAT_EQ(size, 9.0f);
}

// A name that does not resolve silently drops an element: every control, look
// list entry, part and text placement of the document must arrive.
TEST_F(Skin, LoadsEveryElementOfTheDocument)
{
    std::size_t visited = 0;
    ForEachDescriptor(Root(),
                      [&visited](const LControlDescriptor& control, const std::string& path)
                      {
                          SCOPED_TRACE(path);
                          ++visited;
                          const SkinCensus::Control& declared = sCensus.Controls.at(path);
                          EXPECT_EQ(Utf8(control.GetClass()), declared.Class);
                          EXPECT_EQ(control.GetSubControls().GetCount(), declared.Children);
                          const std::size_t params =
                              control.GetCreateParams() ? control.GetCreateParams()->GetEntries().size() : 0;
                          EXPECT_EQ(params, declared.CreateParams);
                          const auto& list = control.GetSkinDescriptor()->LookList;
                          ASSERT_TRUE(list) << declared.LookList;
                          const std::vector<std::string>& entries = sCensus.LookLists.at(declared.LookList);
                          ASSERT_EQ(list->GetCount(), entries.size());
                          for (std::uint32_t i = 0; i < list->GetCount(); ++i)
                          {
                              const RCPtr<LLookDescriptor>& look = list->GetDataConst()[i];
                              ASSERT_TRUE(look) << declared.LookList << " entry " << i;
                              EXPECT_EQ(Utf8(look->GetName()), entries[i]);
                              const SkinCensus::Look& written = sCensus.Looks.at(entries[i]);
                              EXPECT_TRUE(look->GetClientPart()) << entries[i];
                              EXPECT_EQ(look->GetNonClientParts().GetCount(), written.NonClientParts)
                                  << entries[i];
                              EXPECT_EQ(look->HasTextProperties(), written.HasText) << entries[i];
                          }
                      });
    EXPECT_EQ(visited, sCensus.Controls.size());
}

// Without an explicit offset a size takes the default of 16 by 40 pixels, on top of whatever
// reference it names (a view filling its parent would run 16 pixels past its right edge).
TEST_F(Skin, GivesEveryControlAnExplicitSize)
{
    for (const auto& [path, control] : sCensus.Controls)
    {
        for (const char* axis : {"X", "Y"})
        {
            EXPECT_TRUE(control.Attributes.contains(Wide(std::string(axis) + "SizeToControl"))) << path << " " << axis;
            EXPECT_TRUE(control.Attributes.contains(Wide(std::string(axis) + "SizeAbs"))) << path << " " << axis;
        }
    }
}

TEST_F(Skin, ResolvesEveryPictureItShowsToAnEmbeddedPicture)
{
    std::size_t pictures = 0;
    const auto check = [&pictures](const RCPtr<LVisualPartDescriptor>& part)
    {
        if (!part || part->Image.Path.IsEmpty())
            return;
        ++pictures;
        const auto& image = part->Image;
        SCOPED_TRACE(Utf8(part->Name) + " in " + Utf8(image.Path));
        EXPECT_EQ(Utf8(image.Path).substr(0, 2), "::");
        const ConstRCPtr<LBitmap> bitmap = LBitmap::GetCachedBitmap(image.Path);
        ASSERT_TRUE(bitmap);
        const RectT<std::int32_t>& bounds = bitmap->GetSourceRect();
        EXPECT_GT(image.Width, 0);
        EXPECT_GT(image.Height, 0);
        EXPECT_GE(image.X, 0);
        EXPECT_GE(image.Y, 0);
        EXPECT_LE(image.X + image.Width, bounds.width);
        EXPECT_LE(image.Y + image.Height, bounds.height);
    };
    for (const LLookDescriptor* look : ShownLooks())
    {
        check(look->GetClientPart()->Part);
        const auto& parts = look->GetNonClientParts();
        for (std::uint32_t i = 0; i < parts.GetCount(); ++i)
            check(parts.GetDataConst()[i]->Part);
    }
    EXPECT_GT(pictures, 0u);
}

// Text takes its colour from a solid colour part's pixel (0, 0); a picture or
// gradient there cannot be drawn, an empty part draws invisible text.
TEST_F(Skin, DrawsTextWithVisibleSolidColours)
{
    for (const LLookDescriptor* look : ShownLooks())
    {
        if (!look->HasTextProperties())
            continue;
        SCOPED_TRACE(Utf8(look->GetName()));
        const RCPtr<LVisualPartDescriptor>& part = look->GetTextForegroundPart();
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->Image.Path.IsEmpty());
        ASSERT_TRUE(part->Colorizer);
        EXPECT_EQ(part->Colorizer->ColorType, 0);
        EXPECT_GT(part->Colorizer->Color.a, 0.5f);
        EXPECT_GE(part->Width, 1);
        EXPECT_GE(part->Height, 1);
    }
}

// The alpha a part shows at the centre of its picture or colour.
float CentreAlpha(const LVisualPartDescriptor& part)
{
    if (part.Image.Path.IsEmpty())
        return part.Colorizer ? part.Colorizer->Color.a * part.ColorizerAlphaMod : 0.0f;
    const auto& image = part.Image;
    const ConstRCPtr<LBitmap> bitmap = LBitmap::GetCachedBitmap(image.Path);
    return bitmap ? bitmap->GetPixel(image.X + image.Width / 2, image.Y + image.Height / 2).a : 0.0f;
}

// The pointer passes through pixels of alpha 0, so every look of a control
// that takes clicks must show some alpha where it is clicked.
TEST_F(Skin, KeepsClickableControlsOpaqueToThePointer)
{
    const std::set<std::string> clickable = {
        "Framework.Button",      "Framework.ComboBox",      "Framework.ComboMenu", "Framework.MenuItem",
        "Framework.ListBoxItem", "Framework.ScrollChannel", "Framework.TextBox"};
    // The slider's thumbs have no size and the menu rows' check boxes are drawn for the row.
    const std::set<std::string> passive = {"thumbEnd", "thumbStart", "checkBox"};
    std::size_t checked = 0;
    ForEachDescriptor(Root(),
                      [&](const LControlDescriptor& control, const std::string& path)
                      {
                          if (!clickable.contains(Utf8(control.GetClass())) ||
                              passive.contains(Utf8(control.GetName())))
                              return;
                          ++checked;
                          const auto& list = control.GetSkinDescriptor()->LookList;
                          for (std::uint32_t i = 0; i < list->GetCount(); ++i)
                          {
                              const LLookDescriptor& look = *list->GetDataConst()[i];
                              EXPECT_GT(CentreAlpha(*look.GetClientPart()->Part), 0.0f)
                                  << path << " look " << Utf8(look.GetName());
                          }
                      });
    EXPECT_GT(checked, 40u);
}

// Drop-down lists, menus and the tooltip float above the window's tree.
TEST_F(Skin, FloatsListsMenusAndTheTooltipAboveEverything)
{
    std::size_t floating = 0;
    ForEachDescriptor(Root(),
                      [&floating](const LControlDescriptor& control, const std::string& path)
                      {
                          const std::string name = Utf8(control.GetName());
                          if (name != "listBox" && name != "popupMenu" && name != "contextMenu" &&
                              name != "toolTip")
                              return;
                          ++floating;
                          const LLayoutDescriptor& layout = *control.GetLayoutDescriptor();
                          EXPECT_FALSE(layout.ClipToParent) << path;
                          EXPECT_GE(layout.ZOrder, 9997) << path;
                      });
    EXPECT_EQ(floating, 7u + 3u);
}

// Look lists as long as the indexes their controls choose from.
TEST_F(Skin, GivesEachControlEveryLookItsStatesIndex)
{
    const std::map<std::string, std::uint32_t> looks = {
        {"Framework.Button", 14},      {"Framework.ListBoxItem", 14}, {"Framework.MenuItem", 14},
        {"Framework.TextBox", 14},     {"Framework.ComboBox", 7},     {"Framework.ComboMenu", 4},
        {"Framework.ScrollChannel", 3}};
    ForEachDescriptor(Root(),
                      [&looks](const LControlDescriptor& control, const std::string& path)
                      {
                          const auto expected = looks.find(Utf8(control.GetClass()));
                          if (expected != looks.end())
                          {
                              EXPECT_EQ(control.GetSkinDescriptor()->LookList->GetCount(), expected->second)
                                  << path;
                          }
                      });
}

// Every control that has its own text table sits in the skin where the table
// is looked up: under a parent of the table's class.
TEST_F(Skin, PlacesEveryLabelledControlUnderTheClassItsTableNames)
{
    const RCPtr<LControlFactory> factory = sFactory;
    std::set<std::string> placed;
    ForEachDescriptor(Root(),
                      [&](const LControlDescriptor& control, const std::string&)
                      {
                          const LControlDescriptor* parent = control.GetParent();
                          const std::string owner =
                              parent->GetParent() ? Utf8(parent->GetClass()) : "Kestrane";
                          placed.insert(owner + "|" + Utf8(control.GetName()));
                      });
    for (const char* id : {"Kestrane|mainControl",
                           "Kestrane|dialogAbout",
                           "Kestrane|toolTip",
                           "Framework.PopupMenu|templateItem",
                           "Kestrane.DialogAbout|labelProduct",
                           "Kestrane.DialogAbout|labelCopyright",
                           "Kestrane.MainControl|mainMenu",
                           "Kestrane.MainControl.DeviceView|arpeggiatorLabel",
                           "Kestrane.ProgramBankPanel|program1Label",
                           "Kestrane.ProgramBankPanel|program4Label",
                           "Kestrane.MidiChannel|midiChannelLabel",
                           "Kestrane.MidiChannel|midiChannelComboBox",
                           "Kestrane.Octave|octaveLabel",
                           "Kestrane.Transpose|transposeLabel",
                           "Kestrane.Arpeggiator|arpEnabledButton",
                           "Kestrane.Arpeggiator|tempoLabel",
                           "Kestrane.Arpeggiator|tapTempoLabel",
                           "Kestrane.Arpeggiator|noteRepeatClockLabel",
                           "Kestrane.Arpeggiator|noteRepeatTimeDivLabel",
                           "Kestrane.Arpeggiator|arpModeLabel",
                           "Kestrane.Arpeggiator|arpOctaveLabel",
                           "Kestrane.Arpeggiator|arpLatchLabel",
                           "Kestrane.Arpeggiator|noteRepeatTimeDivisionComboBox",
                           "Kestrane.Arpeggiator|noteRepeatClockComboBox",
                           "Kestrane.Arpeggiator|tapTempComoBox",
                           "Kestrane.Arpeggiator|arpModeComboBox",
                           "Kestrane.Arpeggiator|arpOctaveComboBox",
                           "Kestrane.Arpeggiator|arpLatchComboBox"})
    {
        EXPECT_TRUE(placed.contains(id)) << id;
        EXPECT_TRUE(FindTable(*factory, id)) << id;
    }
}

// The children each screen finds by name when it starts: a missing one stops
// the program or leaves a screen without its control.
struct Child
{
    const char* Name;
    const char* Class;
};

struct Screen
{
    const char* Path;
    std::vector<Child> Children;
};

class ScreenChildren : public Skin, public testing::WithParamInterface<Screen>
{
};

TEST_P(ScreenChildren, ArePresentWithTheirClasses)
{
    const LControlDescriptor* screen = FindDescriptor(*sFactory, GetParam().Path);
    ASSERT_TRUE(screen);
    for (const auto& [name, cls] : GetParam().Children)
    {
        const LControlDescriptor* child = FindChild(*screen, name);
        ASSERT_TRUE(child) << name;
        EXPECT_EQ(Utf8(child->GetClass()), cls) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editor, ScreenChildren,
    testing::Values(
        Screen{"",
               {{"contextMenu", "Framework.PopupMenu"},
                {"toolTip", "Framework.ToolTip"},
                {"dialogAbout", "Kestrane.DialogAbout"},
                {"mainControl", "Kestrane.MainControl"}}},
        Screen{"mainControl",
               {{"mainMenu", "Framework.MainMenu"}, {"viewDevice", "Kestrane.MainControl.DeviceView"}}},
        Screen{"mainControl/mainMenu", {{"templateMenu", "Framework.ComboMenu"}}},
        Screen{"mainControl/mainMenu/templateMenu", {{"popupMenu", "Framework.PopupMenu"}}},
        Screen{"mainControl/viewDevice",
               {{"arpeggiator", "Kestrane.Arpeggiator"},
                {"midiChannel", "Kestrane.MidiChannel"},
                {"transposePanel", "Kestrane.TransposePanel"},
                {"programBankPanel", "Kestrane.ProgramBankPanel"},
                {"arpeggiatorLabel", "Framework.Label"},
                {"companyLabel", "Framework.Label"},
                {"productLabel", "Framework.Label"},
                {"productImage", "Framework.Label"}}},
        Screen{"mainControl/viewDevice/programBankPanel",
               {{"sendProgram1", "Framework.Button"},
                {"sendProgram2", "Framework.Button"},
                {"sendProgram3", "Framework.Button"},
                {"sendProgram4", "Framework.Button"},
                {"getProgram1", "Framework.Button"},
                {"getProgram2", "Framework.Button"},
                {"getProgram3", "Framework.Button"},
                {"getProgram4", "Framework.Button"},
                {"program1Label", "Framework.Label"},
                {"program2Label", "Framework.Label"},
                {"program3Label", "Framework.Label"},
                {"program4Label", "Framework.Label"}}},
        Screen{"mainControl/viewDevice/arpeggiator",
               {{"noteRepeatTimeDivisionComboBox", "Framework.ComboBox"},
                {"noteRepeatClockComboBox", "Framework.ComboBox"},
                {"tapTempComoBox", "Framework.ComboBox"},
                {"tempoNumericUpDown", "Framework.NumericUpDown"},
                {"arpEnabledButton", "Framework.Button"},
                {"arpLatchComboBox", "Framework.ComboBox"},
                {"arpOctaveComboBox", "Framework.ComboBox"},
                {"arpModeComboBox", "Framework.ComboBox"},
                {"tempoLabel", "Framework.Label"},
                {"tapTempoLabel", "Framework.Label"},
                {"noteRepeatTimeDivLabel", "Framework.Label"},
                {"noteRepeatClockLabel", "Framework.Label"},
                {"arpOctaveLabel", "Framework.Label"},
                {"arpModeLabel", "Framework.Label"},
                {"arpLatchLabel", "Framework.Label"}}},
        Screen{"mainControl/viewDevice/midiChannel",
               {{"midiChannelComboBox", "Framework.ComboBox"}, {"midiChannelLabel", "Framework.Label"}}},
        Screen{"mainControl/viewDevice/transposePanel",
               {{"octave", "Kestrane.Octave"}, {"transpose", "Kestrane.Transpose"}}},
        Screen{"mainControl/viewDevice/transposePanel/octave",
               {{"octaveNumericUpDown", "Framework.NumericUpDown"}, {"octaveLabel", "Framework.Label"}}},
        Screen{
            "mainControl/viewDevice/transposePanel/transpose",
            {{"transposeNumericUpDown", "Framework.NumericUpDown"}, {"transposeLabel", "Framework.Label"}}},
        Screen{"dialogAbout",
               {{"labelProduct", "Framework.Label"},
                {"labelCopyright", "Framework.Label"},
                {"companyLogo", "Framework.Label"},
                {"productLogo", "Framework.Label"}}}));

// The children that composite controls find by name, wherever the skin uses them.
TEST_F(Skin, GivesEveryCompositeControlTheChildrenItFinds)
{
    const std::map<std::string, std::vector<Child>> composites = {
        {"Framework.ScrollBar",
         {{"dec", "Framework.Button"}, {"inc", "Framework.Button"}, {"channel", "Framework.ScrollChannel"}}},
        {"Framework.ScrollChannel", {{"thumb", "Framework.Button"}}},
        {"Framework.PopupMenu",
         {{"hBar", "Framework.ScrollBar"},
          {"vBar", "Framework.ScrollBar"},
          {"corner", "Framework.Label"},
          {"templateItem", "Framework.MenuItem"}}},
        {"Framework.MenuItem", {{"hotKeyLabel", "Framework.Label"}, {"checkBox", "Framework.Button"}}},
        {"Framework.ComboBox", {{"listBox", "Framework.ListBox"}}},
        {"Framework.ListBox",
         {{"vBar", "Framework.ScrollBar"},
          {"corner", "Kestrane.MainControl.DeviceView.ControllerBody"},
          {"templateItem", "Framework.ListBoxItem"}}},
        {"Framework.NumericUpDown",
         {{"textBox", "Framework.TextBox"},
          {"buttonUp", "Framework.Button"},
          {"buttonDown", "Framework.Button"},
          {"slider1", "Framework.Slider"}}},
    };
    std::map<std::string, int> seen;
    ForEachDescriptor(Root(),
                      [&](const LControlDescriptor& control, const std::string& path)
                      {
                          const auto expected = composites.find(Utf8(control.GetClass()));
                          if (expected == composites.end())
                              return;
                          ++seen[expected->first];
                          for (const auto& [name, cls] : expected->second)
                          {
                              const LControlDescriptor* child = FindChild(control, name);
                              ASSERT_TRUE(child) << path << "/" << name;
                              EXPECT_EQ(Utf8(child->GetClass()), cls) << path << "/" << name;
                          }
                      });
    EXPECT_EQ(seen["Framework.ComboBox"], 7);
    EXPECT_EQ(seen["Framework.NumericUpDown"], 3);
    EXPECT_EQ(seen["Framework.PopupMenu"], 2);
}

} // namespace
