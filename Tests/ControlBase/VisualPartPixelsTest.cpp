#include "ZVFramework/ControlBase/VisualPart.h"

#include "ControlBase/PartTestSupport.h"
#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ZV;
using namespace ZV::PartTest;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// 'R', 'G' and 'B' for the pure colours, '.' for nothing drawn, '?' for any other.
std::string PixelLetters(const CDrawingImage& image)
{
    std::string text;
    for (std::int32_t y = 0; y < image.GetHeight(); ++y)
    {
        for (std::int32_t x = 0; x < image.GetWidth(); ++x)
            switch (image.GetPixel(x, y))
            {
            case 0:
                text += '.';
                break;
            case kRed:
                text += 'R';
                break;
            case kGreen:
                text += 'G';
                break;
            case 0xFF0000FF:
                text += 'B';
                break;
            default:
                text += '?';
            }
        text += '\n';
    }
    return text;
}

// Draws the part into (1, 1, 6, 4) of an 8 x 6 picture renderer context, as a look does.
std::string DrawnPixels(const LVisualPart& part)
{
    const RCPtr<LGDIRenderer> renderer = MakeRC<LGDIRenderer>();
    RCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo({0, 0, 8, 6}, nullptr, false, context);
    context->GetDirtyRegion().AddRect(0, 0, 8, 6);
    renderer->RenderStart(context);
    {
        const CAutoClip clip(*renderer, RectT<double>{1, 1, 6, 4}, RectT<double>{1, 1, 6, 4}, nullptr);
        part.Draw(*renderer, {6.0f, 4.0f});
    }
    renderer->RenderFinish(context);
    return PixelLetters(dynamic_cast<LGDIRenderContextInfo&>(*context).GetFrontSurface().GetImage());
}

RCPtr<LVisualPart> Checkers(std::int32_t resizeType)
{
    const RCPtr<LBitmap> picture =
        MakePicture(2, 2, [](std::int32_t x, std::int32_t y) { return (x + y) % 2 ? kGreen : kRed; });
    return LVisualPart::Create(String(u"checkers"), picture, resizeType, nullptr, 1.0f, nullptr);
}

TEST(VisualPartPixels, ATiledPictureRepeatsFromTheTargetsCorner)
{
    EXPECT_EQ(DrawnPixels(*Checkers(kResizeTile)), "........\n"
                                                   ".RGRGRG.\n"
                                                   ".GRGRGR.\n"
                                                   ".RGRGRG.\n"
                                                   ".GRGRGR.\n"
                                                   "........\n");
}

TEST(VisualPartPixels, ACentredPictureSitsInTheMiddle)
{
    EXPECT_EQ(DrawnPixels(*Checkers(kResizeCenter)), "........\n"
                                                     "........\n"
                                                     "...RG...\n"
                                                     "...GR...\n"
                                                     "........\n"
                                                     "........\n");
}

TEST(VisualPartPixels, AStretchedPictureFillsTheTarget)
{
    const RCPtr<LVisualPart> part = LVisualPart::Create(
        String(u"red"), MakePicture(1, 1, [](std::int32_t, std::int32_t) { return kRed; }), kResizeStretch,
        nullptr, 1.0f, nullptr);
    EXPECT_EQ(DrawnPixels(*part), "........\n"
                                  ".RRRRRR.\n"
                                  ".RRRRRR.\n"
                                  ".RRRRRR.\n"
                                  ".RRRRRR.\n"
                                  "........\n");
}

TEST(VisualPartPixels, ColourPartsFillTheTargetOrTheirCentredSize)
{
    const auto colour = [](std::int32_t resizeType, std::int32_t width, std::int32_t height)
    {
        return LVisualPart(String(u"blue"), nullptr, resizeType, Solid(0xFF0000FF), {width, height}, 1.0f,
                           nullptr);
    };
    EXPECT_EQ(DrawnPixels(colour(kResizeTile, 1, 1)), "........\n"
                                                      ".BBBBBB.\n"
                                                      ".BBBBBB.\n"
                                                      ".BBBBBB.\n"
                                                      ".BBBBBB.\n"
                                                      "........\n");
    // Larger than the target: centred and clipped to it.
    EXPECT_EQ(DrawnPixels(colour(kResizeCenter, 2, 8)), "........\n"
                                                        "...BB...\n"
                                                        "...BB...\n"
                                                        "...BB...\n"
                                                        "...BB...\n"
                                                        "........\n");
}

} // namespace
