#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Renderer/FontText.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <ostream>

namespace ZV::Testing
{
namespace
{

// Fonts and text layout measured by the picture renderer in the installed
// faces that the tests' font configuration holds (Liberation for Arial).
class RealFace : public GdiRendererTest
{
protected:
    RealFace() { mApplication->SetRenderer(renderer); }

    RectT<float> Measure(const char16_t* text, const ConstRCPtr<LFont>& font)
    {
        RectT<float> box;
        return renderer->MeasureText(box, text, font);
    }

    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
};

struct MetricsCase
{
    const char16_t* face;
    float size;
    std::int32_t style;
    std::int32_t height;
    std::int32_t ascent;
    std::int32_t descent;
};

void PrintTo(const MetricsCase& c, std::ostream* out)
{
    *out << ConvertToUtf8(c.face).GetString() << ' ' << c.size << " style " << c.style;
}

class RealFaceMetrics : public RealFace, public testing::WithParamInterface<MetricsCase>
{
};

// Liberation Sans (as Arial): 2048 units per em, Windows ascent 1854 and
// descent 434, line spacing 2355 with the line gap of 67.
TEST_P(RealFaceMetrics, FollowTheFormulaFromTheFacesOwnTables)
{
    const MetricsCase& c = GetParam();
    const RCPtr<LFont> font = LFont::FindOrCreate(c.face, c.size, c.style);
    EXPECT_EQ(font->GetHeight(), c.height);
    EXPECT_EQ(font->GetAscent(), c.ascent);
    EXPECT_EQ(font->GetDescent(), c.descent);
}

INSTANTIATE_TEST_SUITE_P(Faces, RealFaceMetrics,
                         testing::Values(MetricsCase{u"Real Arial", 9.0f, 0, 14, -11, 3},
                                         MetricsCase{u"Arial", 12.0f, 0, 19, -15, 4},
                                         MetricsCase{u"Arial", 8.0f, LFont::kBold, 13, -10, 3},
                                         MetricsCase{u"Arial", 10.5f, LFont::kItalic, 17, -13, 3},
                                         // Not installed: the fallback face's metrics, never -1.
                                         MetricsCase{u"No Such Face", 9.0f, 0, 14, -11, 3}));

TEST_F(RealFace, AnUnknownFaceIsMeasuredAndDrawnInTheFaceItsMetricsComeFrom)
{
    const RCPtr<LFont> unknown = LFont::FindOrCreate(u"Unknown Face", 9.0f, 0);
    const RCPtr<LFont> arial = LFont::FindOrCreate(u"Arial", 9.0f, 0);
    EXPECT_EQ(Measure(u"Program 1", unknown), Measure(u"Program 1", arial));

    const RCPtr<LGDIRenderContextInfo> wide = MakeContext({0, 0, 60, 20}, nullptr, false);
    const auto drawn = [&](const RCPtr<LFont>& font)
    {
        Start(wide);
        renderer->FillRect({0, 0, 60, 20}, Color(), false);
        renderer->DrawText(u"Prog", font, {2, 3}, Color().SetARGB(0xFF000000));
        renderer->RenderFinish(wide);
        return PixelText(wide->GetFrontSurface().GetImage());
    };
    const std::string arialPixels = drawn(arial);
    EXPECT_NE(arialPixels.find('#'), std::string::npos);
    EXPECT_EQ(drawn(unknown), arialPixels);
}

TEST_F(RealFace, TextLaysOutWithTheFacesWidthsAndLineHeight)
{
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Arial", 9.0f, 0);
    const RectT<float> first = Measure(u"Get Program", font);
    const RectT<float> second = Measure(u"Send Program", font);
    ASSERT_GT(second.width, first.width);
    const std::int32_t areaWidth = RoundToInt32(second.width) + 1;
    const RCPtr<LFontText> text = MakeRC<LFontText>(u"Get Program Send Program", font);
    text->SetWordWrap(true);
    text->SetAreaSize({areaWidth, 40});
    text->SetHorizontalAlignment(1.0f);
    ASSERT_EQ(text->GetLineCount(), 2u);
    EXPECT_EQ(text->GetLine(0), String(u"Get Program"));
    EXPECT_EQ(text->GetLine(1), String(u"Send Program"));
    EXPECT_EQ(text->GetLineRect(0), (RectT<float>{areaWidth - first.width, 0.0f, first.width, 14.0f}));
    EXPECT_EQ(text->GetLineRect(1).y, 14.0f);
    EXPECT_EQ(text->GetHeightForWidth(1000), 14);
    EXPECT_EQ(text->GetNaturalWidth(), RoundToInt32(Measure(u"Get Program Send Program", font).width));
}

} // namespace
} // namespace ZV::Testing
