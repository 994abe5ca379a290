#include "ZVFramework/Controls/FileDropper.h"
#include "Support/Controls/ControlTestKit.h"
#include "ZVFramework/Application/CursorNames.h"

namespace ZVTest
{
namespace
{

// A control that takes every drop and says so.
class DropTarget final : public LControl
{
public:
    using LControl::LControl;
    bool AcceptsDrop(const RCPtr<LControl>&) override { return true; }
    ZVRESULT OnDrop(const RCPtr<LControl>& dragged) override
    {
        Dropped.push_back(Narrow(dragged->GetName()));
        return S_OK;
    }
    std::vector<std::string> Dropped;
};

class FileDropperTest : public ControlKit
{
protected:
    FileDropperTest()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.DropTarget"),
                                                &CreateControlInstance<DropTarget>);
        mApplication->SetNamedCursor(UI_CURSOR_ARROW, Cursor(0));
        mApplication->SetNamedCursor(UI_CURSOR_DROP_MOVE, Cursor(1));
        mApplication->SetNamedCursor(UI_CURSOR_NO_DROP, Cursor(2));
        // The dropper at 10,10 (20 x 20), hidden by its skin; a drop target on the right half.
        Make(KitSkin(Control("Framework.FileDropper", "f", At(10, 10, 20, 20) + " IsVisible=\"False\"", "",
                             Param("NOT_FOCUSABLE", "false"), "States7") +
                     Control("Test.DropTarget", "t", At(100, 0, 100, 100), "", "", "States7")));
        mDropper = Get<LFileDropper>("f");
        mTarget = Get<DropTarget>("t");
    }
    static Platform::CursorHandle Cursor(int index)
    {
        static char cursors[3];
        return reinterpret_cast<Platform::CursorHandle>(&cursors[index]);
    }
    PointT<std::int32_t> Corner() const
    {
        const RectT<std::int32_t> rect = mDropper->GetRect().ToIntRect();
        return {rect.x, rect.y};
    }

    RCPtr<LFileDropper> mDropper;
    RCPtr<DropTarget> mTarget;
};

TEST_F(FileDropperTest, CreationShowsItAndKeepsItOutOfTheFocus)
{
    ASSERT_TRUE(mDropper);
    EXPECT_TRUE(mDropper->IsVisible(true));
    EXPECT_TRUE(mDropper->IsNotFocusable());
    EXPECT_EQ(mDropper->GetDragMode(), 0);
    EXPECT_EQ(mDropper->GetDragThreshold(), 1);
}

TEST_F(FileDropperTest, APressChoosesDragAndDropOfItselfAtOnce)
{
    Press({15, 15});
    EXPECT_EQ(mDropper->GetDragMode(), 1);
    EXPECT_EQ(mDropper->GetDragThreshold(), 0);
    EXPECT_EQ(mDropper->GetConditionsParam()->GetNewConditions() & Condition::LeftDrag, Condition::LeftDrag);
    EXPECT_EQ(Captured(), mDropper);
}

TEST_F(FileDropperTest, AClickWithoutMovementLeavesItInPlace)
{
    Click({15, 15});
    Idle();
    EXPECT_EQ(Corner(), (PointT<std::int32_t>{10, 10}));
    EXPECT_EQ(mDropper->GetLayoutDescriptor()->XPosition.Abs, 10);
    EXPECT_EQ(mDropper->GetLayoutDescriptor()->YPosition.Abs, 10);
    EXPECT_TRUE(mDropper->IsVisible(false));
    EXPECT_EQ(Find("f"), mDropper);
    EXPECT_EQ(mDropper->GetDragMode(), 1);
}

TEST_F(FileDropperTest, ADragBackToItsStartLeavesItInPlace)
{
    Press({15, 15});
    Move({40, 40});
    Move({15, 15});
    Release({15, 15});
    Idle();
    EXPECT_EQ(Corner(), (PointT<std::int32_t>{10, 10}));
    EXPECT_EQ(Find("f"), mDropper);
}

TEST_F(FileDropperTest, DroppingMovesItThenHidesItAndClosesItAtTheNextIdleStep)
{
    Record(mDropper, {u"NID_LEFT_DRAG_CONDITION_CHANGE", u"NID_VISIBLITY_CONDITION_CHANGE"});
    Press({15, 15});
    Move({60, 40});
    EXPECT_EQ(Corner(), (PointT<std::int32_t>{55, 35}));
    EXPECT_EQ(mServices.Cursor, Cursor(2)); // over nothing that takes a drop
    Move({150, 50});
    EXPECT_EQ(Corner(), (PointT<std::int32_t>{145, 45}));
    EXPECT_EQ(mServices.Cursor, Cursor(1)); // over the target
    Release({150, 50});
    EXPECT_EQ(mTarget->Dropped, Strings{"f"});
    EXPECT_EQ(mServices.Cursor, Cursor(0));
    EXPECT_EQ(mDropper->GetLayoutDescriptor()->XPosition.Abs, 145);
    EXPECT_EQ(mDropper->GetLayoutDescriptor()->YPosition.Abs, 45);
    EXPECT_FALSE(mDropper->IsVisible(false));
    EXPECT_EQ(mDropper->GetParent(), Find(""));
    // Pressed, dragging; at the drag's end the dropper hides before the end is announced.
    EXPECT_EQ(Take(), Strings({"f:NID_LEFT_DRAG_CONDITION_CHANGE", "f:NID_LEFT_DRAG_CONDITION_CHANGE",
                               "f:NID_VISIBLITY_CONDITION_CHANGE", "f:NID_LEFT_DRAG_CONDITION_CHANGE"}));
    Idle();
    EXPECT_FALSE(mDropper->GetParent());
    EXPECT_FALSE(Find("f"));
}

TEST_F(FileDropperTest, ADropOutsideAnyTargetStillRemovesIt)
{
    Drag({15, 15}, {40, 60});
    EXPECT_EQ(Corner(), (PointT<std::int32_t>{35, 55}));
    EXPECT_TRUE(mTarget->Dropped.empty());
    Idle();
    EXPECT_FALSE(Find("f"));
}

} // namespace
} // namespace ZVTest
