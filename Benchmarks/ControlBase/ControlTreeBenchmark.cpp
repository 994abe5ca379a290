#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlCreators.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <string>

namespace ZV::Bench
{

namespace
{

class BenchControl final : public LControl
{
public:
    using LControl::LControl;
};

// An 800 x 500 window: 20 panels of 20 framed buttons, each panel and button
// with a look of a client part and a frame line, and one overlay per panel.
std::string TreeDocument()
{
    std::string panels;
    for (int p = 0; p < 20; ++p)
    {
        std::string buttons;
        for (int b = 0; b < 20; ++b)
            buttons += "<SubControl Name=\"b" + std::to_string(b) + "\" Class=\"Bench\" XPositionAbs=\"" +
                       std::to_string(b % 5 * 30) + "\" YPositionAbs=\"" + std::to_string(b / 5 * 25) +
                       "\" XSizeAbs=\"28\" YSizeAbs=\"22\"><Skin Name=\"s\" LookList=\"L\"/></SubControl>";
        buttons += "<SubControl Name=\"pop\" Class=\"Bench\" ClipToParent=\"False\" XSizeAbs=\"40\" "
                   "YSizeAbs=\"40\"><Skin Name=\"s\" LookList=\"L\"/></SubControl>";
        panels += "<SubControl Name=\"p" + std::to_string(p) + "\" Class=\"Bench\" XPositionAbs=\"" +
                  std::to_string(p % 5 * 160) + "\" YPositionAbs=\"" + std::to_string(p / 5 * 125) +
                  "\" XSizeAbs=\"155\" YSizeAbs=\"120\"><Skin Name=\"s\" LookList=\"L\">" + buttons +
                  "</Skin></SubControl>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Zavora_Skin_Definitions><Application Name=\"Bench\">"
           "<Colorizers><Colorizer Name=\"C\" ColorType=\"SolidFill\" Color=\"0xFF336699\"/></Colorizers>"
           "<Parts><Part Name=\"P\" Width=\"1\" Height=\"1\" ResizeType=\"Stretch\" "
           "ColorizerName=\"C\"/></Parts>"
           "<Looks><Look Name=\"L\"><ClientPart Name=\"P\" OffsetLeft=\"1\" OffsetTop=\"1\" "
           "OffsetRight=\"-1\" "
           "OffsetBottom=\"-1\"/><NonClientParts><NonClientPart Name=\"P\" OffsetTop=\"0\" Height=\"1\"/>"
           "</NonClientParts></Look></Looks>"
           "<LookLists><LookList Name=\"L\" NumLooks=\"1\"><Look Name=\"L\" "
           "Index=\"0\"/></LookList></LookLists>"
           "<Skins><Skin Name=\"Skin1\"><SubControl Name=\"top\" Class=\"Bench\" XSizeAbs=\"800\" "
           "YSizeAbs=\"500\">"
           "<Skin Name=\"s\" LookList=\"L\">" +
           panels + "</Skin></SubControl></Skin></Skins></Application></Zavora_Skin_Definitions>";
}

class ActiveWindow final : public LRootWindow
{
public:
    bool IsActive() const override { return true; }
    SizeT<double> GetClientSize() const override { return {800, 500}; }
};

// The application, the tree and an off-screen frame of the picture renderer.
struct Tree
{
    Tree()
    {
        factory->RegisterControlCreateFunction(String(u"Bench"), &CreateControlInstance<BenchControl>);
        const std::string document = TreeDocument();
        factory->ParseXml(document.data(), static_cast<std::uint32_t>(document.size()));
        application->SetRenderer(renderer);
        application->AddRootWindow(window);
        factory->CreateControlByName(top, String(u"top"), window);
        renderer->InitRenderContextInfo({0, 0, 800, 500}, nullptr, false, context);
    }
    ~Tree()
    {
        top->SetRootWindow(nullptr);
        application->RemoveRootWindow(window);
    }

    RCPtr<LRenderer> renderer = MakeRC<LGDIRenderer>();
    RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(String(u"Bench"));
    RCPtr<LTestApplication> application = MakeRC<LTestApplication>(factory);
    RCPtr<LRootWindow> window = MakeRC<ActiveWindow>();
    RCPtr<LRenderContextInfo> context;
    RCPtr<LControl> top;
};

void DrawFrame(Tree& tree, const RectRegion& dirty)
{
    tree.context->GetDirtyRegion() = dirty;
    tree.renderer->RenderStart(tree.context);
    tree.renderer->PushState();
    RCPtrArray<LControl, 1, 0> overlays;
    tree.top->Draw(tree.renderer, dirty, overlays, false);
    benchmark::DoNotOptimize(overlays.GetCount());
    tree.renderer->PopState();
    tree.renderer->RenderFinish(tree.context);
}

void BM_DrawWholeTree(benchmark::State& state)
{
    Tree tree;
    RectRegion dirty;
    dirty.AddRect({0, 0, 800, 500});
    for (auto _ : state)
        DrawFrame(tree, dirty);
}
BENCHMARK(BM_DrawWholeTree);

// One button's worth of dirty area: the rest of the tree is culled.
void BM_DrawOneDirtyButton(benchmark::State& state)
{
    Tree tree;
    RectRegion dirty;
    dirty.AddRect({330, 140, 360, 165});
    for (auto _ : state)
        DrawFrame(tree, dirty);
}
BENCHMARK(BM_DrawOneDirtyButton);

void BM_FindControlAt(benchmark::State& state)
{
    Tree tree;
    for (auto _ : state)
    {
        RCPtr<LControl> found;
        PointT<std::int32_t> hit;
        std::int32_t z = std::numeric_limits<std::int32_t>::min();
        benchmark::DoNotOptimize(tree.top->FindControlAt(found, {650, 440}, true, hit, z).Get());
    }
}
BENCHMARK(BM_FindControlAt);

void BM_CreateTree(benchmark::State& state)
{
    Tree tree;
    for (auto _ : state)
    {
        RCPtr<LControl> top;
        tree.factory->CreateControlByName(top, String(u"top"), nullptr);
        benchmark::DoNotOptimize(top.Get());
    }
}
BENCHMARK(BM_CreateTree);

} // namespace

} // namespace ZV::Bench
