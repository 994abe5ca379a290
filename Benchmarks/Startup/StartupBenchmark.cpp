// Start-up of the editor against bare programs: the time from starting the
// process to the first painted frame of its main window, the processor time it
// used by then, and its peak resident memory. The bare programs: a GTK window
// (BareWindow/), and a top-level GDK window started with GDK alone and with GTK
// (BareGdkWindow/). After an untimed warm-up of each, the programs start in
// turn, round by round, and the figures are the medians; this process stays connected
// to the display all along (an X server whose last client leaves resets, and
// the next GTK program then loads a software GL, which hides the difference). A frame counts as painted when
// the server reports drawing into the window (XDamage) and the window no longer shows one colour only, so the
// server clearing a newly mapped window to its background does not count. Run under a display, with no other
// program opening windows there. The harness watches the display through Xlib and starts the programs with
// posix_spawn directly, as its purpose is.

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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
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
    double CpuSeconds = 0;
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
// painted frame, runs whilePainted (when given) with its process, ends it and
// collects its processor time and peak memory.
Run StartAndMeasure(const char* program, const std::function<void(pid_t)>& whilePainted = {})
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
    if (whilePainted)
        whilePainted(child);

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (seconds < 0)
        throw std::runtime_error(std::string(program) + " painted no main window in time");
    const auto toSeconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds, toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<Run>& runs, double Run::*figure)
{
    std::sort(runs.begin(), runs.end(),
              [figure](const Run& a, const Run& b) { return a.*figure < b.*figure; });
    const std::size_t middle = runs.size() / 2;
    return runs.size() % 2 ? runs[middle].*figure : (runs[middle - 1].*figure + runs[middle].*figure) / 2;
}

struct Program
{
    // The prefix of its figures.
    const char* name;
    const char* path;
};

// The editor first, then the floors it is compared with.
constexpr Program kPrograms[] = {{"editor", ZV_PROGRAM},
                                 {"bare", ZV_BARE_PROGRAM},
                                 {"gdk", ZV_BARE_GDK_PROGRAM},
                                 {"gdk_gtk", ZV_BARE_GDK_GTK_PROGRAM}};
constexpr std::size_t kProgramCount = std::size(kPrograms);

// Each iteration is one round of every program, each round starting with the next one, so none
// always follows the same; the iteration time is the editor's. Figures: <name>_ms, <name>_cpu_ms and
// <name>_peak_MiB, medians.
void BM_StartupRounds(benchmark::State& state)
{
    for (const Program& program : kPrograms)
        StartAndMeasure(program.path);
    std::vector<Run> runs[kProgramCount];
    std::size_t round = 0;
    for (auto _ : state)
    {
        for (std::size_t turn = 0; turn < kProgramCount; ++turn)
        {
            const std::size_t index = (round + turn) % kProgramCount;
            runs[index].push_back(StartAndMeasure(kPrograms[index].path));
        }
        ++round;
        state.SetIterationTime(runs[0].back().Seconds);
    }
    for (std::size_t index = 0; index < kProgramCount; ++index)
    {
        const std::string name = kPrograms[index].name;
        state.counters[name + "_ms"] = Median(runs[index], &Run::Seconds) * 1000;
        state.counters[name + "_cpu_ms"] = Median(runs[index], &Run::CpuSeconds) * 1000;
        state.counters[name + "_peak_MiB"] = Median(runs[index], &Run::PeakMiB);
    }
}
BENCHMARK(BM_StartupRounds)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

// The voluntary context switches of the process's main thread so far: each is
// one wait of its loop that something ended.
long WakeUps(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

// Wake-ups a second of the window left open with nothing happening, from one
// second after its first frame, over three seconds.
double IdleWakeUpsPerSecond(const char* program)
{
    double rate = 0;
    StartAndMeasure(program,
                    [&rate](pid_t child)
                    {
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                        const long before = WakeUps(child);
                        std::this_thread::sleep_for(std::chrono::seconds(3));
                        rate = double(WakeUps(child) - before) / 3.0;
                    });
    return rate;
}

void BM_IdleWakeUps(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.counters["bare_per_s"] = IdleWakeUpsPerSecond(ZV_BARE_PROGRAM);
        state.counters["editor_per_s"] = IdleWakeUpsPerSecond(ZV_PROGRAM);
    }
}
BENCHMARK(BM_IdleWakeUps)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
