// The placement, look and cursor setters of LControl, renaming children and
// the order of sibling-key clients.

#include "ControlBase/ControlTestSupport.h"
#include "ControlBase/ControlTreeSupport.h"
#include "ControlBase/WindowTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class Setters : public ControlTree
{
protected:
    // "top" fills the window; "a" and "b" are its children, "b" placed after "a".
    void MakeRow()
    {
        Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                          Sub("a", At(10, 10, 20, 20), "Plain") +
                              Sub("b", "XPositionToControl=\"a\" XPositionRel=\"1\" XPositionAbs=\"5\" " +
                                           std::string("XSizeAbs=\"10\" YSizeAbs=\"10\""),
                                  "Plain"))));
    }
};

TEST_F(Setters, TheSameRectangleChangesNothingAndRepaintsNothing)
{
    MakeRow();
    const RCPtr<LControl> a = Find("a");
    RectRegion dirty;
    mRootWindow->TakeInvalidRegion(dirty);
    EXPECT_EQ(a->SetRectangle(a->GetRect()), S_FALSE);
    mRootWindow->TakeInvalidRegion(dirty);
    EXPECT_EQ(dirty.GetCount(), 0u);
}

TEST_F(Setters, AMovedControlCarriesItsLaterSiblingsAlong)
{
    MakeRow();
    EXPECT_EQ(Find("b")->GetRect(), (RectT<double>{35, 0, 10, 10}));
    EXPECT_EQ(Find("a")->SetRectangle({50, 10, 20, 20}), S_OK);
    EXPECT_EQ(Find("b")->GetRect(), (RectT<double>{75, 0, 10, 10}));
}

TEST_F(Setters, PlacementRecordsAreStoredAndLaidOut)
{
    MakeRow();
    const RCPtr<LControl> a = Find("a");
    const std::int32_t counter = mTop->GetChildren().GetChangeCounter();
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    a->GetLayoutDescriptor()->GetPlacement(0, position, size);
    position.Position.Abs = 40;
    EXPECT_EQ(a->SetPlacement(0, position, size), S_OK);
    EXPECT_EQ(a->GetRect().x, 40);
    EXPECT_EQ(mTop->GetChildren().GetChangeCounter(), counter);
    // Docking changes the parent's draw order.
    position.IsDocked = true;
    EXPECT_EQ(a->SetPlacement(0, position, size), S_OK);
    EXPECT_NE(mTop->GetChildren().GetChangeCounter(), counter);
    EXPECT_EQ(a->SetPlacement(2, position, size), S_FALSE);
    const LLayoutDescriptor::LimitSpec minimum{false, {}, 0.0f, 30.0};
    EXPECT_EQ(a->SetSizeLimits(0, minimum, {}), S_OK);
    EXPECT_EQ(a->GetRect().width, 30);
}

struct WeightCase
{
    std::uint32_t Index;
    float Weight;
    bool Exclusive;
    ZVRESULT Result;
    float First;
    float Second;
};

class LookWeights : public Setters, public testing::WithParamInterface<WeightCase>
{
};

// "a" starts with weights 1 and 0.
TEST_P(LookWeights, AreSetWithinZeroAndOne)
{
    const WeightCase& c = GetParam();
    MakeRow();
    const RCPtr<LControl> a = Find("a");
    EXPECT_EQ(a->SetLookWeight(c.Index, c.Weight, c.Exclusive), c.Result);
    EXPECT_EQ(a->GetLookWeight(0), c.First);
    EXPECT_EQ(a->GetLookWeight(1), c.Second);
}

INSTANTIATE_TEST_SUITE_P(Table, LookWeights,
                         testing::Values(WeightCase{0, 1.5f, false, S_OK, 1, 0},
                                         WeightCase{1, 0.5f, true, S_OK, 0, 0.5f},
                                         WeightCase{1, 0.5f, false, S_OK, 1, 0.5f},
                                         WeightCase{1, -1.0f, true, S_OK, 0, 0},
                                         WeightCase{2, 0.5f, false, E_INVALIDARG, 1, 0}));

TEST_F(Setters, RenamingKeepsNamesUniqueAndLaterSiblingsReferencesInStep)
{
    MakeRow();
    const RCPtr<LControl> a = Find("a");
    auto& children = mTop->GetChildren();
    EXPECT_EQ(children.RenameChild(a, u"b"), E_FAIL);
    EXPECT_EQ(children.RenameChild(a, u"a"), S_FALSE);
    EXPECT_EQ(children.RenameChild(mTop, u"x"), E_INVALIDARG);
    EXPECT_EQ(children.RenameChild(a, u"c"), S_OK);
    EXPECT_EQ(Narrow(a->GetName()), "c");
    EXPECT_EQ(Narrow(Find("b")->GetLayoutDescriptor()->XPosition.ToControlName), "c");
}

using WindowSetters = WindowTree;

TEST_F(WindowSetters, ATopLevelControlThatChangesSizeResizesTheWindowInPlace)
{
    Make(TwoButtons());
    mServices.Calls.clear();
    mWindow->GetRootControl()->SetRectangle({0, 0, 250.4, 120});
    EXPECT_EQ(mServices.Client, (RectT<std::int32_t>{100, 50, 250, 120}));
}

// A window manager placing a new window moves it while the program reads where it lies: a top-level
// control that takes the window's size asks the window for nothing, so the window stays where the window
// manager puts it.
TEST_F(WindowSetters, ATopLevelControlOfTheWindowsSizeLeavesAMovingWindowWhereItIs)
{
    Make(TwoButtons());
    mServices.Client = {100, 50, 250, 120};
    mServices.AfterClientToScreen = [&] { mServices.Client.x += 30; };
    mServices.Calls.clear();
    mWindow->GetRootControl()->SetRectangle({0, 0, 250, 120});
    EXPECT_THAT(mServices.Calls, testing::Not(testing::Contains("client rect")));
}

TEST_F(WindowSetters, ACursorOnAHoveredControlShowsAtOnce)
{
    Make(TwoButtons());
    LControl& a = Control("a");
    auto* const previous = reinterpret_cast<Platform::CursorHandle>(0x10);
    auto* const own = reinterpret_cast<Platform::CursorHandle>(0x20);
    mServices.Cursor = previous;
    a.SetCursor(own);
    EXPECT_EQ(mServices.Cursor, previous); // not hovered yet
    a.SetCursor(nullptr);
    a.LControl::OnMouseEnter(); // the input double only records the call
    a.SetCursor(own);
    EXPECT_EQ(mServices.Cursor, own);
    EXPECT_EQ(a.GetCursor(), own);
}

// A client that is not a control.
class BareClient final : public LNotificationClient
{
};

TEST(SiblingKeyOrder, NonChildrenFirstThenTheChildrenAfterTheSender)
{
    const auto parent = MakeChild(nullptr, u"parent");
    const auto p = MakeChild(parent, u"P", {.TabStop = 1});
    const auto q = MakeChild(parent, u"Q", {.TabStop = 2});
    const auto r = MakeChild(parent, u"R", {.TabStop = 3});
    for (const auto& child : {p, q, r})
        child->SetNotFocusable(false);
    const auto order = [&](const RCPtr<LNotificationClient>& first)
    {
        RCPtrArray<LNotificationClient, 1, 0> clients;
        for (const RCPtr<LNotificationClient>& client :
             {first, RCPtr<LNotificationClient>(p), RCPtr<LNotificationClient>(q), RCPtr<LNotificationClient>(r)})
            clients.Add(client);
        const auto key = LKeyParam::Create(KeyCode(0x41, true, false, 0), true);
        key->GetRoute().Add(q);
        ArrayBuffer<std::int32_t> indexes;
        EXPECT_EQ(parent->OrderSiblingKeyClients(key, clients, indexes), S_OK);
        return std::vector<std::int32_t>(indexes.GetDataConst(), indexes.GetDataConst() + indexes.GetCount());
    };
    // Clients: 0 the first, 1 P, 2 Q, 3 R.
    EXPECT_EQ(order(MakeRC<BareClient>()), (std::vector<std::int32_t>{0, 3, 1, 2}));
    const auto outsider = MakeChild(nullptr, u"X");
    outsider->SetNotFocusable(false);
    EXPECT_EQ(order(outsider), (std::vector<std::int32_t>{3, 0, 1, 2}));
}

} // namespace
