// Run under a display (scripts/test.sh's Xvfb, or any X server), with bench_Startup for start-up:
//   bench_Editor --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The editor runs in this process as the program runs it (CEditorProgram, VELTRA_MIDI=simulated,
// settings in a temporary folder). Repaint: the root window's invalidation of the whole client area to
// the end of GDK's frame, and the X server having drawn it. Get Program: the command posted to the main
// window's queue (as the menu bar posts it), the idle passes that deliver it ("wake_ups": the idle
// periods after the first that it needed, each a wait for the loop's next wake-up in the program), the
// round trip to the simulated keyboard, the engine's change applied to the panels, and the paint of what
// they invalidated; alternately program 2 and 3, so every iteration changes every panel.
//
// Plain replay: the operations one full repaint hands the renderer, recorded once from the running
// editor and drawn again with plain Cairo and Pango (PlainReplay.h), into an image of the window's size
// and through a top-level GDK window of that size (WindowReplay.h): the floors the repaint is compared
// with. Renderer repaint: the same paint through the editor's renderer into an off-screen context,
// without GTK, the display server and the copy to the window: the part of the repaint the image replay
// stands for; the editor's repaint through its window is compared with the replay through a window.
// Through a window, a frame ends when the X server has drawn it. Run them interleaved:
//   bench_Editor --benchmark_filter=FullRepaint --benchmark_repetitions=9
//     --benchmark_enable_random_interleaving=true
// Before it is timed, each replay's picture is compared with the editor's window's ("pixels_differing",
// the share of pixels with any channel apart, and "largest_difference", in channel steps); it fails
// when they are not nearly identical.

#include "Benchmarks/UI/PlainReplay.h"
#include "Benchmarks/UI/RepaintRecorder.h"
#include "Benchmarks/UI/WindowReplay.h"
#include "Support/ProgramDriver.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderContextInfo.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using namespace ZV;
using Driver = Testing::CProgramDriver;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The settings, the instance lock and the MIDI choice of every run in this process.
class BenchmarkSetting
{
public:
    BenchmarkSetting()
    {
        std::string pattern = (fs::temp_directory_path() / "zv_bench_editor_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        mFolder = pattern;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            setenv(name, mFolder.c_str(), 1);
        setenv("VELTRA_MIDI", "simulated", 1);
    }
    ~BenchmarkSetting() { fs::remove_all(mFolder); }

private:
    fs::path mFolder;
};

// Runs the editor and, once its window is up, the measurement; then closes it.
void RunEditor(benchmark::State& state, const std::function<void(CEditorProgram&)>& measure)
{
    static BenchmarkSetting setting;
    Testing::CRecordingMessageBoxes boxes;
    CEditorProgram program({&boxes, nullptr});
    std::string stuck;
    Driver::Run(program,
                {{"started", [] { return Driver::Started(); },
                  [&]
                  {
                      measure(program);
                      Driver::CloseMainWindow();
                  }}},
                std::chrono::seconds(60), stuck);
    if (!stuck.empty())
        state.SkipWithError(("the editor never reached: " + stuck).c_str());
}

void BM_EditorFullRepaint(benchmark::State& state)
{
    RunEditor(state,
              [&](CEditorProgram&)
              {
                  const RCPtr<LRootWindow> root = *GetApplication()->GetRootWindows().GetAtConst(0);
                  GdkDisplay* display = gdk_display_get_default();
                  for (auto _ : state)
                  {
                      root->RedrawAll();
                      gdk_display_sync(display);
                  }
              });
}
BENCHMARK(BM_EditorFullRepaint)->Unit(benchmark::kMillisecond);

// The whole client area painted through the renderer into the context (of the client area's size), as
// the root window paints it; how many overlays (open menus and lists) were drawn besides.
std::uint32_t PaintWhole(LRootWindow& root, const RCPtr<LRenderer>& renderer,
                         const RCPtr<LRenderContextInfo>& context)
{
    const RectT<std::int32_t>& viewport = context->GetViewport();
    const RectT<double> whole{0, 0, double(viewport.width), double(viewport.height)};
    context->GetDirtyRegion().Clear();
    context->GetDirtyRegion().AddRect({0, 0, viewport.width, viewport.height});
    RCPtrArray<LControl, 1, 0> overlays;
    renderer->RenderStart(context);
    {
        PushClip push;
        push.flavour = PushClip::kPushClip;
        push.rect = whole;
        RectT<double>::Intersect(push.clipRect, root.GetRootControl()->GetRect(), whole);
        const CAutoClip clip(*renderer, push);
        root.GetRootControl()->Draw(renderer, context->GetDirtyRegion(), overlays, false);
    }
    renderer->RenderFinish(context);
    return overlays.GetCount();
}

// An off-screen context of the renderer at the size of the root window's client area.
RCPtr<LRenderContextInfo> ClientAreaContext(LRootWindow& root, LRenderer& renderer)
{
    const RectT<std::int32_t> bounds = root.GetScreenBounds();
    RCPtr<LRenderContextInfo> context;
    renderer.InitRenderContextInfo({0, 0, bounds.width, bounds.height}, nullptr, true, context);
    return context;
}

Bench::RepaintRecording RecordRepaint(LRootWindow& root)
{
    const RectT<std::int32_t> bounds = root.GetScreenBounds();
    const RCPtr<Bench::LRepaintRecorder> recorder = MakeRC<Bench::LRepaintRecorder>(
        *root.GetRenderer(), SizeT<std::int32_t>{bounds.width, bounds.height});
    const std::uint32_t overlays = PaintWhole(root, recorder, ClientAreaContext(root, *recorder));
    Bench::RepaintRecording recording = recorder->GetRecording();
    // Open menus and lists are not part of the main window's picture at rest.
    recording.unrecorded += std::int32_t(overlays);
    return recording;
}

// The renderer's part of the repaint: the same paint into an off-screen context of the window's size,
// without GTK's draw handler, the display server or the copy to the window.
void BM_RendererFullRepaint(benchmark::State& state)
{
    RunEditor(state,
              [&](CEditorProgram&)
              {
                  const RCPtr<LRootWindow> root = *GetApplication()->GetRootWindows().GetAtConst(0);
                  const RCPtr<LRenderer> renderer = root->GetRenderer();
                  const RCPtr<LRenderContextInfo> context = ClientAreaContext(*root, *renderer);
                  for (auto _ : state)
                      PaintWhole(*root, renderer, context);
              });
}
BENCHMARK(BM_RendererFullRepaint)->Unit(benchmark::kMillisecond);

// How far the replay's picture is from the window's.
struct PictureDifference
{
    double shareDiffering = 0;
    std::uint32_t largest = 0;
};

// Compares two pictures of the window's size, given as functions of a pixel's place.
template <typename PictureA, typename PictureB>
PictureDifference Compare(const SizeT<std::int32_t>& size, const PictureA& a, const PictureB& b)
{
    std::int64_t differing = 0;
    PictureDifference difference;
    for (std::int32_t y = 0; y < size.height; ++y)
        for (std::int32_t x = 0; x < size.width; ++x)
        {
            const std::uint32_t first = a(x, y);
            const std::uint32_t second = b(x, y);
            std::uint32_t largest = 0;
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max<std::uint32_t>(
                    largest,
                    std::uint32_t(std::abs(int(first >> shift & 0xFF) - int(second >> shift & 0xFF))));
            differing += largest != 0;
            difference.largest = std::max(difference.largest, largest);
        }
    difference.shareDiffering = double(differing) / (double(size.width) * size.height);
    return difference;
}

// Text may land a step apart in a few edge pixels; anything more is another picture.
bool NearlyIdentical(const PictureDifference& difference)
{
    return difference.shareDiffering <= 0.001;
}

// Recorded once in this process, from the editor's window after a full repaint.
struct RecordedReplay
{
    std::unique_ptr<Bench::CPlainReplay> replay;
    PictureDifference difference;
    // The window's picture, read before the editor closes.
    std::vector<std::uint32_t> window;
    std::array<std::int32_t, 4> kinds{};
    std::string error;
};

const RecordedReplay& Recorded(benchmark::State& state)
{
    static RecordedReplay recorded;
    if (recorded.replay || !recorded.error.empty())
        return recorded;
    RunEditor(state,
              [&](CEditorProgram&)
              {
                  const RCPtr<LRootWindow> root = *GetApplication()->GetRootWindows().GetAtConst(0);
                  root->RedrawAll();
                  Bench::RepaintRecording recording = RecordRepaint(*root);
                  if (recording.unrecorded != 0)
                  {
                      recorded.error = "the repaint drew what the replay does not draw";
                      return;
                  }
                  for (const Bench::RecordedOperation& operation : recording.operations)
                      ++recorded.kinds[std::size_t(operation.kind)];
                  recorded.replay = std::make_unique<Bench::CPlainReplay>(std::move(recording));
                  root->RedrawAll();
                  recorded.replay->DrawFrame();
                  const auto* context =
                      dynamic_cast<const LGDIRenderContextInfo*>(Driver::Window(0)->GetRenderContext().Get());
                  if (!context)
                  {
                      recorded.error = "the window is not drawn by the picture renderer";
                      return;
                  }
                  const CDrawingImage& window = context->GetFrontSurface().GetImage();
                  const Bench::CPlainReplay& replay = *recorded.replay;
                  recorded.difference = Compare(
                      replay.GetSize(), [&](std::int32_t x, std::int32_t y) { return window.GetPixel(x, y); },
                      [&](std::int32_t x, std::int32_t y) { return replay.GetPixel(x, y); });
                  for (std::int32_t y = 0; y < replay.GetSize().height; ++y)
                      for (std::int32_t x = 0; x < replay.GetSize().width; ++x)
                          recorded.window.push_back(window.GetPixel(x, y));
                  if (!NearlyIdentical(recorded.difference))
                      recorded.error = "the replay draws another picture than the window";
              });
    if (!recorded.replay && recorded.error.empty())
        recorded.error = "the editor did not start";
    return recorded;
}

void PutCounters(benchmark::State& state, const RecordedReplay& recorded, const PictureDifference& difference)
{
    using Kind = Bench::RecordedOperation::Kind;
    const auto count = [&](Kind kind) { return double(recorded.kinds[std::size_t(kind)]); };
    state.counters["fills"] = count(Kind::Fill) + count(Kind::Write) + count(Kind::Picture);
    state.counters["pictures"] = count(Kind::Picture);
    state.counters["texts"] = count(Kind::Text);
    state.counters["pixels_differing"] = difference.shareDiffering;
    state.counters["largest_difference"] = difference.largest;
}

void BM_PlainReplayFullRepaint(benchmark::State& state)
{
    const RecordedReplay& recorded = Recorded(state);
    if (!recorded.error.empty())
    {
        state.SkipWithError(recorded.error.c_str());
        return;
    }
    for (auto _ : state)
        recorded.replay->DrawFrame();
    PutCounters(state, recorded, recorded.difference);
}
BENCHMARK(BM_PlainReplayFullRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainReplayThroughWindowFullRepaint(benchmark::State& state)
{
    const RecordedReplay& recorded = Recorded(state);
    if (!recorded.error.empty())
    {
        state.SkipWithError(recorded.error.c_str());
        return;
    }
    Bench::CWindowReplay window(*recorded.replay);
    window.DrawFrame();
    const std::vector<std::uint32_t> shown = window.ReadPixels();
    const std::int32_t width = recorded.replay->GetSize().width;
    const auto at = [width](const std::vector<std::uint32_t>& pixels, std::int32_t x, std::int32_t y)
    { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; };
    const PictureDifference difference =
        shown.size() != recorded.window.size()
            ? PictureDifference{1.0, 255}
            : Compare(
                  recorded.replay->GetSize(),
                  [&](std::int32_t x, std::int32_t y) { return at(recorded.window, x, y); },
                  [&](std::int32_t x, std::int32_t y) { return at(shown, x, y); });
    if (!NearlyIdentical(difference))
    {
        state.SkipWithError("the replay through a window draws another picture than the editor's window");
        return;
    }
    for (auto _ : state)
        window.DrawFrame();
    PutCounters(state, recorded, difference);
}
BENCHMARK(BM_PlainReplayThroughWindowFullRepaint)->Unit(benchmark::kMillisecond);

void BM_GetProgramToRepaintedPanels(benchmark::State& state)
{
    RunEditor(state,
              [&](CEditorProgram& program)
              {
                  Platform::CSimulatedKeyboard& keyboard = *program.GetMidi().GetSimulatedKeyboard();
                  keyboard.SetProgram(2, {0x05, 0x02, 0x10, 0x01, 0x03, 0x05, 0x01, 0x01, 0x03, 0x01, 0x16, 0x02});
                  keyboard.SetProgram(3, {0x0B, 0x07, 0x07, 0x00, 0x01, 0x02, 0x00, 0x00, 0x04, 0x00, 0x5A, 0x01});
                  LFrameworkApp& application = *GetApplication();
                  const RCPtr<LRootWindow> root = *application.GetRootWindows().GetAtConst(0);
                  const RCPtr<LComboBox> channel =
                      Driver::Find<LComboBox>("viewDevice/midiChannel/midiChannelComboBox");
                  bool second = false;
                  std::int64_t wakeUps = 0;
                  for (auto _ : state)
                  {
                      second = !second;
                      Driver::PostCommand(second ? u"NID_GET_PRESET2_FROM_DEVICE_REQ"
                                                 : u"NID_GET_PRESET3_FROM_DEVICE_REQ");
                      // The engine's change reaches the "application" centre while the window's queue
                      // is delivered. Idle periods as the loop runs them: passes while the pass asks for
                      // more (three at most); each further period waits for the loop's next wake-up,
                      // which may be the main window's 33 ms timer.
                      const std::int32_t expected = second ? 0x05 : 0x0B;
                      for (int period = 0; period < 8 && channel && channel->GetSelectedIndex() != expected;
                           ++period)
                      {
                          wakeUps += period == 0 ? 0 : 1;
                          for (int count = 0; application.ProcessIdle(count == 0) && count < 2; ++count)
                          {
                          }
                      }
                      root->GetWindowServices()->RedrawNow();
                      if (!channel || channel->GetSelectedIndex() != expected)
                      {
                          state.SkipWithError("the panels do not show the program");
                          break;
                      }
                  }
                  state.counters["wake_ups"] = benchmark::Counter(static_cast<double>(wakeUps),
                                                                  benchmark::Counter::kAvgIterations);
              });
}
BENCHMARK(BM_GetProgramToRepaintedPanels)->Unit(benchmark::kMillisecond);

} // namespace
