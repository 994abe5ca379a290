#include "ZVFramework/ControlBase/LookDescriptor.h"

#include "ControlBase/PartTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

using PartTest::Solid;

TEST(VisualPartDescriptor, APicturePartTakesItsSizeFromThePictureRectangle)
{
    const LVisualPartDescriptor::PictureReference image{String(u"::ce.png"), 4, 8, 20, 30};
    const auto part = LVisualPartDescriptor::CreatePicturePart(String(u"p"), image, 1, nullptr, 0.5f, {});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width, 20);
    EXPECT_EQ(part->Height, 30);
    EXPECT_EQ(part->ResizeType, 1);
    EXPECT_EQ(part->ColorizerAlphaMod, 0.5f);
}

TEST(VisualPartDescriptor, PartsWithoutTheirSourceAreNotMade)
{
    EXPECT_FALSE(LVisualPartDescriptor::CreatePicturePart(String(u"p"), {}, 0, Solid(0xFFFFFFFF), 1.0f, {}));
    EXPECT_FALSE(LVisualPartDescriptor::CreateColorPart(String(u"c"), 0, nullptr, 5, 6, 1.0f, {}));
    const auto part =
        LVisualPartDescriptor::CreateColorPart(String(u"c"), 0, Solid(0xFFFFFFFF), 5, 6, 1.0f, {});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Width, 5);
    EXPECT_EQ(part->Height, 6);
    EXPECT_EQ(part->Colorizer->Color.GetARGB(), 0xFFFFFFFFu);
}

TEST(LookDescriptor, TextPropertiesAreValidOnceSet)
{
    LLookDescriptor look(String(u"Look"));
    EXPECT_FALSE(look.HasTextProperties());
    LLookDescriptor::TextProperties text;
    text.HAlign = 0.5f;
    look.SetTextProperties(text, nullptr);
    EXPECT_TRUE(look.HasTextProperties());
    EXPECT_EQ(look.GetTextProperties().HAlign, 0.5f);
}

TEST(LookList, StartsWithEmptyEntries)
{
    const auto list = LLookList::Create(3);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_FALSE(list->GetDataConst()[2]);
}

} // namespace
