#include "ZVFramework/ControlBase/LayoutDescriptor.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

TEST(LayoutDescriptor, StartsInTheClientAreaAtSixteenByForty)
{
    const auto layout = LLayoutDescriptor::Create();
    for (const auto* position : {&layout->XPosition, &layout->YPosition})
    {
        EXPECT_EQ(position->ToControlKind, 1);
        EXPECT_EQ(position->PlacementAnchor, 0.0f);
        EXPECT_EQ(position->Rel, 0.0f);
        EXPECT_EQ(position->Abs, 0.0);
        EXPECT_TRUE(position->ToControlName.IsEmpty());
    }
    EXPECT_EQ(layout->XSize.ToControlKind, 2);
    EXPECT_EQ(layout->YSize.ToControlKind, 2);
    EXPECT_EQ(layout->XSize.Abs, 16.0);
    EXPECT_EQ(layout->YSize.Abs, 40.0);
    for (const auto* limit : {&layout->XMinSize, &layout->YMinSize, &layout->XMaxSize, &layout->YMaxSize})
    {
        EXPECT_FALSE(limit->ToNamedControl);
        EXPECT_EQ(limit->Rel, 0.0f);
        EXPECT_EQ(limit->Abs, 0.0);
    }
    EXPECT_TRUE(layout->IsVisible);
    EXPECT_TRUE(layout->IsEnabled);
    EXPECT_TRUE(layout->ClipToParent);
    EXPECT_FALSE(layout->XIsDocked);
    EXPECT_FALSE(layout->YIsDocked);
    EXPECT_EQ(layout->ZOrder, 0);
    EXPECT_EQ(layout->TabStop, 0);
    EXPECT_EQ(layout->LayoutOrder, 0);
    EXPECT_EQ(layout->TextOverflowX, 0);
    EXPECT_EQ(layout->TextOverflowY, 0);
}

TEST(LayoutDescriptor, PlacementCopiesOneAxisWithItsDockedFlag)
{
    const auto layout = LLayoutDescriptor::Create();
    layout->YIsDocked = true;
    layout->YPosition.Rel = 0.5f;
    layout->YSize.Abs = 7.0;
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    EXPECT_EQ(layout->GetPlacement(1, position, size), S_OK);
    EXPECT_TRUE(position.IsDocked);
    EXPECT_EQ(position.Position.Rel, 0.5f);
    EXPECT_EQ(size.Abs, 7.0);
    EXPECT_EQ(layout->GetPlacement(0, position, size), S_OK);
    EXPECT_FALSE(position.IsDocked);
    EXPECT_EQ(size.Abs, 16.0);
}

TEST(LayoutDescriptor, AnUnknownAxisCopiesNothing)
{
    const auto layout = LLayoutDescriptor::Create();
    LLayoutDescriptor::Placement position;
    position.Position.Rel = 3.0f;
    LLayoutDescriptor::SizeSpec size;
    size.Abs = 99.0;
    EXPECT_EQ(layout->GetPlacement(2, position, size), E_INVALIDARG);
    EXPECT_EQ(position.Position.Rel, 3.0f);
    EXPECT_EQ(size.Abs, 99.0);
}

TEST(LayoutDescriptor, ACloneIsIndependent)
{
    const auto layout = LLayoutDescriptor::Create();
    layout->XPosition.ToControlName = String(u"dec");
    const auto clone = layout->Clone();
    clone->XPosition.ToControlName = String(u"inc");
    clone->IsVisible = false;
    EXPECT_TRUE(layout->XPosition.ToControlName == "dec");
    EXPECT_TRUE(layout->IsVisible);
    EXPECT_EQ(clone->GetReferenceCount(), 1);
}

} // namespace
