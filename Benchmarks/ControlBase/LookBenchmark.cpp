// What the looks save: a part is drawn only where a dirty rectangle meets it,
// and a label keeps its line layout until its text changes. Drawn and measured
// by the picture renderer in the installed faces.

#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/Look.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace ZV;

constexpr std::int32_t kWidth = 400;
constexpr std::int32_t kHeight = 300;

RCPtr<LColorizer> Solid(std::uint32_t argb)
{
    return MakeRC<LColorizer>(String(u"solid"), 0, Color().SetARGB(argb), Color(), 0.0f, 0.0f, 0.0f, 0.0f);
}

RCPtr<LDockedPart> Docked(std::uint32_t argb, const LDockedPart::Offsets& offsets)
{
    return MakeRC<LDockedPart>(
        LVisualPartDescriptor::CreateColorPart(String(u"part"), 0, Solid(argb), 4, 4, 1.0f, {}), offsets);
}

// A framed panel: client, four edges and four corners, and a label.
RCPtr<LLookDescriptor> PanelLook()
{
    using F = LDockedPart;
    const RCPtr<LLookDescriptor> look = MakeRC<LLookDescriptor>(String(u"panel"));
    look->SetClientPart(Docked(0xFF303030, {0, 4, 4, -4, -4}));
    const LDockedPart::Offsets frame[] = {
        {F::kLeftOffset | F::kTopOffset | F::kRightOffset, 4, 0, -4, 0},
        {F::kLeftOffset | F::kBottomOffset | F::kRightOffset, 4, 0, -4, 0},
        {F::kLeftOffset | F::kTopOffset | F::kBottomOffset, 0, 4, 0, -4},
        {F::kRightOffset | F::kTopOffset | F::kBottomOffset, 0, 4, 0, -4},
        {F::kLeftOffset | F::kTopOffset},
        {F::kRightOffset | F::kTopOffset},
        {F::kLeftOffset | F::kBottomOffset},
        {F::kRightOffset | F::kBottomOffset},
    };
    for (const LDockedPart::Offsets& offsets : frame)
        look->GetNonClientParts().Add(Docked(0xFF808080, offsets));
    LLookDescriptor::TextProperties text;
    text.LeftAbs = 8;
    text.RightAbs = -8;
    text.RightRel = 1.0f;
    text.TopAbs = 8;
    text.BottomAbs = -8;
    text.BottomRel = 1.0f;
    look->SetTextProperties(text, Docked(0xFFFFFFFF, {})->Part);
    return look;
}

const char16_t* const kLabel = u"Fetches the selected program from the keyboard into the edit panels, "
                               u"replacing what is shown there; the keyboard keeps four programs.";

class Scene
{
public:
    Scene()
    {
        mApplication->SetRenderer(mRenderer);
        mRenderer->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, false, mContext);
        mLook->SetFont(LFont::FindOrCreate(u"Arial", 9.0f, 0));
        mLook->SetText(kLabel);
        mLook->SetSize({kWidth, kHeight});
    }

    void DrawFrame(const RectRegion& dirty)
    {
        mContext->GetDirtyRegion() = dirty;
        mRenderer->RenderStart(mContext);
        mLook->Draw(*mRenderer, dirty);
        mLook->DrawClient(*mRenderer, dirty);
        mLook->DrawLabelText(*mRenderer, dirty, {});
        mRenderer->RenderFinish(mContext);
    }

    LLook& Look() { return *mLook; }

private:
    RCPtr<LGDIRenderer> mRenderer = MakeRC<LGDIRenderer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    RCPtr<LRenderContextInfo> mContext;
    RCPtr<LLook> mLook = LLook::Create(PanelLook(), true);
};

RectRegion Dirty(std::int32_t right, std::int32_t bottom)
{
    RectRegion region;
    region.AddRect(0, 0, right, bottom);
    return region;
}

void BM_LookFrameWholeWindowDirty(benchmark::State& state)
{
    Scene scene;
    const RectRegion dirty = Dirty(kWidth, kHeight);
    for (auto _ : state)
        scene.DrawFrame(dirty);
}
BENCHMARK(BM_LookFrameWholeWindowDirty);

// A small corner rectangle: only the parts it meets are drawn.
void BM_LookFrameSmallCornerDirty(benchmark::State& state)
{
    Scene scene;
    const RectRegion dirty = Dirty(6, 6);
    for (auto _ : state)
        scene.DrawFrame(dirty);
}
BENCHMARK(BM_LookFrameSmallCornerDirty);

// The label's wrapped lines are kept between frames.
void BM_LabelLinesKept(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Look().GetText()->GetLineCount());
}
BENCHMARK(BM_LabelLinesKept);

// A new text every time: wrapped and measured again in the real face.
void BM_LabelLinesAfterEachTextChange(benchmark::State& state)
{
    Scene scene;
    const String texts[] = {kLabel, String(kLabel) + u" Again."};
    std::size_t n = 0;
    for (auto _ : state)
    {
        scene.Look().SetText(texts[++n % 2]);
        benchmark::DoNotOptimize(scene.Look().GetText()->GetLineCount());
    }
}
BENCHMARK(BM_LabelLinesAfterEachTextChange);

} // namespace
