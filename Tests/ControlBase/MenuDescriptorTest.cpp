#include "ZVFramework/ControlBase/MenuDescriptor.h"
#include "Support/TestHelpers.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace ZV;

using ZVTest::Narrow;

using Rows = std::vector<std::pair<const char16_t*, const char16_t*>>;

StringPairArray Pairs(const Rows& rows)
{
    StringPairArray pairs;
    for (const auto& [key, text] : rows)
        pairs.Add({String(key), String(text)});
    return pairs;
}

// One line per item, indented by depth: "label=command", "-" for a separator,
// "label>" for a submenu, "[help]" when there is help.
void Describe(const LMenuDescriptor& menu, const std::string& indent, std::string& out)
{
    for (std::uint32_t i = 0; i != menu.GetItems().GetCount(); ++i)
    {
        const LMenuItemDescriptor& item = **menu.GetItems().GetAtConst(i);
        out += indent;
        if (item.IsSeparator())
            out += "-";
        else if (item.GetItems().GetCount() != 0)
            out += Narrow(item.GetLabel()) + ">";
        else
            out += Narrow(item.GetLabel()) + "=" + Narrow(item.GetCommand());
        if (!item.GetHelp().IsEmpty())
            out += "[" + Narrow(item.GetHelp()) + "]";
        out += "\n";
        Describe(item, indent + "  ", out);
    }
}

std::string Describe(const RCPtr<LMenuDescriptor>& menu)
{
    std::string out;
    Describe(*menu, "", out);
    return out;
}

TEST(MenuDescriptor, ItemsAreOwnedByTheirMenuAndBadIndexesSetNoOwner)
{
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    EXPECT_EQ(menu->AddItem(0, String(u"Open"), String(u"NID_OPEN"), 1, 0), 0);
    EXPECT_EQ(menu->AddSeparator(1), 1);
    const RCPtr<LMenuItemDescriptor> stray = LMenuItemDescriptor::Create(String(u"x"), String(), 1, 0);
    EXPECT_LT(menu->InsertItem(5, stray), 0);
    EXPECT_FALSE(stray->GetOwner());
    EXPECT_EQ((*menu->GetItems().GetAtConst(0))->GetOwner().Get(), menu.Get());
    EXPECT_EQ(menu->GetBackReferenceCount(), 2);

    LMenuDescriptor::ItemInfo info;
    EXPECT_EQ(menu->GetItemInfo(0, info), S_OK);
    EXPECT_EQ(info.enabled, 1);
    EXPECT_EQ(Narrow(info.label), "Open");
    EXPECT_EQ(menu->GetItemInfo(2, info), E_INVALIDARG);
    EXPECT_EQ(info.enabled, 0);
    EXPECT_TRUE(info.label.IsEmpty());
}

TEST(MenuDescriptor, ReleasingAMenuDetachesItsItems)
{
    RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    menu->AddItem(0, String(u"Open"), String(u"NID_OPEN"), 1, 0);
    const RCPtr<LMenuItemDescriptor> item = *menu->GetItems().GetAtConst(0);
    menu = nullptr;
    EXPECT_FALSE(item->GetOwner());
    EXPECT_EQ(item->GetReferenceCount(), 1);
}

TEST(MenuDescriptor, ACloneIsADeepCopyOwnedByItsNewParents)
{
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromPairs(
        Pairs({{u"00.FILE.", u"File|Files"}, {u"FILE.00.NID_OPEN", u"Open"}}));
    (*menu->GetItems().GetAtConst(0))->SetExtraText(String(u"extra"));
    const RCPtr<LMenuDescriptor> copy = menu->Clone();
    EXPECT_EQ(Describe(copy), Describe(menu));
    EXPECT_FALSE(copy->GetOwner());
    const RCPtr<LMenuItemDescriptor> file = *copy->GetItems().GetAtConst(0);
    EXPECT_NE(file.Get(), menu->GetItems().GetAtConst(0)->Get());
    EXPECT_EQ(file->GetOwner().Get(), copy.Get());
    EXPECT_EQ((*file->GetItems().GetAtConst(0))->GetOwner().Get(), file.Get());
    EXPECT_EQ(Narrow(file->GetExtraText()), "extra");
    EXPECT_EQ(Narrow(file->ToString()), "File");
}

struct BuildCase
{
    const char* name;
    Rows pairs;
    const char* menu;
};

class Building : public testing::TestWithParam<BuildCase>
{
};

TEST_P(Building, GivesTheMenu)
{
    EXPECT_EQ(Describe(LMenuDescriptor::BuildFromPairs(Pairs(GetParam().pairs))), GetParam().menu);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Building,
    testing::Values(
        BuildCase{"Nesting",
                  {{u"00.SEND.", u"Send"},
                   {u"01.-", u""},
                   {u"02.NID_EXIT", u"Exit"},
                   {u"DEV.00.NID_DEV", u"Device"},
                   {u"SEND.00.NID_A", u"A"},
                   {u"SEND.01.DEV.", u"More"}},
                  "Send>\n  A=NID_A\n  More>\n    Device=NID_DEV\n-\nExit=NID_EXIT\n"},
        BuildCase{"HelpAfterTheFirstBarKeepsItsBlanks",
                  {{u"00.NID_OPEN", u"Open Program | Open Program from disk.|x"}},
                  "Open Program =NID_OPEN[ Open Program from disk.|x]\n"},
        BuildCase{"AGapDropsTheRestOfItsList",
                  {{u"00.NID_A", u"A"}, {u"01.NID_B", u"B"}, {u"03.NID_D", u"D"}, {u"04.NID_E", u"E"}},
                  "A=NID_A\nB=NID_B\n"},
        BuildCase{"UnknownAndEmptySubmenusGiveNoItem",
                  {{u"00.NOPE.", u"Nope"}, {u"01.NID_A", u"A"}, {u"UNUSED.00.NID_U", u"U"}},
                  "A=NID_A\n"},
        BuildCase{"MalformedKeysAreSkipped",
                  {{u"00", u"bare"}, {u".00.NID_X", u"X"}, {u"00.NID_A", u"A"}},
                  "A=NID_A\n"},
        BuildCase{"ASubmenuNamingItselfGivesNoItem",
                  {{u"00.SUB.", u"Sub"}, {u"SUB.00.SUB.", u"Again"}, {u"SUB.01.NID_A", u"A"}},
                  "Sub>\n  A=NID_A\n"},
        BuildCase{"ACycleThroughTwoSubmenusStopsAtTheRepeat",
                  {{u"00.A.", u"A"}, {u"A.00.B.", u"B"}, {u"B.00.A.", u"back to A"}, {u"B.01.NID_X", u"X"}},
                  "A>\n  B>\n    X=NID_X\n"},
        BuildCase{"ASubmenuMayAppearTwiceOffThePath",
                  {{u"00.S.", u"One"}, {u"01.S.", u"Two"}, {u"S.00.NID_X", u"X"}},
                  "One>\n  X=NID_X\nTwo>\n  X=NID_X\n"}),
    [](const testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

TEST(MenuDescriptor, BuiltSubmenuItemsHaveNoOwner)
{
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromPairs(
        Pairs({{u"00.S.", u"S"}, {u"01.NID_B", u"B"}, {u"S.00.NID_X", u"X"}}));
    EXPECT_FALSE((*menu->GetItems().GetAtConst(0))->GetOwner());
    EXPECT_EQ((*menu->GetItems().GetAtConst(1))->GetOwner().Get(), menu.Get());
}

// count entries of one menu (the top one when menu is empty), each naming the same item.
void AddNumbered(StringPairArray& pairs, const String& menu, int count, const String& item)
{
    const String prefix = menu.IsEmpty() ? String() : menu + String(u".");
    for (int i = 0; i < count; ++i)
        pairs.Add({prefix + String::Format(u"%d.", i) + item, String(u"x")});
}

std::string BuildAndTrace(const StringPairArray& pairs, std::size_t& items)
{
    static std::string* sink = nullptr;
    std::string trace;
    sink = &trace;
    DebugStreams::SetDebuggerOutput([](std::string_view text) { *sink += text; });
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromPairs(pairs);
    DebugStreams::GetNarrowStream().flush();
    DebugStreams::SetDebuggerOutput(nullptr);
    std::string described;
    Describe(*menu, "", described);
    items = static_cast<std::size_t>(std::count(described.begin(), described.end(), '\n'));
    return trace;
}

// Submenus listed twice in each other once doubled the menu at every level: 22 of them made 2^22 items.
TEST(MenuDescriptor, ATableThatWouldBuildTooManyItemsIsRefusedWithATraceLine)
{
    StringPairArray pairs;
    AddNumbered(pairs, String(), 2, String(u"S0."));
    for (int level = 0; level < 22; ++level)
        AddNumbered(pairs, String::Format(u"S%d", level), 2, String::Format(u"S%d.", level + 1));
    pairs.Add({String(u"S22.0.NID_LEAF"), String(u"Leaf")});
    std::size_t items = 0;
    const std::string trace = BuildAndTrace(pairs, items);
    EXPECT_EQ(items, 0u);
    EXPECT_NE(trace.find("refusing a menu table"), std::string::npos) << trace;
}

TEST(MenuDescriptor, AMenuOfTheMostEntriesIsBuiltWhole)
{
    StringPairArray pairs;
    AddNumbered(pairs, String(), 4096, String(u"NID_A"));
    std::size_t items = 0;
    EXPECT_EQ(BuildAndTrace(pairs, items), "");
    EXPECT_EQ(items, 4096u);
    pairs.Add({String(u"4096.NID_A"), String(u"x")});
    EXPECT_NE(BuildAndTrace(pairs, items), "");
    EXPECT_EQ(items, 0u);
}

} // namespace
