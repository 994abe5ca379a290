// Start-up of the editor against a bare GTK program (BareWindow/): the time
// from starting the process to the first painted frame of its main window, and
// the process's peak resident memory. A frame counts as painted when the
// server reports drawing into the window (XDamage) and the window no longer
// shows one colour only, so the server clearing a newly mapped window to its
// background does not count. Run under a display, with no other program
// opening windows there. The harness watches the display through Xlib and
// starts the programs with posix_spawn directly, as its purpose is.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Windows of at least this size are main windows; GTK's helper windows are smaller.
constexpr int kMinimumSide = 200;
constexpr auto kTimeLimit = std::chrono::seconds(30);

int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

struct DisplayWatch
{
    Display* display = nullptr;
    int damageEvent = 0;
};

DisplayWatch& OpenDisplay()
{
    static DisplayWatch opened = []
    {
        DisplayWatch d;
        d.display = XOpenDisplay(nullptr);
        if (!d.display)
            throw std::runtime_error("bench_Startup needs a display (run it under Xvfb)");
        int damageError = 0;
        if (!XDamageQueryExtension(d.display, &d.damageEvent, &damageError))
            throw std::runtime_error("the display has no DAMAGE extension");
        XSetErrorHandler(IgnoreXErrors);
        XSelectInput(d.display, DefaultRootWindow(d.display), SubstructureNotifyMask);
        return d;
    }();
    return opened;
}

bool ShowsMoreThanOneColour(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 2)
    {
        for (int x = 0; x < width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

struct Run
{
    double Seconds = 0;
    double PeakMiB = 0;
};

class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = (fs::temp_directory_path() / "zv_bench_startup_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        mPath = pattern;
    }
    ~TemporaryHome() { fs::remove_all(mPath); }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// Starts the program with its own settings folders, waits for its first
// painted frame, ends it and collects its peak memory.
Run StartAndMeasure(const char* program)
{
    DisplayWatch& d = OpenDisplay();
    const TemporaryHome home;
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry(*e);
        if (entry.rfind("XDG_", 0) != 0)
            variables.push_back(entry);
    }
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        variables.push_back(std::string(name) + "=" + home.Path().string());
    std::vector<char*> environment;
    for (std::string& v : variables)
        environment.push_back(v.data());
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(program), nullptr};

    XSync(d.display, True);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) != 0)
        throw std::runtime_error(std::string("cannot start ") + program);

    std::vector<Damage> damages;
    double seconds = -1;
    while (seconds < 0 && Clock::now() - start < kTimeLimit)
    {
        if (!XPending(d.display))
        {
            pollfd descriptor{ConnectionNumber(d.display), POLLIN, 0};
            poll(&descriptor, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(d.display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect)
            damages.push_back(XDamageCreate(d.display, event.xcreatewindow.window, XDamageReportNonEmpty));
        else if (event.type == d.damageEvent + XDamageNotify)
        {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(d.display, damage.damage, None, None);
            if (damage.geometry.width >= kMinimumSide && damage.geometry.height >= kMinimumSide &&
                ShowsMoreThanOneColour(d.display, damage.drawable, damage.geometry.width,
                                       damage.geometry.height))
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    for (Damage damage : damages)
        XDamageDestroy(d.display, damage);
    XSync(d.display, True);

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (seconds < 0)
        throw std::runtime_error(std::string(program) + " painted no main window in time");
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void Measure(benchmark::State& state, const char* program)
{
    double peak = 0;
    for (auto _ : state)
    {
        const Run run = StartAndMeasure(program);
        state.SetIterationTime(run.Seconds);
        peak += run.PeakMiB;
    }
    state.counters["peak_MiB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}

void BM_BareGtkWindowToFirstFrame(benchmark::State& state)
{
    Measure(state, ZV_BARE_PROGRAM);
}
BENCHMARK(BM_BareGtkWindowToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_EditorToFirstFrame(benchmark::State& state)
{
    Measure(state, ZV_PROGRAM);
}
BENCHMARK(BM_EditorToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
