#include "ZVFramework/Platform/Fonts/FontFace.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <thread>

namespace ZV::Platform
{
namespace
{

std::string FileName(const ResolvedFace& face)
{
    return std::filesystem::path(face.File).filename().string();
}

struct FaceCase
{
    const char* family;
    std::int32_t style;
    const char* file;
};

void PrintTo(const FaceCase& c, std::ostream* out)
{
    *out << '"' << c.family << "\" style " << c.style;
}

// Run on its own (as ctest runs each case), no face was resolved before the reading ahead.
TEST(FontFace, FacesResolvedWhileTheConfigurationIsReadAheadAreTheConfiguredOnes)
{
    ReadFontConfigurationAhead();
    std::array<const ResolvedFace*, 4> faces{};
    std::array<std::thread, 4> threads;
    for (std::size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread([&faces, i] { faces[i] = &ResolveFace("Arial", kFontStyleBold); });
    for (std::thread& thread : threads)
        thread.join();
    for (const ResolvedFace* face : faces)
        EXPECT_EQ(face, faces[0]);
    EXPECT_EQ(FileName(*faces[0]), "LiberationSans-Bold.ttf");
    // Once faces are resolved, reading ahead again changes nothing.
    ReadFontConfigurationAhead();
    EXPECT_EQ(&ResolveFace("Arial", kFontStyleBold), faces[0]);
}

TEST(FontFace, AFaceResolvedAheadIsTheOneResolvedWhereItIsNeeded)
{
    ResolveFaceAhead("Courier New", kFontStyleItalic);
    const ResolvedFace& face = ResolveFace("Courier New", kFontStyleItalic);
    EXPECT_EQ(FileName(face), "LiberationMono-Italic.ttf");
    EXPECT_TRUE(face.Italic);
    // Once resolved, resolving it ahead again keeps the same entry.
    ResolveFaceAhead("courier new", kFontStyleItalic);
    EXPECT_EQ(&ResolveFace("Courier New", kFontStyleItalic), &face);
}

class FaceResolution : public testing::TestWithParam<FaceCase>
{
};

TEST_P(FaceResolution, ResolvesToAnInstalledLiberationFace)
{
    const FaceCase& c = GetParam();
    const ResolvedFace& face = ResolveFace(c.family, c.style);
    EXPECT_EQ(FileName(face), c.file);
    EXPECT_EQ(face.Bold, (c.style & kFontStyleBold) != 0);
    EXPECT_EQ(face.Italic, (c.style & kFontStyleItalic) != 0);
}

INSTANTIATE_TEST_SUITE_P(Families, FaceResolution,
                         testing::Values(FaceCase{"Arial", 0, "LiberationSans-Regular.ttf"},
                                         FaceCase{"Arial", kFontStyleBold, "LiberationSans-Bold.ttf"},
                                         FaceCase{"Arial", kFontStyleItalic, "LiberationSans-Italic.ttf"},
                                         FaceCase{"Arial", kFontStyleBold | kFontStyleItalic,
                                                  "LiberationSans-BoldItalic.ttf"},
                                         FaceCase{"Arial", kFontStyleUnderline | kFontStyleStrikeout,
                                                  "LiberationSans-Regular.ttf"},
                                         FaceCase{"Times New Roman", 0, "LiberationSerif-Regular.ttf"},
                                         FaceCase{"Courier New", kFontStyleBold, "LiberationMono-Bold.ttf"},
                                         // Not installed, or installed on the machine but not for the tests.
                                         FaceCase{"No Such Face", 0, "LiberationSans-Regular.ttf"},
                                         FaceCase{"DejaVu Sans", kFontStyleBold, "LiberationSans-Bold.ttf"},
                                         FaceCase{"", 0, "LiberationSans-Regular.ttf"}));

TEST(FontFace, ArialIsLiberationSansWithItsOwnMetrics)
{
    const ResolvedFace& face = ResolveFace("Arial", 0);
    EXPECT_EQ(face.Family, "Liberation Sans");
    EXPECT_EQ(face.Metrics, (FaceDesignMetrics{2048.0f, 1854.0f, 434.0f, 2355.0f}));
}

TEST(FontFace, FamiliesDifferingOnlyInCaseShareOneResolution)
{
    EXPECT_EQ(&ResolveFace("ARIAL", 0), &ResolveFace("arial", 0));
    EXPECT_NE(&ResolveFace("arial", 0), &ResolveFace("arial", kFontStyleBold));
}

TEST(FontFace, AnUnknownFamilyGetsTheFallbackFaceAndItsMetrics)
{
    const ResolvedFace& face = ResolveFace("No Such Face", 0);
    EXPECT_EQ(face.Family, "Liberation Sans");
    EXPECT_EQ(face.Metrics, ResolveFace("Arial", 0).Metrics);
}

struct MetricsCase
{
    FaceDesignMetrics design;
    float size;
    FontPixelMetrics expected;
};

void PrintTo(const MetricsCase& c, std::ostream* out)
{
    *out << c.design.EmHeight << " em, size " << c.size;
}

class PixelMetrics : public testing::TestWithParam<MetricsCase>
{
};

TEST_P(PixelMetrics, FollowTheGdiplusRounding)
{
    const MetricsCase& c = GetParam();
    EXPECT_EQ(ComputeFontPixelMetrics(c.design, c.size), c.expected);
}

constexpr FaceDesignMetrics kArial{2048.0f, 1854.0f, 434.0f, 2355.0f};

INSTANTIATE_TEST_SUITE_P(
    Sizes, PixelMetrics,
    testing::Values(MetricsCase{kArial, 8.0f, {13, -10, 3}}, MetricsCase{kArial, 9.0f, {14, -11, 3}},
                    MetricsCase{kArial, 12.0f, {19, -15, 4}},
                    // 54 units of 72 at 1 point are exactly one pixel: no extra pixel.
                    MetricsCase{{72.0f, 54.0f, 54.0f, 54.0f}, 1.0f, {1, -1, 1}},
                    // Within 0.001 of a whole pixel still counts as that pixel.
                    MetricsCase{{72000.0f, 54050.0f, 54050.0f, 54050.0f}, 1.0f, {1, -1, 1}},
                    MetricsCase{{72.0f, 55.0f, 55.0f, 55.0f}, 1.0f, {2, -2, 2}}));

} // namespace
} // namespace ZV::Platform
