// Run under a display (scripts/test.sh's Xvfb, or any X server):
//   bench_GtkWindow --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Repaint: from the root window's invalidation of the whole client area to the
// end of GTK's draw handler, which RedrawAll runs at once. Idle: the program's
// loop with the 33 ms timer and the idle pass for 10 s; the counter is the
// processor time used in percent of one core.

#include "Benchmarks/Renderer/SkinFrame.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Platform/Gtk/GtkDesktop.h"
#include "ZVFramework/Platform/Gtk/GtkMessageBoxService.h"
#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"
#include "ZVFramework/Renderer/Font.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <chrono>
#include <ctime>

namespace
{

using namespace ZV;
using namespace ZV::Bench;

Color ToColor(std::uint32_t argb)
{
    Color color;
    return color.SetARGB(argb);
}

// The whole skin-like frame as one control's content.
class SkinControl final : public LControl
{
public:
    SkinControl() : LControl(nullptr, u"skin") {}

    ZVRESULT DrawContent(const RCPtr<LRenderer>& renderer) override
    {
        for (const PictureItem& item : mFrame.pictures)
            renderer->DrawBitmap(item.bitmap, item.destination, item.resizeType);
        for (const FillItem& item : mFrame.fills)
            renderer->FillRect(item.rect, ToColor(item.argb), true);
        for (const TextItem& item : mFrame.texts)
            renderer->DrawText(String(item.text.c_str()), mFont, item.position, ToColor(item.argb));
        return S_OK;
    }

private:
    SkinFrame mFrame = MakeSkinFrame();
    ConstRCPtr<LFont> mFont = LFont::FindOrCreate(u"Arial", 9.0f, 0);
};

void Pump()
{
    while (g_main_context_iteration(nullptr, FALSE))
    {
    }
}

// The program's services over GTK with one shown 800 by 500 main window.
struct Program
{
    Program()
    {
        // GTK opens the display once per process.
        static const bool opened = loop.Initialize();
        (void)opened;
        window = new OSWindow;
        Platform::NativeWindowStyle style;
        style.ClientRect = {40, 40, kFrameWidth, kFrameHeight};
        window->Create(style);
        window->CreateRenderer(1);
        application->SetRenderer(window->GetRenderer());
        window->GetRootWindow()->AttachRootControl(control);
        control->SetRectangle({0, 0, kFrameWidth, kFrameHeight});
        window->ShowWindow(true);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end)
            Pump();
    }
    ~Program() { delete window; }

    static inline Platform::CGtkMessageLoop loop;
    Platform::CGtkMessageBoxService boxes;
    Platform::CGtkDesktop desktop;
    Platform::CSystemClock clock;
    Platform::CShellServicesScope scope{{&loop, &boxes, &desktop, &clock}};
    Platform::CGtkWindowSystem system;
    Platform::CWindowSystemScope systemScope{system};
    RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    RCPtr<SkinControl> control = MakeRC<SkinControl>();
    OSWindow* window = nullptr;
};

void BM_FullRepaint(benchmark::State& state)
{
    Program program;
    for (auto _ : state)
        program.window->GetRootWindow()->RedrawAll();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The application's idle pass, as the program's loop runs it.
class IdlePass final : public Platform::IIdleHandler
{
public:
    bool OnIdle(std::int32_t idleCount) override { return GetApplication()->ProcessIdle(idleCount == 0); }
};

void BM_IdleTenSeconds(benchmark::State& state)
{
    Program program;
    IdlePass idle;
    for (auto _ : state)
    {
        const double before = ProcessSeconds();
        const std::uint32_t stop = program.loop.AddTimer(10000, [&] { program.loop.PostQuit(); });
        program.loop.Run(idle);
        program.loop.Remove(stop);
        state.counters["cpu_percent"] = (ProcessSeconds() - before) / 10.0 * 100.0;
    }
}
BENCHMARK(BM_IdleTenSeconds)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
