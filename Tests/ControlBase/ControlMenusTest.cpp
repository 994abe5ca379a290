#include "ControlBase/EditorControlDoubles.h"
#include "ZVFramework/ControlBase/ControlParams.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

// A control whose string table the test fills directly.
class TableControl final : public TraceControl
{
public:
    using TraceControl::TraceControl;
    RCPtr<LStringTable>& GetStringTable(RCPtr<LStringTable>& table) override
    {
        table = mTable;
        return table;
    }
    RCPtr<LStringTable> mTable = MakeRC<LStringTable>();
};

std::string Labels(const LMenuDescriptor& menu)
{
    std::string out;
    for (std::uint32_t i = 0; i != menu.GetItems().GetCount(); ++i)
        out += Narrow((*menu.GetItems().GetAtConst(i))->GetLabel()) + ";";
    return out;
}

std::vector<std::string> Menus(LControl& control)
{
    RCPtrArray<LMenuDescriptor, 1, 0> menus;
    EXPECT_EQ(control.CreateContextMenuDescriptors(menus), 1);
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i != menus.GetCount(); ++i)
        out.push_back(Labels(**menus.GetAtConst(i)));
    return out;
}

class ContextMenus : public ControlTree
{
protected:
    RCPtr<TableControl> MakeControl(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows)
    {
        const RCPtr<TableControl> control = MakeRC<TableControl>(nullptr, String(u"c"));
        for (const auto& [key, text] : rows)
            control->mTable->SetString(String(key), String(text));
        return control;
    }
};

TEST_F(ContextMenus, DottedKeysAloneFormOneMenu)
{
    const auto control = MakeControl({{u"CONTEXT_MENU.00.NID_A", u"A"},
                                      {u"CONTEXT_MENU0.00.NID_LOAD", u"Load"},
                                      {u"CONTEXT_MENU.01.NID_B", u"B"}});
    EXPECT_EQ(Menus(*control), std::vector<std::string>{"A;B;"});
}

TEST_F(ContextMenus, NamedMenusComeInNameOrderAndDoNotShareKeysByPrefix)
{
    const auto control = MakeControl({{u"CONTEXT_MENU1.00.NID_HELP", u"Help"},
                                      {u"CONTEXT_MENU10.00.NID_TEN", u"Ten"},
                                      {u"CONTEXT_MENU0.00.NID_LOAD", u"Load"},
                                      {u"CONTEXT_MENU1.01.-", u""},
                                      {u"LABEL", u"not a menu"}});
    EXPECT_EQ(Menus(*control), (std::vector<std::string>{"Load;", "Help;;", "Ten;"}));
}

TEST_F(ContextMenus, AControlWithoutATableOrKeysAppendsNothing)
{
    EXPECT_TRUE(Menus(*MakeControl({{u"LABEL", u"x"}})).empty());
    const auto bare = MakeRC<TraceControl>(nullptr, String(u"bare"));
    EXPECT_TRUE(Menus(*bare).empty());
}

TEST_F(ContextMenus, ARightClickOpensTheStoredMenuInThePopup)
{
    mFactory->RegisterControlCreateFunction(String(u"Framework.PopupMenu"),
                                            &CreateControlInstance<PopupMenuDouble>);
    Make(TreeSkin(
        Sub("top", At(0, 0, 100, 50), "Plain", "") +
        "<SubControl Name=\"contextMenu\" Class=\"Framework.PopupMenu\"><Skin Name=\"m\"/></SubControl>"));
    const auto click = LMouseButtonParam::Create(4, {5, 5}, 0, 0, 0, 0);

    mTop->OnRightClick(click);
    EXPECT_EQ(mTop->FindChild(String(u"contextMenu")), nullptr);

    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::Create();
    EXPECT_EQ(mTop->SetContextMenuDescriptor(menu), S_OK);
    EXPECT_EQ(mTop->GetContextMenuDescriptor().Get(), menu.Get());
    EXPECT_EQ(mTop->OnRightClick(click), S_OK);
    const auto* popup = dynamic_cast<PopupMenuDouble*>(mTop->FindChild(String(u"contextMenu")).Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mMenu.Get(), menu.Get());
}

} // namespace
