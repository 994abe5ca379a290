// Run under a display (scripts/test.sh's Xvfb, or any X server), with bench_Startup for start-up:
//   bench_Editor --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The editor runs in this process as the program runs it (CEditorProgram, VELTRA_MIDI=simulated,
// settings in a temporary folder). Repaint: the root window's invalidation of the whole client area to
// the end of GTK's draw handler. Get Program: the command posted to the main window's queue (as the
// menu bar posts it), the idle passes that deliver it ("wake_ups": the idle periods after the first
// that it needed, each a wait for the loop's next wake-up in the program), the round trip to the
// simulated keyboard, the engine's change applied to the panels, and the paint of what they invalidated; alternately program 2
// and 3, so every iteration changes every panel.

#include "Support/ProgramDriver.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/TextBox.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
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
                  for (auto _ : state)
                      root->RedrawAll();
              });
}
BENCHMARK(BM_EditorFullRepaint)->Unit(benchmark::kMillisecond);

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
