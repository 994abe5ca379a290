#include "ZVFramework/ControlBase/VisualPart.h"

#include "ControlBase/PartTestSupport.h"
#include "Support/Renderer/RecordingRenderer.h"
#include "ZVFramework/ControlBase/VisualPartDescriptor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZV::PartTest;

constexpr std::uint32_t kNoColor = LVisualPart::kNoColor;

RCPtr<LVisualPart> ColorPart(std::uint32_t argb, std::int32_t resizeType, std::int32_t width,
                             std::int32_t height, float alphaMod = 1.0f)
{
    return MakeRC<LVisualPart>(String(u"colour"), nullptr, resizeType, Solid(argb),
                               SizeT<std::int32_t>{width, height}, alphaMod, nullptr);
}

// Column x, row y of a picture: 0xFF, then x, y and x + y as red, green and blue.
std::uint32_t Pattern(std::int32_t x, std::int32_t y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x << 16 | y << 8 | (x + y));
}

RCPtr<LVisualPart>
PicturePart(std::int32_t width, std::int32_t height, std::int32_t resizeType,
            const std::function<std::uint32_t(std::int32_t, std::int32_t)>& pixel = Pattern)
{
    return LVisualPart::Create(String(u"picture"), MakePicture(width, height, pixel), resizeType, nullptr,
                               1.0f, nullptr);
}

std::vector<std::string> DrawnCalls(const LVisualPart& part, const SizeT<float>& target)
{
    const RCPtr<LRecordingRenderer> renderer = MakeRC<LRecordingRenderer>();
    part.Draw(*renderer, target);
    return renderer->GetCallTexts();
}

std::string ErrorText(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

struct ColorDrawCase
{
    std::int32_t resizeType;
    SizeT<float> target;
    const char* expected;
};

class ColorPartDrawing : public testing::TestWithParam<ColorDrawCase>
{
};

TEST_P(ColorPartDrawing, FillsByResizeType)
{
    const ColorDrawCase& c = GetParam();
    EXPECT_EQ(DrawnCalls(*ColorPart(0xFF336699, c.resizeType, 64, 64), c.target),
              std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    ResizeTypes, ColorPartDrawing,
    testing::Values(ColorDrawCase{kResizeStretch, {100.0f, 40.0f}, "FillRect(0,0,100,40 #FF336699 blend)"},
                    ColorDrawCase{kResizeTile, {100.4f, 39.5f}, "FillRect(0,0,100,40 #FF336699 blend)"},
                    ColorDrawCase{kResizeCenter, {100.0f, 40.0f}, "FillRect(18,-12,64,64 #FF336699 blend)"},
                    ColorDrawCase{kResizeCenter, {9.0f, 9.0f}, "FillRect(-27,-27,64,64 #FF336699 blend)"}));

TEST(VisualPart, AColourPartScalesItsAlphaAndDrawsNothingWhenTransparent)
{
    EXPECT_EQ(DrawnCalls(*ColorPart(0xFF000000, kResizeStretch, 4, 4, 0.5f), {4.0f, 4.0f}),
              std::vector<std::string>{"FillRect(0,0,4,4 #80000000 blend)"});
    const RCPtr<LVisualPart> transparent = ColorPart(0x00FFFFFF, kResizeStretch, 4, 4);
    EXPECT_TRUE(DrawnCalls(*transparent, {4.0f, 4.0f}).empty());
    EXPECT_EQ(transparent->GetColorAtPoint(PointT<std::int32_t>{1, 1}), kNoColor);
    EXPECT_EQ(transparent->GetColorAtPoint(PointT<float>{1.0f, 1.0f}, {8.0f, 8.0f}), kNoColor);
}

TEST(VisualPart, APicturePartDrawsItsPictureByItsResizeTypeIntoTheRoundedTarget)
{
    EXPECT_EQ(DrawnCalls(*PicturePart(10, 10, kResizeTile), {25.4f, 24.5f}),
              std::vector<std::string>{"DrawBitmap( 0,0,25,25 1)"});
}

TEST(VisualPart, APartWithNeitherPictureNorColorizerRaises)
{
    const LVisualPart empty(String(u"x"), nullptr, kResizeStretch, nullptr, {4, 4}, 1.0f, nullptr);
    const RCPtr<LRecordingRenderer> renderer = MakeRC<LRecordingRenderer>();
    EXPECT_EQ(ErrorText(
                  [&] {
                      empty.Draw(*renderer, {4.0f, 4.0f});
                  }),
              "Runtime Error : ZV::LVisualPart::Draw : ControlBase\\VisualPart : Line 218");
    EXPECT_EQ(ErrorText(
                  [&] {
                      empty.GetColorAtPoint(PointT<std::int32_t>{1, 1});
                  }),
              "Runtime Error : ZV::LVisualPart::GetColorAtPoint : ControlBase\\VisualPart : Line 91");
}

TEST(VisualPart, CreateWithoutAPictureMakesNoPart)
{
    EXPECT_FALSE(
        LVisualPart::Create(String(u"p"), nullptr, kResizeStretch, Solid(0xFF000000), 1.0f, nullptr));
}

TEST(VisualPart, APictureGivesThePartItsSize)
{
    const RCPtr<LVisualPart> part = MakeRC<LVisualPart>(String(u"p"), MakePicture(3, 5, Pattern), kResizeTile,
                                                        nullptr, SizeT<std::int32_t>{40, 40}, 1.0f, nullptr);
    EXPECT_EQ(part->GetSize(), (SizeT<std::int32_t>{3, 5}));
}

TEST(VisualPart, ColorizingMakesAPicturePartUnlessASolidColourStandsAlone)
{
    const RCPtr<LBitmap> mask =
        MakePicture(2, 2, [](std::int32_t x, std::int32_t) { return x ? 0xFF000000u : 0u; });
    const LVisualPart masked(String(u"m"), nullptr, kResizeStretch, Solid(0xFFFFFFFF), {9, 9}, 1.0f, mask);
    ASSERT_TRUE(masked.GetBitmap());
    EXPECT_NE(masked.GetBitmap(), ConstRCPtr<LBitmap>(mask));
    EXPECT_EQ(masked.GetColorAtPoint(PointT<std::int32_t>{1, 0}), 0xFFFFFFFFu);

    const LVisualPart solid(String(u"s"), nullptr, kResizeStretch, Solid(0xFF102030), {9, 9}, 1.0f, nullptr);
    EXPECT_FALSE(solid.GetBitmap());
    EXPECT_EQ(solid.GetColorAtPoint(PointT<std::int32_t>{8, 8}), 0xFF102030u);

    const LVisualPart even(String(u"g"), nullptr, kResizeStretch, Gradient(1, 0xFF102030, 0xFF102030), {6, 7},
                           1.0f, nullptr);
    ASSERT_TRUE(even.GetBitmap());
    EXPECT_EQ(even.GetBitmap()->GetSourceRect(), (RectT<std::int32_t>{0, 0, 6, 7}));
    EXPECT_EQ(even.GetColorAtPoint(PointT<std::int32_t>{5, 6}), 0xFF102030u);
}

TEST(VisualPart, ColorizingErrorsLeaveTheConstructor)
{
    EXPECT_EQ(
        ErrorText(
            [] {
                LVisualPart(String(u"g"), nullptr, 0, Gradient(1, 0xFF000000, 0xFFFFFFFF), {4, 4}, 1.0f,
                            nullptr);
            }),
        "Domain Error : ZV::LBitmap::CreateGradientFilledBitmap : Utilities\\Graphics\\Bitmap : Line 356");
    EXPECT_EQ(ErrorText(
                  []
                  {
                      LVisualPart(String(u"b"), MakePicture(2, 2, Pattern), 0, Solid(0xFF000000), {4, 4},
                                  1.0f, MakePicture(2, 2, Pattern));
                  }),
              "Domain Error : ZV::LBitmap::ApplyColorizer : Utilities\\Graphics\\Bitmap : Line 438");
}

TEST(VisualPart, IntegerHitTestingReadsTheNaturalSize)
{
    const RCPtr<LVisualPart> picture = PicturePart(4, 3, kResizeStretch);
    EXPECT_EQ(picture->GetColorAtPoint(PointT<std::int32_t>{3, 2}), Pattern(3, 2));
    for (const PointT<std::int32_t> outside : {PointT<std::int32_t>{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        EXPECT_EQ(picture->GetColorAtPoint(outside), kNoColor);
}

struct HitCase
{
    const char* name;
    std::int32_t resizeType;
    PointT<float> point;
    SizeT<float> target;
    std::uint32_t expected;
};

class TargetHitTesting : public testing::TestWithParam<HitCase>
{
};

TEST_P(TargetHitTesting, FollowsTheResizeRule)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(PicturePart(8, 8, c.resizeType)->GetColorAtPoint(c.point, c.target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetHitTesting,
    testing::Values(
        HitCase{"natural size reads the rounded point", kResizeTile, {2.5f, 3.4f}, {8, 8}, Pattern(3, 3)},
        HitCase{"the right edge is outside", kResizeStretch, {16.0f, 1.0f}, {16, 16}, kNoColor},
        HitCase{"the bottom edge is outside", kResizeTile, {1.0f, 16.0f}, {16, 16}, kNoColor},
        HitCase{"left of the target", kResizeCenter, {-0.5f, 1.0f}, {16, 16}, kNoColor},
        HitCase{"tiles repeat", kResizeTile, {19.6f, 9.0f}, {40, 40}, Pattern(4, 1)},
        HitCase{"centred picture", kResizeCenter, {6.0f, 4.6f}, {16, 12}, Pattern(2, 3)},
        HitCase{"beside the centred picture", kResizeCenter, {3.0f, 4.0f}, {16, 12}, kNoColor},
        HitCase{"centred larger than the target", kResizeCenter, {0.0f, 0.0f}, {4, 4}, Pattern(2, 2)},
        HitCase{"stretched larger", kResizeStretch, {15.0f, 5.0f}, {16, 32}, Pattern(7, 1)},
        HitCase{"stretched smaller", kResizeStretch, {3.0f, 1.0f}, {4, 4}, Pattern(6, 2)}),
    [](const testing::TestParamInfo<HitCase>& info)
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(VisualPart, AShrunkPictureAnswersTheFirstShownPixelOfItsBoxColumnByColumn)
{
    // 10 x 10 drawn at 5 x 5: target pixel (1, 1) covers source columns 2 and 3, rows 2 and 3.
    const auto only = [](std::int32_t sx, std::int32_t sy)
    { return [=](std::int32_t x, std::int32_t y) { return x == sx && y == sy ? Pattern(x, y) : 0u; }; };
    const auto at = [](const RCPtr<LVisualPart>& part) {
        return part->GetColorAtPoint(PointT<float>{1.0f, 1.0f}, {5.0f, 5.0f});
    };
    EXPECT_EQ(at(PicturePart(10, 10, kResizeStretch, only(3, 2))), Pattern(3, 2));
    EXPECT_EQ(at(PicturePart(10, 10, kResizeStretch, only(2, 3))), Pattern(2, 3));
    EXPECT_EQ(at(PicturePart(10, 10, kResizeStretch, only(4, 2))), kNoColor);
    EXPECT_EQ(at(PicturePart(10, 10, kResizeStretch, Pattern)), Pattern(2, 2));
    // Column 2 comes before column 3, whatever the rows.
    EXPECT_EQ(at(PicturePart(10, 10, kResizeStretch,
                             [](std::int32_t x, std::int32_t y)
                             { return (x == 2 && y == 3) || (x == 3 && y == 2) ? Pattern(x, y) : 0u; })),
              Pattern(2, 3));
}

TEST(VisualPart, TilingAPartWithoutSizeShowsNothing)
{
    for (const SizeT<std::int32_t> size : {SizeT<std::int32_t>{0, 5}, {5, 0}, {0, 0}})
    {
        const RCPtr<LVisualPart> part = ColorPart(0xFF00FF00, kResizeTile, size.width, size.height);
        EXPECT_EQ(part->GetColorAtPoint(PointT<float>{2.0f, 2.0f}, {10.0f, 10.0f}), kNoColor);
    }
}

TEST(VisualPart, AnUnknownResizeTypeRaisesOnlyWhenHitTestingNeedsIt)
{
    const RCPtr<LVisualPart> part = PicturePart(8, 8, 7);
    EXPECT_EQ(part->GetColorAtPoint(PointT<float>{1.0f, 1.0f}, {8.0f, 8.0f}), Pattern(1, 1));
    EXPECT_EQ(part->GetColorAtPoint(PointT<float>{20.0f, 1.0f}, {16.0f, 16.0f}), kNoColor);
    EXPECT_EQ(ErrorText(
                  [&] {
                      part->GetColorAtPoint(PointT<float>{1.0f, 1.0f}, {16.0f, 16.0f});
                  }),
              "Runtime Error : ZV::LVisualPart::GetColorAtPoint : ControlBase\\VisualPart : Line 165");
}

TEST(VisualPartDescriptor, GivesOnePartWhileItIsHeldAndANewOneAfterwards)
{
    const RCPtr<LVisualPartDescriptor> descriptor = LVisualPartDescriptor::CreateColorPart(
        String(u"c"), kResizeStretch, Solid(0xFF000000), 5, 6, 1.0f, {});
    RCPtr<LVisualPart> first = descriptor->GetVisualPart();
    ASSERT_TRUE(first);
    EXPECT_EQ(descriptor->GetVisualPart(), first);
    EXPECT_EQ(first->GetOwner(), descriptor);
    EXPECT_EQ(first->GetSize(), (SizeT<std::int32_t>{5, 6}));
    EXPECT_EQ(first->GetBackReferenceCount(), 1);

    first = nullptr;
    // The descriptor's cache alone did not keep the part; the owner reference went with it.
    EXPECT_EQ(descriptor->GetReferenceCount(), 1);
    const RCPtr<LVisualPart> second = descriptor->GetVisualPart();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetBackReferenceCount(), 1);
}

TEST(VisualPartDescriptor, CutsItsPictureFromTheCachedPicture)
{
    const LVisualPartDescriptor::PictureReference image{String(u"::ce.png"), 4, 8, 20, 30};
    const RCPtr<LVisualPartDescriptor> descriptor =
        LVisualPartDescriptor::CreatePicturePart(String(u"p"), image, kResizeTile, nullptr, 1.0f, {});
    const RCPtr<LVisualPart> part = descriptor->GetVisualPart();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetSize(), (SizeT<std::int32_t>{20, 30}));
    // Grid.png: alpha 255 - x, red 8x, green 8y, blue x + y.
    EXPECT_EQ(part->GetColorAtPoint(PointT<std::int32_t>{1, 2}), 0xFA28500Fu);
}

TEST(VisualPartDescriptor, APictureThatCannotBeLoadedGivesNoPart)
{
    const LVisualPartDescriptor::PictureReference image{String(u"::missing.png"), 0, 0, 4, 4};
    EXPECT_FALSE(
        LVisualPartDescriptor::CreatePicturePart(String(u"p"), image, 0, nullptr, 1.0f, {})->GetVisualPart());
}

} // namespace
