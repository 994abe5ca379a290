#pragma once
// The fixtures of the tests that start the program on the test display and drive it through the X
// server as a person does: the program started in a home of its own, its windows found by process
// and title, read and closed through Xlib, clicks and keys sent by xdotool; and the same under openbox.

#include "Support/DisplayWait.h"
#include "Support/EndingSignals.h"
#include "Support/NoAccessibilityBridge.h"
#include "Support/RepeatedSignal.h"
#include "Support/WindowManagerProcess.h"
#include "ZVFramework/Platform/Shell/IgnoredSignal.h"

// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ZVTest
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Points of the main window's client area: the middle of the button "getProgram2" (the device view
// sits 24 pixels below the client's top, its program bank at (24, 340), the button at (188, 32) in
// it, 76 by 30 pixels), the menu bar's "Help" and, in its menu, "About Veltra Editor".
struct ClientPoint
{
    int X;
    int Y;
};
inline constexpr ClientPoint kGetProgram2{24 + 188 + 38, 24 + 340 + 32 + 15};
inline constexpr ClientPoint kHelpMenu{64, 10};
inline constexpr ClientPoint kAboutItem{119, 32};
// The About box's client area (380 by 176) as the skin draws it: a border, an accent strip below its top
// edge and the button "OK" at (276, 134), 80 by 26, whose edge shows the accent while it has the focus.
struct SkinPixel
{
    const char* Part;
    ClientPoint Point;
    unsigned long Colour;
};
inline constexpr SkinPixel kAboutBoxPixels[] = {
    {"the border", {0, 0}, 0x3B4450},
    {"the accent strip", {190, 2}, 0x35B8C4},
    {"the surface left of OK", {270, 147}, 0x1A1E24},
    {"OK's focused edge", {276, 147}, 0x35B8C4},
    {"OK's face", {279, 137}, 0x2A3039},
};
inline constexpr ClientPoint kAboutOK{276 + 40, 134 + 13};
inline constexpr const char* kMainTitle = "Veltra Editor";
inline constexpr const char* kAboutTitle = "About Havrel Professional Veltra Editor";
inline constexpr const char* kGetBoxTitle = "Retrieve Successful";

// Where a window's client area is on the screen and how large it is.
struct ScreenRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int CentreX() const { return X + Width / 2; }
    int CentreY() const { return Y + Height / 2; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The main window's client area and what the window manager's frame adds on each side.
struct ClientArea : ScreenRect
{
    std::vector<unsigned long> FrameExtents;

    friend bool operator==(const ClientArea&, const ClientArea&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ClientArea& area)
    {
        out << area.Width << "x" << area.Height << " at " << area.X << "," << area.Y << " framed";
        for (const unsigned long extent : area.FrameExtents)
            out << " " << extent;
        return out;
    }
    int FrameLeft() const { return static_cast<int>(FrameExtents.at(0)); }
    int FrameWidth() const { return static_cast<int>(FrameExtents.at(0) + FrameExtents.at(1)) + Width; }
    int FrameTop() const { return static_cast<int>(FrameExtents.at(2)); }
};

// Runs xdotool with the arguments; its exit code.
inline int Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str());
}

// The signals ignored in this process while the object lives, so that a program started meanwhile
// inherits them ignored.
class IgnoredSignals final
{
public:
    explicit IgnoredSignals(const std::vector<int>& signals)
    {
        for (const int signal : signals)
            mIgnored.emplace_back(signal);
    }

private:
    std::list<ZV::Platform::CIgnoredSignal> mIgnored;
};

// The process's file size limit lowered to that many bytes while the object lives (its soft limit, which
// the process may raise again), so that a program started meanwhile inherits it; none: left as it is.
// Meanwhile this process ignores SIGXFSZ, so that a write of its own past the limit cannot end it.
class LoweredFileSizeLimit final
{
public:
    explicit LoweredFileSizeLimit(std::optional<rlim_t> bytes)
        : mQuiet(bytes ? std::vector{SIGXFSZ} : std::vector<int>{})
    {
        if (!bytes)
            return;
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &mPrevious), 0);
        rlimit lowered = mPrevious;
        lowered.rlim_cur = *bytes;
        mLowered = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        EXPECT_TRUE(mLowered) << "the file size limit could not be lowered";
    }
    ~LoweredFileSizeLimit()
    {
        if (mLowered)
            setrlimit(RLIMIT_FSIZE, &mPrevious);
    }
    LoweredFileSizeLimit(const LoweredFileSizeLimit&) = delete;
    LoweredFileSizeLimit& operator=(const LoweredFileSizeLimit&) = delete;

private:
    IgnoredSignals mQuiet;
    bool mLowered = false;
    rlimit mPrevious = {};
};

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

class ProgramWindow : public testing::Test
{
protected:
    ProgramWindow() : mHome(fs::temp_directory_path() / ("zv_program_window_" + std::to_string(getpid())))
    {
        fs::remove_all(mHome);
        fs::create_directories(mHome);
    }
    ~ProgramWindow() override
    {
        // A program's group holds whatever it started, which may outlive it and keep its display connection.
        for (pid_t group : mGroups)
            kill(-group, SIGKILL);
        for (pid_t child : mChildren)
            waitpid(child, nullptr, 0);
        fs::remove_all(mHome);
    }

    // A window of the program may go while it is asked for: Xlib's errors about it are expected and ignored.
    void SetUp() override
    {
        ASSERT_TRUE(mDisplay) << "these tests need a display";
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    // With the variables ("NAME=value") added to the environment, in a process group of its own, under
    // the file size limit given (none: this test's own). The ending signals and SIGXFSZ have their default
    // action there, however this test was started (a background job ignores SIGINT), except those given,
    // which it inherits ignored, as nohup starts a program.
    pid_t Start(const std::vector<std::string>& added = {}, const std::vector<int>& ignored = {},
                std::optional<rlim_t> fileSizeLimit = std::nullopt)
    {
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e)
        {
            if (std::string(*e).rfind("XDG_", 0) != 0)
                variables.emplace_back(*e);
        }
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            variables.push_back(std::string(name) + "=" + mHome.string());
        variables.insert(variables.end(), added.begin(), added.end());
        std::vector<char*> environment;
        for (std::string& v : variables)
            environment.push_back(v.data());
        environment.push_back(nullptr);
        char* arguments[] = {const_cast<char*>(ZV_PROGRAM), const_cast<char*>("second-start-text"), nullptr};
        sigset_t defaults = EndingSignalsBut(ignored);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        pid_t child = 0;
        int spawned = 0;
        {
            const IgnoredSignals inherited(ignored);
            const LoweredFileSizeLimit limit(fileSizeLimit);
            spawned = posix_spawn(&child, ZV_PROGRAM, nullptr, &attributes, arguments, environment.data());
        }
        EXPECT_EQ(spawned, 0);
        posix_spawnattr_destroy(&attributes);
        mChildren.push_back(child);
        mGroups.push_back(child);
        return child;
    }

    // Whether the process ignores the signal now, as the kernel shows it.
    static bool Ignores(pid_t process, int signal)
    {
        std::ifstream status("/proc/" + std::to_string(process) + "/status");
        for (std::string line; std::getline(status, line);)
        {
            if (line.rfind("SigIgn:", 0) == 0)
                return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u) != 0;
        }
        return false;
    }

    // The exit code, or -1 when the program did not end within the watchdog time.
    int WaitForExit(pid_t child)
    {
        int status = 0;
        if (!WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }))
            return -1;
        std::erase(mChildren, child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the condition came true within the watchdog time.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds watchdog = kDisplayWatchdog)
    {
        return WaitFor(condition, watchdog);
    }

    std::string PropertyText(Window window, const char* property)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long rest = 0;
        unsigned char* data = nullptr;
        const Atom utf8 = XInternAtom(mDisplay.get(), "UTF8_STRING", False);
        if (XGetWindowProperty(mDisplay.get(), window, XInternAtom(mDisplay.get(), property, False), 0, 1024,
                               False, utf8, &type, &format, &count, &rest, &data) != Success ||
            !data)
            return {};
        std::string text(reinterpret_cast<char*>(data), count);
        XFree(data);
        return text;
    }

    // A property of 32-bit items (windows, cardinals); empty when the window has none of that type.
    std::vector<unsigned long> Property(Window window, const char* name, Atom type)
    {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long rest = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(mDisplay.get(), window, XInternAtom(mDisplay.get(), name, False), 0, 1024,
                               False, type, &actual, &format, &count, &rest, &data) == Success &&
            data && format == 32)
        {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    pid_t WindowProcess(Window window)
    {
        const std::vector<unsigned long> process = Property(window, "_NET_WM_PID", XA_CARDINAL);
        return process.empty() ? 0 : static_cast<pid_t>(process.front());
    }

    Window TransientFor(Window window)
    {
        Window owner = None;
        return XGetTransientForHint(mDisplay.get(), window, &owner) ? owner : None;
    }

    bool IsShown(Window window)
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(mDisplay.get(), window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    // Whether the window holds the X input focus, itself or through a child of its own (GDK's focus
    // window, which a window manager's WM_TAKE_FOCUS has it focus).
    bool HasFocus(Window window)
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(mDisplay.get(), &focus, &revert);
        if (focus == window)
            return true;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (focus == None || focus == PointerRoot ||
            !XQueryTree(mDisplay.get(), focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        return parent == window;
    }

    ScreenRect RectOf(Window window)
    {
        ScreenRect rect;
        Window child = 0;
        XTranslateCoordinates(mDisplay.get(), window, DefaultRootWindow(mDisplay.get()), 0, 0, &rect.X,
                              &rect.Y, &child);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(mDisplay.get(), window, &attributes))
        {
            rect.Width = attributes.width;
            rect.Height = attributes.height;
        }
        return rect;
    }

    // The program's viewable top-level window with that title (any title when empty; transient for the
    // owner when one is given) now, or None. A window manager's frame holds the window it frames: the
    // manager lists those.
    Window FindWindow(pid_t program, const std::string& title, Window owner = None)
    {
        const Window desktop = DefaultRootWindow(mDisplay.get());
        std::vector<unsigned long> windows = Property(desktop, "_NET_CLIENT_LIST", XA_WINDOW);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(mDisplay.get(), desktop, &root, &parent, &children, &count))
        {
            windows.insert(windows.end(), children, children + count);
            XFree(children);
        }
        for (const unsigned long window : windows)
        {
            if (IsShown(window) && WindowProcess(window) == program &&
                (title.empty() || PropertyText(window, "_NET_WM_NAME") == title) &&
                (owner == None || TransientFor(window) == owner))
                return window;
        }
        return None;
    }

    // The program's mapped top-level window, or None when none appears within
    // the watchdog time.
    Window WaitForMainWindow(pid_t program) { return WaitForWindow(program, {}); }

    // The program's mapped top-level window with that title (any title when empty), or None
    // when none appears within the watchdog time.
    Window WaitForWindow(pid_t program, const std::string& title)
    {
        Window found = None;
        WaitUntil([&] { return (found = FindWindow(program, title)) != None; });
        return found;
    }

    bool WaitForFocus(Window window)
    {
        return WaitUntil([&] { return HasFocus(window); });
    }

    bool WaitUntilGone(Window window, std::chrono::milliseconds watchdog = kDisplayWatchdog)
    {
        return WaitUntil([&] { return !IsShown(window); }, watchdog);
    }

    // A window of another X client (this test's own connection), away from the editor's, that takes
    // the focus when it is given.
    Window OpenOtherClient()
    {
        Display* display = mDisplay.get();
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 900, 600, 300, 200, 0,
                                                  0, WhitePixel(display, DefaultScreen(display)));
        XStoreName(display, window, "Other client");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display, window, &hints);
        XMapWindow(display, window);
        XSync(display, False);
        return window;
    }

    // One click of the left button at a point of the window's client area, as a person's. The server
    // takes the move before the click; waiting for the move would wait for ever when the pointer is there.
    static int ClickAt(Window window, ClientPoint point)
    {
        return Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(point.X) + " " +
                       std::to_string(point.Y) + " click 1");
    }

    // The colour the window shows at a point of its client area; ~0 when it cannot be read.
    unsigned long PixelAt(Window window, ClientPoint point)
    {
        XImage* image = XGetImage(mDisplay.get(), window, point.X, point.Y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
        XDestroyImage(image);
        return pixel;
    }

    // The first of the About box's pixels that does not show the skin's colour, as what it is and the
    // colour shown; empty when all do.
    std::string AboutBoxMisdrawn(Window about)
    {
        for (const SkinPixel& pixel : kAboutBoxPixels)
        {
            if (const unsigned long shown = PixelAt(about, pixel.Point); shown != pixel.Colour)
            {
                std::ostringstream text;
                text << pixel.Part << " shows " << std::hex << shown;
                return text.str();
            }
        }
        return {};
    }

    // Opens the About box through the Help menu: the menu's item is clicked once the menu shows.
    int OpenAboutBox(Window window)
    {
        const unsigned long before = PixelAt(window, kAboutItem);
        if (const int result = ClickAt(window, kHelpMenu); result != 0)
            return result;
        if (!WaitUntil([&] { return PixelAt(window, kAboutItem) != before; }))
            return -1;
        return ClickAt(window, kAboutItem);
    }

    // What the window manager's close button sends.
    void Close(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(mDisplay.get(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay.get(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay.get(), window, False, NoEventMask, &event);
        XFlush(mDisplay.get());
    }

    // The exit code once the signal, sent again and again, has ended the program; -1 when it was killed
    // or did not end within the watchdog time.
    int SignalUntilEnded(pid_t child, int signal)
    {
        const std::optional<int> status = ZVTest::SignalUntilEnded(child, signal, kDisplayWatchdog);
        if (status)
            std::erase(mChildren, child);
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

    // Quits as closing the main window does: the placement saved and the single-instance lock gone.
    void ExpectTheNormalQuit(pid_t program) { ExpectTheNormalQuitWith(WaitForExit(program)); }

    void ExpectTheNormalQuitWith(int exitCode)
    {
        EXPECT_EQ(exitCode, 0);
        EXPECT_NE(Profile().find("[VeltraEditorMainWindowClass]\nWP=2C000000"), std::string::npos);
        EXPECT_FALSE(fs::exists(mHome / "VeltraEditorMainWindowClassPrevent"));
    }

    std::string UserSettings() const { return SettingsFile("UserSettings.ini"); }
    std::string Profile() const { return SettingsFile("Profile.ini"); }

    std::string SettingsFile(const char* name) const
    {
        std::ifstream file(mHome / "Havrel" / "Veltra Editor" / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A placement record (44 bytes, little-endian) of a normal window with that restored frame.
    void StorePlacement(int left, int top, int right, int bottom) const
    {
        const int fields[11] = {44, 0, 1, -1, -1, -1, -1, left, top, right, bottom};
        std::string hex;
        for (int field : fields)
        {
            for (int byte = 0; byte < 4; ++byte)
            {
                char digits[3];
                std::snprintf(digits, sizeof digits, "%02X",
                              (static_cast<unsigned>(field) >> (8 * byte)) & 0xFFu);
                hex += digits;
            }
        }
        fs::create_directories(mHome / "Havrel" / "Veltra Editor");
        std::ofstream(mHome / "Havrel" / "Veltra Editor" / "Profile.ini")
            << "[VeltraEditorMainWindowClass]\nWP=" << hex << "\n";
    }

    void StoreSkinIndex(int index) const
    {
        fs::create_directories(mHome / "Havrel" / "Veltra Editor");
        std::ofstream(mHome / "Havrel" / "Veltra Editor" / "UserSettings.ini")
            << "[File]\nVersion=1_0_0\nApplication=Veltra Editor\n\n[Settings]\nCurrentSkinIndex=" << index
            << "\n";
    }

    ZV::Testing::CNoAccessibilityBridge mNoBridge;
    std::unique_ptr<Display, DisplayCloser> mDisplay{XOpenDisplay(nullptr)};
    fs::path mHome;
    // The programs not yet waited for; every program started, each the leader of a process group.
    std::vector<pid_t> mChildren;
    std::vector<pid_t> mGroups;
};

// The program under openbox, which frames, places and focuses its window.
class ProgramWindowFramed : public ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return mManager.IsRunning(); })) << "openbox did not start";
    }

    std::vector<unsigned long> ActiveWindow()
    {
        return Property(DefaultRootWindow(mDisplay.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    }

    bool IsActive(Window window) { return ActiveWindow() == std::vector<unsigned long>{window}; }

    // Asks the window manager to make the window the active one, as a task bar does, and waits until
    // it did.
    bool Activate(Window window)
    {
        Display* display = mDisplay.get();
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
        return WaitUntil([&] { return IsActive(window); });
    }

    // The program's window once the window manager manages it, framed it and gave it the focus; None
    // when that is not so within the watchdog time, with what was still missing in mMissing.
    Window WaitForFramedWindow(pid_t program)
    {
        const Window root = DefaultRootWindow(mDisplay.get());
        Window found = None;
        WaitUntil(
            [&]
            {
                const std::vector<unsigned long> active = ActiveWindow();
                mMissing = "the window manager manages no window of the program";
                for (const unsigned long window : Property(root, "_NET_CLIENT_LIST", XA_WINDOW))
                {
                    if (WindowProcess(window) != program)
                        continue;
                    mMissing = Missing(window, active);
                    if (mMissing.empty())
                        found = window;
                }
                return found != None;
            });
        return found;
    }

    // What a managed window still lacks; empty once it is viewable, framed and the active window.
    std::string Missing(Window window, const std::vector<unsigned long>& active)
    {
        if (!IsShown(window))
            return "its window is not viewable";
        if (Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() != 4)
            return "its window has no frame";
        if (active != std::vector<unsigned long>{window})
            return "its window is not the active window";
        return {};
    }

    ClientArea Area(Window window)
    {
        return {RectOf(window), Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL)};
    }

    // Starts the program, reads where its framed window is, closes it and waits for its end; nothing
    // when the window did not appear or the program did not end with 0, and mMissing says which.
    std::optional<ClientArea> StartAndClose()
    {
        const pid_t program = Start();
        const Window window = WaitForFramedWindow(program);
        if (window == None)
            return std::nullopt;
        const ClientArea area = Area(window);
        Close(window);
        if (WaitForExit(program) != 0)
        {
            mMissing = "the program did not end with 0";
            return std::nullopt;
        }
        return area;
    }

    // The program's managed window that is wanted, once it is the active window; None when there is
    // none within the watchdog time.
    Window WaitForActiveWindow(pid_t program, const std::function<bool(Window)>& wanted)
    {
        Window found = None;
        WaitUntil(
            [&]
            {
                const std::vector<unsigned long> active = ActiveWindow();
                found = active.size() == 1 && WindowProcess(active[0]) == program && wanted(active[0])
                            ? active[0]
                            : None;
                return found != None;
            });
        return found;
    }

    // Saves the program over the file through the editor's save chooser as a person does: Ctrl+S, the
    // path typed over the offered name, then Return (on the chooser, its completion list and the
    // question whether to replace the file) until the file holds a program and the main window is
    // active again. What went wrong, or nothing.
    std::string SaveOverThroughTheChooser(pid_t program, Window main, const fs::path& path)
    {
        if (Xdotool("key --clearmodifiers ctrl+s") != 0)
            return "xdotool failed";
        const Window chooser =
            WaitForActiveWindow(program, [&](Window window)
                                { return PropertyText(window, "_NET_WM_NAME") == "Select Save Location"; });
        if (chooser == None)
            return "no save chooser took the keys";
        if (Xdotool("key ctrl+a type --delay 20 '" + path.string() + "'") != 0)
            return "xdotool failed";
        bool pressed = true;
        const bool saved = WaitUntil(
            [&]
            {
                std::error_code error;
                if (fs::file_size(path, error) == 120 || !pressed)
                    return true;
                if (!IsActive(main))
                    pressed = Xdotool("key Return") == 0;
                std::this_thread::sleep_for(300ms);
                return false;
            });
        if (!saved || !pressed)
            return pressed ? "the file was not saved" : "xdotool failed";
        if (WaitForActiveWindow(program, [&](Window window) { return window == main; }) == None)
            return "the main window did not come back";
        return {};
    }

    ZVTest::WindowManagerProcess mManager;
    std::string mMissing;
};

} // namespace ZVTest
