// The system's own cost of Get Program and Send Program: the simulated keyboard answers at once, so
// what is measured is the port object, the ports, the MIDI layer, the delivery on the pool and the
// engine writes with their announcements (delivered as the idle pass would).

#include "Tests/Engine/KestraneCommon/MidiManagerTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace MidiManagerTest;

// Two programs that differ in every value, so that every reply changes all four values.
constexpr CSimulatedKeyboard::Program kFirst = {0x01, 0x05, 0x0D, 0x01, 0x01, 0x02,
                                                0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
constexpr CSimulatedKeyboard::Program kSecond = {0x02, 0x03, 0x0B, 0x00, 0x02, 0x01,
                                                 0x01, 0x01, 0x01, 0x01, 0x40, 0x01};

void GetProgram(benchmark::State& state)
{
    CMidiManagerSetting setting;
    CSimulatedKeyboard& keyboard = setting.AddKeyboard();
    keyboard.SetProgram(1, kFirst);
    keyboard.SetProgram(2, kSecond);
    int program = 1;
    for (auto _ : state)
    {
        if (setting.mManager->GetPresetFromMidiDevice(program) != 0)
            state.SkipWithError("Get Program failed");
        setting.mChanges->TakeChanges();
        program = 3 - program;
    }
}
BENCHMARK(GetProgram)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void SendProgram(benchmark::State& state)
{
    CMidiManagerSetting setting;
    setting.AddKeyboard();
    for (auto _ : state)
    {
        if (setting.mManager->SendPresetToMidiDevice(1) != 21)
            state.SkipWithError("Send Program failed");
    }
}
BENCHMARK(SendProgram)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
