#include "ZVFramework/Utilities/Graphics/Shapes.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using Polyline = ZV::PolylineT<float>;
using ColorRectList = ZV::ColorRectListT<float>;

TEST(Shapes, EveryShapeAndEveryCopyHasItsOwnHandle)
{
    std::set<std::int32_t> handles;
    for (int i = 0; i < 100; ++i)
    {
        Polyline polyline;
        const Polyline copy(polyline);
        ColorRectList list;
        EXPECT_TRUE(handles.insert(Polyline::GetHandle(polyline)).second);
        EXPECT_TRUE(handles.insert(Polyline::GetHandle(copy)).second);
        EXPECT_TRUE(handles.insert(ColorRectList::GetHandle(list)).second);
    }
}

TEST(Shapes, ChangingThePointsSetsTheModifiedFlag)
{
    Polyline polyline;
    polyline.SetModified(false);
    polyline.Add({1, 2});
    EXPECT_TRUE(polyline.IsModified());
    polyline.SetModified(false);
    polyline.SetAt(0, {3, 4});
    EXPECT_TRUE(polyline.IsModified());
    polyline.SetModified(false);
    polyline.SetLineWidth(2.0f);
    EXPECT_FALSE(polyline.IsModified());

    polyline.Add({5, 6});
    ASSERT_EQ(polyline.GetCount(), 2u);
    EXPECT_EQ(polyline.GetData()[1], (ZV::PointT<float>{5, 6}));
    EXPECT_EQ(polyline.GetAt(0), (ZV::PointT<float>{3, 4}));

    const std::int32_t handle = Polyline::GetHandle(polyline);
    polyline.SetModified(false);
    polyline = Polyline();
    EXPECT_EQ(Polyline::GetHandle(polyline), handle);
    EXPECT_TRUE(polyline.IsModified());
    EXPECT_EQ(polyline.GetData(), nullptr);
}

TEST(Shapes, ColorRectListKeepsOneColourPerRectangle)
{
    ColorRectList list;
    list.Add({0, 0, 1, 1}, 0xFF0000FF);
    list.Add({1, 1, 2, 2}, 0x80FFFFFF);
    list.SetScale(2.0f, 3.0f);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetRects()[1], (ZV::RectT<float>{1, 1, 2, 2}));
    EXPECT_EQ(list.GetColor(1), 0x80FFFFFFu);
    EXPECT_EQ(list.GetScaleX(), 2.0f);
    EXPECT_EQ(list.GetScaleY(), 3.0f);
    list.SetModified(false);
    list.Clear();
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetRects(), nullptr);
}

} // namespace
