#include "Platform/Drawing/PixelText.h"
#include "Platform/Drawing/TestColors.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ZV::CDrawingImage;
using ZV::CGraphics;

// Straight pixels in memory, as a picture holds them.
class PixelRows final : public ZV::IPixelBuffer<std::int32_t>
{
public:
    PixelRows(std::int32_t width, std::vector<std::uint32_t> pixels)
        : mWidth(width), mPixels(std::move(pixels))
    {
    }
    std::int32_t GetWidth() const override { return mWidth; }
    std::int32_t GetHeight() const override { return static_cast<std::int32_t>(mPixels.size()) / mWidth; }
    std::int32_t GetStride() const override { return mWidth * 4; }
    const std::uint8_t* GetPixelAddress(std::int32_t x, std::int32_t y) const override
    {
        return reinterpret_cast<const std::uint8_t*>(&mPixels[y * mWidth + x]);
    }
    std::uint8_t* GetPixelAddress(std::int32_t x, std::int32_t y) override
    {
        return reinterpret_cast<std::uint8_t*>(&mPixels[y * mWidth + x]);
    }

private:
    std::int32_t mWidth;
    std::vector<std::uint32_t> mPixels;
};

using ZV::Testing::kBlue;
using ZV::Testing::kGreen;
using ZV::Testing::kRed;
using ZV::Testing::kWhite;

// A 2 by 2 picture: red, green / blue, white.
std::unique_ptr<CDrawingImage> Quad()
{
    return CDrawingImage::FromStraightPixels(PixelRows(2, {kRed, kGreen, kBlue, kWhite}), {0, 0, 2, 2});
}

TEST(DrawingImage, StraightPixelsArePremultipliedOnce)
{
    const PixelRows pixels(3, {0x80FF8040, 0x00FFFFFF, 0xFF102030});
    const auto image = CDrawingImage::FromStraightPixels(pixels, {0, 0, 3, 1});
    EXPECT_EQ(image->GetPixel(0, 0), 0x80804020u);
    EXPECT_EQ(image->GetPixel(1, 0), 0u);
    EXPECT_EQ(image->GetPixel(2, 0), 0xFF102030u);
}

// Pixels that are all opaque make an image without alpha, read and drawn as
// with it; one translucent pixel keeps the alpha.
TEST(DrawingImage, OpaquePixelsMakeAnImageWithoutAlphaThatDrawsTheSame)
{
    const auto opaque = Quad();
    EXPECT_TRUE(opaque->IsOpaque());
    EXPECT_EQ(opaque->GetPixel(0, 0), kRed);
    EXPECT_EQ(opaque->GetPixel(1, 1), kWhite);
    CDrawingImage target(3, 3);
    CGraphics graphics(target);
    graphics.FillRectangle(0x80000000, {0, 0, 3, 3});
    graphics.DrawImage(*opaque, {1, 1}, {0, 0, 2, 2});
    graphics.Flush();
    EXPECT_EQ(target.GetPixel(0, 0), 0x80000000u);
    EXPECT_EQ(target.GetPixel(1, 1), kRed);
    EXPECT_EQ(target.GetPixel(2, 1), kGreen);
    EXPECT_EQ(target.GetPixel(1, 2), kBlue);
    EXPECT_EQ(target.GetPixel(2, 2), kWhite);

    const auto translucent =
        CDrawingImage::FromStraightPixels(PixelRows(2, {kRed, 0xFE00FF00}), {0, 0, 2, 1});
    EXPECT_FALSE(translucent->IsOpaque());
    EXPECT_EQ(translucent->GetPixel(1, 0), 0xFE00FE00u);
    EXPECT_EQ(CDrawingImage(1, 1, true).GetPixel(0, 0), 0xFF000000u);
}

TEST(DrawingImage, ARectangleOfThePixelsBecomesTheImage)
{
    const auto image =
        CDrawingImage::FromStraightPixels(PixelRows(2, {kRed, kGreen, kBlue, kWhite}), {1, 0, 5, 5});
    EXPECT_EQ(image->GetWidth(), 1);
    EXPECT_EQ(image->GetHeight(), 2);
    EXPECT_EQ(image->GetPixel(0, 1), kWhite);
}

// Opaque pixels are the same straight and premultiplied: the image shows them
// where they are, so a change to them shows in it; translucent ones are copied.
TEST(DrawingImage, OpaquePixelsAreShownInPlaceAndOthersCopied)
{
    PixelRows opaque(3, {kRed, kGreen, kBlue, kWhite, kRed, kGreen});
    const auto shown = CDrawingImage::ShowStraightPixels(opaque, {1, 0, 2, 2});
    ASSERT_EQ(shown->GetWidth(), 2);
    EXPECT_TRUE(shown->IsOpaque());
    EXPECT_EQ(shown->GetPixel(1, 1), kGreen);
    *reinterpret_cast<std::uint32_t*>(opaque.GetPixelAddress(2, 1)) = kBlue;
    EXPECT_EQ(shown->GetPixel(1, 1), kBlue);

    PixelRows translucent(2, {kRed, 0x80FF8040});
    const auto copied = CDrawingImage::ShowStraightPixels(translucent, {0, 0, 5, 1});
    ASSERT_EQ(copied->GetWidth(), 2);
    EXPECT_FALSE(copied->IsOpaque());
    EXPECT_EQ(copied->GetPixel(1, 0), 0x80804020u);
    *reinterpret_cast<std::uint32_t*>(translucent.GetPixelAddress(0, 0)) = kBlue;
    EXPECT_EQ(copied->GetPixel(0, 0), kRed);

    EXPECT_EQ(CDrawingImage::ShowStraightPixels(opaque, {3, 0, 1, 1})->GetPixel(0, 0), 0u)
        << "a rectangle outside the pixels gives one transparent pixel";
}

TEST(DrawingImage, WritingPixelsStaysInsideTheImage)
{
    CDrawingImage image(4, 3);
    image.WritePixels({-2, -2, 4, 4}, kRed);
    image.WritePixels({3, 2, 100, 100}, 0x80FFFFFF);
    image.WritePixels({10, 10, 2, 2}, kRed);
    EXPECT_EQ(ZV::Testing::PixelText(image), "##..\n##..\n...#\n");
    EXPECT_EQ(image.GetPixel(3, 2), 0x80808080u);
}

TEST(DrawingImage, ColoursOfFourEqualBytesAreWrittenOnlyInTheirRectangle)
{
    CDrawingImage image(4, 3);
    image.WritePixels({0, 0, 4, 3}, kRed);
    image.WritePixels({1, 0, 2, 3}, 0);
    EXPECT_EQ(ZV::Testing::PixelText(image), "#..#\n#..#\n#..#\n");
    image.WritePixels({0, 1, 4, 2}, kWhite);
    image.WritePixels({0, 2, 4, 1}, 0);
    EXPECT_EQ(ZV::Testing::PixelText(image), "#..#\n####\n....\n");
    EXPECT_EQ(image.GetPixel(1, 1), kWhite);
    EXPECT_EQ(image.GetPixel(0, 0), kRed);
    image.WritePixels({0, 0, 4, 3}, 0);
    EXPECT_EQ(ZV::Testing::PixelText(image), "....\n....\n....\n");
}

TEST(DrawingImage, SizesBelowOneAreOne)
{
    const CDrawingImage image(0, -3);
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetHeight(), 1);
}

TEST(Graphics, DrawsAPartOfAnImageUnscaledAtThePosition)
{
    const auto quad = Quad();
    CDrawingImage image(3, 3);
    CGraphics graphics(image);
    graphics.SetTranslation({1, 0});
    graphics.DrawImage(*quad, {0, 1}, {1, 0, 1, 2});
    graphics.Flush();
    EXPECT_EQ(ZV::Testing::PixelText(image), "...\n.#.\n.#.\n");
    EXPECT_EQ(image.GetPixel(1, 1), kGreen);
    EXPECT_EQ(image.GetPixel(1, 2), kWhite);
}

TEST(Graphics, StretchingKeepsTheEdgeColours)
{
    const auto row = CDrawingImage::FromStraightPixels(PixelRows(2, {kRed, kBlue}), {0, 0, 2, 1});
    CDrawingImage image(8, 2);
    CGraphics graphics(image);
    graphics.DrawImageStretched(*row, {0, 0, 2, 1}, {0, 0, 8, 2});
    graphics.Flush();
    for (const std::int32_t y : {0, 1})
    {
        EXPECT_EQ(image.GetPixel(0, y), kRed);
        EXPECT_EQ(image.GetPixel(7, y), kBlue);
    }
    EXPECT_NE(image.GetPixel(4, 0), kRed);
    EXPECT_NE(image.GetPixel(4, 0), kBlue);
}

TEST(Graphics, TilesStartAtTheDestinationCorner)
{
    const auto quad = Quad();
    CDrawingImage image(5, 3);
    CGraphics graphics(image);
    graphics.FillWithTiles(*quad, {0, 0, 2, 2}, {1, 0, 4, 3});
    graphics.Flush();
    const std::uint32_t expected[3][5] = {
        {0, kRed, kGreen, kRed, kGreen}, {0, kBlue, kWhite, kBlue, kWhite}, {0, kRed, kGreen, kRed, kGreen}};
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(image.GetPixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(Graphics, FillsBlendOverWhatIsThere)
{
    CDrawingImage image(1, 1);
    image.WritePixels({0, 0, 1, 1}, kBlue);
    CGraphics graphics(image);
    graphics.FillRectangle(0x80FF0000, {0, 0, 1, 1});
    graphics.Flush();
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF80007Fu);
}

} // namespace
