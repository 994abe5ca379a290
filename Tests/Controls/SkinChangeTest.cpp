// A skin change while the window is open: the application selects the second
// skin set of a document, and the controls already on screen take its looks,
// places and templates without being made again.

#include "Controls/ListBoxTestSupport.h"
#include "Controls/MenuTestSupport.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/MainMenu.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Controls/Slider.h"

#include <array>
#include <span>

namespace
{

using namespace ZV;
using namespace ZVTest;

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kRed = 0xFFFF0000;

class SkinChange : public ControlKit
{
protected:
    // "top" holds the first sub-controls under skin set 0 and the second under skin set 1; the window
    // opens with skin set 0.
    void MakeTwoSkins(const std::string& first, const std::string& second)
    {
        const auto skinSet = [](const char* name, const std::string& children, const char* lookList)
        {
            return std::string("<Skin Name=\"") + name + "\">" +
                   Control("Framework.Panel", "top", At(0, 0, 200, 100), children, "", lookList) + "</Skin>";
        };
        Make("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application "
             "Name=\"Kestrane\">" +
             KitMaterial() + "<Skins>" + skinSet("Skin1", first, "Plain") +
             skinSet("Skin2", second, "Framed") + "</Skins></Application></Zavora_Skin_Definitions>");
    }
    // A list box "list" with a vertical bar and a template row of that height.
    static std::string ListBox(int rowHeight, const char* lookList)
    {
        return Control("Framework.ListBox", "list", At(0, 0, 100, 50), VerticalBar() + TemplateRow(rowHeight),
                       "", lookList);
    }
    // A slider "s" with its two track markers, "thumbStart" and "thumbEnd": 10 pixels square in the look
    // list "States14" under skin set 0, 12 in "Framed" under skin set 1.
    void MakeTwoSliderSkins()
    {
        const auto slider = [](int size, const char* lookList)
        {
            const auto marker = [&](const char* name, int x)
            { return Control("Framework.Button", name, At(x, 0, size, size), "", "", lookList); };
            return Control("Framework.Slider", "s", At(10, 10, 120, 30),
                           marker("thumbStart", 0) + marker("thumbEnd", 100), "", "Track");
        };
        MakeTwoSkins(slider(10, "States14"), slider(12, "Framed"));
    }
    void LoadStrings(std::span<const std::array<const char*, 3>> rows)
    {
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        EXPECT_EQ(mFactory->LoadStringTables(
                      mFolder.WriteUtf16("StringTables.xml", StringTableDocument(rows)), framework, 0x0409),
                  S_OK);
    }
    static std::uint32_t Pixel(LControl& control, PointT<std::int32_t> point)
    {
        std::uint32_t colour = 0;
        return control.GetLookPixel(colour, point, 0);
    }
    static RectT<std::int32_t> Rect(const LControl& control) { return control.GetRect().ToIntRect(); }
};

TEST_F(SkinChange, TheOpenWindowTakesTheNewLooksAndPlacesAndKeepsItsFocus)
{
    MakeTwoSkins(Control("Framework.Button", "box", At(10, 10, 40, 20), "", "", "Plain"),
                 Control("Framework.Button", "box", At(50, 30, 60, 24), "", "", "Framed"));
    const RCPtr<LControl> top = Find("");
    const RCPtr<LControl> box = Get("box");
    ASSERT_TRUE(top && box);
    mServices.Active = true;
    box->SetFocus(true);
    ASSERT_EQ(Focused(), box);
    const Platform::CursorHandle cursor = mServices.Cursor;
    EXPECT_EQ(Pixel(*top, {5, 5}), kBlue);
    EXPECT_EQ(Pixel(*box, {5, 10}), kBlue);
    mServices.Calls.clear();

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    // The same controls, in the second skin set's looks: a red client under a green line.
    EXPECT_EQ(Find(""), top);
    EXPECT_EQ(Get("box"), box);
    EXPECT_EQ(Pixel(*top, {5, 5}), kRed);
    EXPECT_EQ(Pixel(*box, {5, 10}), kRed);
    EXPECT_EQ(Rect(*box), (RectT<std::int32_t>{50, 30, 60, 24}));
    EXPECT_EQ(mFactory->GetCurrentSkinIndex(), 1);
    EXPECT_THAT(mServices.Calls, testing::Contains("invalidate 0,0,200,100"));
    // The focus came back and the busy cursor went.
    EXPECT_EQ(Focused(), box);
    EXPECT_EQ(mServices.Cursor, cursor);
}

TEST_F(SkinChange, AControlTheNewSkinSetLacksKeepsItsLook)
{
    MakeTwoSkins(Control("Framework.Button", "box", At(10, 10, 40, 20), "", "", "Plain"), "");
    const RCPtr<LControl> box = Get("box");
    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);
    EXPECT_EQ(Get("box"), box);
    EXPECT_EQ(Pixel(*box, {5, 10}), kBlue);
    EXPECT_EQ(Rect(*box), (RectT<std::int32_t>{10, 10, 40, 20}));
}

TEST_F(SkinChange, AListBoxMeasuresTheNewRowTemplate)
{
    MakeTwoSkins(ListBox(10, "Plain"), ListBox(14, "Framed"));
    const RCPtr<LListBox> list = Get<LListBox>("list");
    ASSERT_TRUE(list);
    list->InsertItem(0, LListBox::MakeTextObject(String(u"one")));
    ASSERT_EQ(list->GetRowHeight(), 10);

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    EXPECT_EQ(Get<LListBox>("list"), list);
    EXPECT_EQ(list->GetRowHeight(), 14);
    EXPECT_EQ(Pixel(*list, {20, 20}), kRed);
    EXPECT_FALSE(list->FindChild(String(u"templateItem"))) << "the measured template row is closed";
    EXPECT_EQ(Narrow(list->GetItemText(0)), "one");
}

// The rows already made take the new template too: each at its height, one under the other, showing
// its item.
TEST_F(SkinChange, AListBoxsExistingRowsTakeTheTallerTemplate)
{
    MakeTwoSkins(ListBox(10, "Plain"), ListBox(14, "Framed"));
    const RCPtr<LListBox> list = Get<LListBox>("list");
    ASSERT_TRUE(list);
    for (const char16_t* text : {u"one", u"two", u"three"})
        list->InsertItem(list->GetItemCount(), LListBox::MakeTextObject(String(text)));
    list->SelectRange(1, 1, true);
    list->SetItemMark(1, true);
    const std::int32_t rows = list->GetRowCount();
    ASSERT_GE(rows, 3);
    ASSERT_EQ(Rect(*list->GetRowControl(1)).height, 10);
    const std::int32_t stateLook = list->GetRowControl(1)->GetActiveLookIndex();
    ASSERT_EQ(stateLook, LListBoxItem::MarkedShift + LListBoxItem::SelectedShift);

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    ASSERT_GE(list->GetRowCount(), rows);
    for (std::int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        const RCPtr<LListBoxItem> control = list->GetRowControl(row);
        ASSERT_TRUE(control) << row;
        EXPECT_EQ(Rect(*control).height, 14) << row;
        EXPECT_EQ(Rect(*control).y, 14 * row) << row;
    }
    EXPECT_EQ(Narrow(list->GetRowControl(2)->GetText()), "three");
    // The selected, marked row shows that state in the new template's looks.
    EXPECT_EQ(list->GetRowControl(1)->GetActiveLookIndex(), stateLook);
}

TEST_F(SkinChange, AListBoxRefusesAnUnknownSkinChildWithoutAControl)
{
    MakeTwoSkins(ListBox(10, "Plain"), "");
    const RCPtr<LListBox> list = Get<LListBox>("list");
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Framework.Label"), String(u"other"), nullptr);
    EXPECT_EQ(list->AttachChild(nullptr, descriptor), E_FAIL);
    EXPECT_EQ(list->AttachChild(Get("list/vBar"), nullptr), S_OK);
}

TEST_F(SkinChange, TheMenuBarMakesItsTitlesAgainFromTheNewTemplateWithTheirMenus)
{
    using Row = std::array<const char*, 3>;
    const Row rows[] = {
        Row{"Framework.Panel|bar", "MENU_LABEL.00", "File"},
        Row{"Framework.Panel|bar", "MENU_LABEL.01", "Help"},
        Row{"Framework.Panel|bar", "CONTEXT_MENU0.00.NID_OPEN", "Open"},
        Row{"Framework.Panel|bar", "CONTEXT_MENU0.01.NID_EXIT", "Exit"},
        Row{"Framework.Panel|bar", "CONTEXT_MENU1.00.NID_ABOUT", "About"},
    };
    LoadStrings(rows);
    const auto bar = [](int width, const char* lookList)
    {
        const std::string popup =
            Control("Framework.PopupMenu", "popupMenu",
                    "IsVisible=\"False\" ClipToParent=\"False\" YPositionToControl=\"Parent\" "
                    "YPositionRel=\"1\" XSizeAbs=\"80\" YSizeAbs=\"60\"",
                    MenuRow(), "", "Plain");
        return Control(
            "Framework.MainMenu", "bar", At(0, 0, 200, 16),
            Control("Framework.ComboMenu", "templateMenu", At(0, 0, width, 16), popup, "", lookList), "",
            "Plain");
    };
    MakeTwoSkins(bar(40, "States7"), bar(50, "Framed"));
    const RCPtr<LMainMenu> menuBar = Get<LMainMenu>("bar");
    ASSERT_TRUE(menuBar);
    ASSERT_EQ(menuBar->GetMenuCount(), 2u);
    EXPECT_EQ(Rect(*Get("bar/Help")).x, 40);

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    ASSERT_EQ(menuBar->GetMenuCount(), 2u);
    const RCPtr<LComboMenu> file = Get<LComboMenu>("bar/File");
    const RCPtr<LComboMenu> help = Get<LComboMenu>("bar/Help");
    ASSERT_TRUE(file && help);
    EXPECT_EQ(Rect(*file), (RectT<std::int32_t>{0, 0, 50, 16}));
    EXPECT_EQ(Rect(*help), (RectT<std::int32_t>{50, 0, 50, 16}));
    EXPECT_EQ(Pixel(*file, {10, 8}), kRed);
    EXPECT_EQ(Narrow(file->GetText()), "File");
    const RCPtr<LPopupMenu> popup = file->GetPopupMenu();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetItemCount(), 2);
    EXPECT_EQ(Narrow(popup->GetItemText(0)), "Open");
    EXPECT_EQ(Narrow(help->GetPopupMenu()->GetItemText(0)), "About");
}

TEST_F(SkinChange, TheSliderThumbFollowsTheNewTrackStart)
{
    MakeTwoSliderSkins();
    const RCPtr<LSlider> s = Get<LSlider>("s");
    ASSERT_TRUE(s && s->GetThumb());
    const RCPtr<LButton> thumb = s->GetThumb();
    s->SetNormalizedValue(0.5);
    ASSERT_EQ(Rect(*thumb), (RectT<std::int32_t>{50, 0, 10, 10}));

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    EXPECT_EQ(s->GetThumb(), thumb);
    EXPECT_TRUE(thumb->IsVisible(false));
    EXPECT_EQ(Rect(*thumb), (RectT<std::int32_t>{50, 0, 12, 12}));
    EXPECT_EQ(Pixel(*thumb, {6, 6}), kRed);
    // Only the thumb may come without a descriptor.
    EXPECT_EQ(s->AttachChild(Get("s/thumbEnd"), nullptr), E_FAIL);
}

// The two markers only mark the track: hidden when the slider was made, hidden after a skin change
// too, and the thumb's reference point follows the new track start's size.
TEST_F(SkinChange, TheSliderKeepsItsTrackMarkersHidden)
{
    MakeTwoSliderSkins();
    const RCPtr<LSlider> s = Get<LSlider>("s");
    ASSERT_TRUE(s);
    for (const char* marker : {"s/thumbStart", "s/thumbEnd"})
        ASSERT_FALSE(Get(marker)->IsVisible(false)) << marker;
    ASSERT_EQ(s->GetReferencePoint(), (PointT<std::int32_t>{5, 5}));

    EXPECT_EQ(GetApplication()->SetSkin(1), S_OK);

    for (const char* marker : {"s/thumbStart", "s/thumbEnd"})
    {
        ASSERT_TRUE(Get(marker)) << marker;
        EXPECT_FALSE(Get(marker)->IsVisible(false)) << marker;
    }
    EXPECT_EQ(s->GetReferencePoint(), (PointT<std::int32_t>{6, 6}));
    EXPECT_TRUE(s->GetThumb()->IsVisible(false));
}

} // namespace
