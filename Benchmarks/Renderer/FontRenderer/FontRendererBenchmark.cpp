#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"
#include "ZVFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "ZVFramework/Renderer/OpenGL/GLGlyphRenderer.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace ZV;

// Holds nothing: every character is loaded, measured and rendered by FreeType.
class ForgetfulProcessor final : public LGlyphProcessor
{
public:
    void Begin(const ConstRCPtr<LFont>&, std::int32_t) override {}
    void End() override {}
    std::uint16_t GetCachedGlyph(SGlyphInfo&) override { return kWorkAll; }
    void ProcessGlyph(const SGlyphInfo& info) override { benchmark::DoNotOptimize(info.bitmap.Get()); }
    void GetBounds(float& left, float& top, float& right, float& bottom) override
    {
        left = top = right = bottom = 0.0f;
    }
};

const String kLine = u"Arpeggiator rate 1/16, octave range 2, gate 75%";

void MeasureLine(benchmark::State& state, const RCPtr<LGlyphProcessor>& processor)
{
    LFontFileInfo::SetFontsFolder(ZV_TEST_FONT_DIR);
    const RCPtr<LFreetypeFontRenderer> renderer = MakeRC<LFreetypeFontRenderer>(processor, processor);
    const ConstRCPtr<LFont> font = LFont::FindOrCreate(u"Liberation Sans", 9.0f, 0);
    RectT<float> box;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer->MeasureText(box, kLine, font));
    state.SetItemsProcessed(state.iterations() * kLine.GetLength());
}

void MeasureWithTheAtlas(benchmark::State& state)
{
    MeasureLine(state, MakeRC<LGLGlyphRenderer>());
}
BENCHMARK(MeasureWithTheAtlas);

void MeasureRasterisingEveryGlyph(benchmark::State& state)
{
    MeasureLine(state, MakeRC<ForgetfulProcessor>());
}
BENCHMARK(MeasureRasterisingEveryGlyph);

} // namespace
