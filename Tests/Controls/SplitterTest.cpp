#include "ZVFramework/Controls/Splitter.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Application/CursorNames.h"
#include "ZVFramework/Controls/ControlHelpers.h"

namespace ZVTest
{
namespace
{

// A panel that lays its siblings out again whenever its own rectangle
// changes, as a container that follows its children would.
class RelayingPanel final : public LControl
{
public:
    using LControl::LControl;
    void OnLookMetricsChanged() override
    {
        LControl::OnLookMetricsChanged();
        const RCPtr<LControl> parent = GetParent();
        for (std::uint32_t i = 0; parent && i < parent->GetChildren().GetCount(); ++i)
            if (const RCPtr<LControl> sibling =
                    parent->GetChildren().GetAt(i, ChildControlList::StorageOrder);
                sibling.Get() != this)
                sibling->OnLayoutRequest();
    }
};

std::string Attributes(std::initializer_list<std::pair<const char*, std::string>> pairs)
{
    std::string text;
    for (const auto& [name, value] : pairs)
        text += std::string(name) + "=\"" + value + "\" ";
    return text;
}

// Panel "h" (100 x 100) stacks "upper" (40 high, 10 .. 60), the horizontal bar
// "bar" (5 high) below it and "lower" below the bar down to the bottom (at least
// 20), plus a bar "free" that names no sibling. Panel "v" (at 100,0) lines up
// "left" (30 wide, at least 10), the vertical bar "vbar" (4 wide) and "right"
// up to the right edge (at least 30), with "shade" along the top from the left
// edge up to the bar (at least 20).
std::string Splitters(const std::string& upperType = "Framework.Panel")
{
    const std::string panel = "Framework.Panel";
    const std::string upper = ZVTest::Control(
        upperType, "upper",
        Attributes({{"XSizeAbs", "100"}, {"YSizeAbs", "40"}, {"YMinSizeAbs", "10"}, {"YMaxSizeAbs", "60"}}),
        "", "", "States7");
    const std::string bar = ZVTest::Control("Framework.SplitterH", "bar",
                                            Attributes({{"YPositionToControl", "upper"},
                                                        {"YPositionRel", "1"},
                                                        {"YPositionAbs", "0"},
                                                        {"XSizeAbs", "100"},
                                                        {"YSizeAbs", "5"},
                                                        {"LayoutOrder", "1"}}),
                                            "", Param("NOT_FOCUSABLE", "false"), "States7");
    const std::string lower = ZVTest::Control(panel, "lower",
                                              Attributes({{"YPositionToControl", "bar"},
                                                          {"YPositionRel", "1"},
                                                          {"YPositionAbs", "0"},
                                                          {"XSizeAbs", "100"},
                                                          {"YSizeToControl", "Client"},
                                                          {"YSizeRel", "1"},
                                                          {"YSizeAbs", "0"},
                                                          {"YMinSizeAbs", "20"},
                                                          {"LayoutOrder", "2"}}),
                                              "", "", "States7");
    const std::string free = ZVTest::Control(
        "Framework.SplitterH", "free",
        Attributes({{"YPositionAbs", "90"}, {"XSizeAbs", "100"}, {"YSizeAbs", "5"}, {"LayoutOrder", "3"}}),
        "", "", "States7");
    const std::string left = ZVTest::Control(
        panel, "left", Attributes({{"XSizeAbs", "30"}, {"YSizeAbs", "100"}, {"XMinSizeAbs", "10"}}), "", "",
        "States7");
    const std::string vbar = ZVTest::Control("Framework.SplitterV", "vbar",
                                             Attributes({{"XPositionToControl", "left"},
                                                         {"XPositionRel", "1"},
                                                         {"XPositionAbs", "0"},
                                                         {"XSizeAbs", "4"},
                                                         {"YSizeAbs", "100"},
                                                         {"LayoutOrder", "1"}}),
                                             "", "", "States7");
    const std::string right = ZVTest::Control(panel, "right",
                                              Attributes({{"XPositionToControl", "vbar"},
                                                          {"XPositionRel", "1"},
                                                          {"XPositionAbs", "0"},
                                                          {"XSizeToControl", "Client"},
                                                          {"XSizeRel", "1"},
                                                          {"XSizeAbs", "0"},
                                                          {"YSizeAbs", "100"},
                                                          {"XMinSizeAbs", "30"},
                                                          {"LayoutOrder", "2"}}),
                                              "", "", "States7");
    const std::string shade = ZVTest::Control(panel, "shade",
                                              Attributes({{"XSizeToControl", "vbar"},
                                                          {"XSizeRel", "0"},
                                                          {"XSizeAbs", "0"},
                                                          {"YSizeAbs", "10"},
                                                          {"XMinSizeAbs", "20"},
                                                          {"LayoutOrder", "2"}}),
                                              "", "", "States7");
    return ZVTest::Control(panel, "h", At(0, 0, 100, 100), upper + bar + lower + free, "", "Plain") +
           ZVTest::Control(panel, "v", At(100, 0, 100, 100), left + vbar + right + shade, "", "Plain");
}

class SplitterTest : public ControlKit
{
protected:
    SplitterTest()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.RelayingPanel"),
                                                &CreateControlInstance<RelayingPanel>);
        mApplication->SetNamedCursor(UI_CURSOR_SIZE_NS, Cursor(0));
        mApplication->SetNamedCursor(UI_CURSOR_SIZE_WE, Cursor(1));
    }
    void MakeSplitters(const std::string& upperType = "Framework.Panel")
    {
        Make(KitSkin(Splitters(upperType)));
        mBar = Get<LSplitterH>("h/bar");
        mBarV = Get<LSplitterV>("v/vbar");
    }
    static Platform::CursorHandle Cursor(int index)
    {
        static char cursors[2];
        return reinterpret_cast<Platform::CursorHandle>(&cursors[index]);
    }
    double Y(const char* path) const { return Find(path)->GetRect().y; }
    double Height(const char* path) const { return Find(path)->GetRect().height; }
    double X(const char* path) const { return Find(path)->GetRect().x; }
    double Width(const char* path) const { return Find(path)->GetRect().width; }
    // The active look of a control.
    std::int32_t Look(const char* path) const { return Find(path)->GetActiveLookIndex(); }

    RCPtr<LSplitterH> mBar;
    RCPtr<LSplitterV> mBarV;
};

TEST_F(SplitterTest, CreationLaysTheBarsOutAgainstTheirNeighboursWithSizingCursors)
{
    MakeSplitters();
    ASSERT_TRUE(mBar);
    ASSERT_TRUE(mBarV);
    EXPECT_FALSE(mBar->IsVertical());
    EXPECT_TRUE(mBarV->IsVertical());
    EXPECT_TRUE(Get<LSplitterH>("h/free"));
    EXPECT_EQ(mBar->GetCursor(), Cursor(0));
    EXPECT_EQ(mBarV->GetCursor(), Cursor(1));
    EXPECT_EQ(Y("h/bar"), 40);
    EXPECT_EQ(Y("h/lower"), 45);
    EXPECT_EQ(Height("h/lower"), 55);
    EXPECT_EQ(X("v/vbar"), 30);
    EXPECT_EQ(Width("v/right"), 66);
}

TEST_F(SplitterTest, DraggingTheBarResizesItsNeighbourWithinTheLimits)
{
    const struct
    {
        bool Vertical;
        std::int32_t Distance;
        double Bar; // the bar's place afterwards
        const char* Why;
    } cases[] = {
        {false, 10, 50, "free"},
        {false, -25, 25, "free"},
        {false, 40, 60, "the neighbour's maximum"},
        {false, -80, 10, "the neighbour's minimum"},
        {true, 20, 50, "free"},
        {true, 60, 66, "the minimum of the sibling after the bar"},
        {true, -20, 46, "free"},
        {true, -70, 20, "the minimum of the sibling that ends at the bar"},
    };
    MakeSplitters();
    for (const auto& c : cases)
    {
        const char* const bar = c.Vertical ? "v/vbar" : "h/bar";
        const char* const neighbour = c.Vertical ? "v/left" : "h/upper";
        const char* const after = c.Vertical ? "v/right" : "h/lower";
        const double start = c.Vertical ? X(bar) : Y(bar);
        const PointT<std::int32_t> from =
            c.Vertical ? PointT<std::int32_t>{100 + static_cast<std::int32_t>(start) + 2, 50}
                       : PointT<std::int32_t>{50, static_cast<std::int32_t>(start) + 2};
        const PointT<std::int32_t> to = c.Vertical ? PointT<std::int32_t>{from.x + c.Distance, 50}
                                                   : PointT<std::int32_t>{50, from.y + c.Distance};
        Press(from);
        Move(to);
        // While dragging the neighbour already has its new size and the bar follows the pointer.
        EXPECT_EQ(c.Vertical ? Width(neighbour) : Height(neighbour), c.Bar) << c.Why;
        Release(to);
        EXPECT_EQ(c.Vertical ? X(bar) : Y(bar), c.Bar) << c.Why;
        EXPECT_EQ(c.Vertical ? X(after) : Y(after), c.Bar + (c.Vertical ? 4 : 5)) << c.Why;
        EXPECT_EQ(c.Vertical ? X(after) + Width(after) : Y(after) + Height(after), 100) << c.Why;
    }
}

TEST_F(SplitterTest, AfterTheDragTheBarNamesItsNeighbourAgain)
{
    MakeSplitters();
    Press({50, 42});
    Move({50, 47});
    EXPECT_EQ(mBar->GetNeighbour(), Find("h/upper"));
    // During the drag the bar is placed in the client area.
    EXPECT_EQ(mBar->GetLayoutDescriptor()->YPosition.ToControlKind, 1);
    Release({50, 47});
    const LLayoutDescriptor::PositionSpec& position = mBar->GetLayoutDescriptor()->YPosition;
    EXPECT_EQ(position.ToControlKind, 2);
    EXPECT_EQ(Narrow(position.ToControlName), "upper");
    EXPECT_EQ(position.Rel, 1.0f);
    EXPECT_EQ(position.Abs, 0);
    EXPECT_FALSE(mBar->GetNeighbour());
    EXPECT_EQ(Find("h/upper")->GetLayoutDescriptor()->YSize.Abs, 45);
    // The bar follows its neighbour from now on.
    SetAxisSize(*Find("h/upper"), 1, 30);
    EXPECT_EQ(Y("h/bar"), 30);
    EXPECT_EQ(Y("h/lower"), 35);
}

TEST_F(SplitterTest, ABarWithoutANeighbourMovesAloneWithinItsParent)
{
    MakeSplitters();
    Drag({50, 92}, {50, 62});
    EXPECT_EQ(Y("h/free"), 60);
    EXPECT_FALSE(Get<LSplitterH>("h/free")->GetNeighbour());
    EXPECT_EQ(Height("h/upper"), 40);
    EXPECT_EQ(Height("h/lower"), 55);
    Drag({50, 62}, {50, 140}); // the parent's visible area stops the pointer
    EXPECT_EQ(Y("h/free"), 98);
}

TEST_F(SplitterTest, TheLookFollowsHoverDragAndFocus)
{
    const struct
    {
        const char* Step;
        PointT<std::int32_t> Point;
        std::int32_t Look;
    } steps[] = {
        {"move", {50, 42}, 1},  // hovered
        {"press", {50, 42}, 3}, // the press focuses the bar; captured, not yet dragged
        {"move", {50, 47}, 4},  // the drag begins while the bar is still behind the pointer
        {"move", {50, 48}, 5},  // dragged under the pointer
        {"move", {150, 47}, 4}, // dragged away from the pointer: the bar only moves along y
        {"release", {150, 47}, 3}, {"move", {50, 47}, 4}, // hovered without the capture
    };
    MakeSplitters();
    EXPECT_EQ(Look("h/bar"), 0);
    for (const auto& step : steps)
    {
        const std::string name = step.Step;
        if (name == "move")
            Move(step.Point);
        else if (name == "press")
            Press(step.Point);
        else
            Release(step.Point);
        EXPECT_EQ(Look("h/bar"), step.Look) << name << " " << step.Point.x << "," << step.Point.y;
    }
    EXPECT_EQ(Focused(), mBar);
    mBar->SetEnabled(false);
    EXPECT_EQ(Look("h/bar"), 6);
}

TEST_F(SplitterTest, ShrinkingTheParentMovesTheBarBackByResizingTheNeighbour)
{
    const struct
    {
        double Height;
        double Upper; // the neighbour's size record afterwards
    } cases[] = {{70, 40}, {60, 35}, {100, 35}};
    MakeSplitters();
    for (const auto& c : cases)
    {
        SetAxisSize(*Find("h"), 1, c.Height);
        EXPECT_EQ(Find("h/upper")->GetLayoutDescriptor()->YSize.Abs, c.Upper) << c.Height;
        EXPECT_EQ(Y("h/bar"), c.Upper) << c.Height;
        EXPECT_GE(Height("h/lower"), 20) << c.Height;
    }
}

TEST_F(SplitterTest, ANeighbourThatCannotGiveEnoughIsCorrectedOncePerLayoutPass)
{
    MakeSplitters("Test.RelayingPanel");
    // 10 high: the sibling below would need 20, the neighbour can give 30 at most.
    SetAxisSize(*Find("h"), 1, 10);
    EXPECT_EQ(Find("h/upper")->GetLayoutDescriptor()->YSize.Abs, 20);
    EXPECT_EQ(Y("h/bar"), 20);
    mBar->OnLayoutRequest(); // the next pass corrects again, within the neighbour's minimum
    EXPECT_EQ(Find("h/upper")->GetLayoutDescriptor()->YSize.Abs, 10);
    mBar->OnLayoutRequest(); // and then leaves it
    EXPECT_EQ(Find("h/upper")->GetLayoutDescriptor()->YSize.Abs, 10);
    EXPECT_EQ(Y("h/bar"), 10);
}

} // namespace
} // namespace ZVTest
