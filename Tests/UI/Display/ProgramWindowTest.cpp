// The program on a display, as a user meets it: its main window opens from the
// embedded skin and shows the device view over its background picture, closing
// it ends the program with 0 and keeps the placement and skin index, a second
// start hands over to the first, and with VELTRA_MIDI=simulated the
// program-bank buttons reach the simulated keyboard; every window carries the
// program's class. A click on GET acts when another client's window was active
// before it, with or without a window manager. Under a window manager that
// frames the window, start after start finds the window where it was, and a
// second start brings an open box forward with the keys.

#include "Support/NoAccessibilityBridge.h"
#include "Support/WindowManagerProcess.h"
#include "ZVFramework/Platform/PngDecoder.h"

// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWatchdog = 30s;

// Points of the main window's client area: the middle of the button "getProgram2" (the device view
// sits 24 pixels below the client's top, its program bank at (24, 340), the button at (188, 32) in
// it, 76 by 30 pixels), the menu bar's "Help" and, in its menu, "About Veltra Editor".
struct ClientPoint
{
    int X;
    int Y;
};
constexpr ClientPoint kGetProgram2{24 + 188 + 38, 24 + 340 + 32 + 15};
constexpr ClientPoint kHelpMenu{64, 10};
constexpr ClientPoint kAboutItem{119, 32};
constexpr const char* kAboutTitle = "About Havrel Professional Veltra Editor";
constexpr const char* kGetBoxTitle = "Retrieve Successful";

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

    // With the variables ("NAME=value") added to the environment, in a process group of its own.
    pid_t Start(const std::vector<std::string>& added = {})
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
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, ZV_PROGRAM, nullptr, &attributes, arguments, environment.data()), 0);
        posix_spawnattr_destroy(&attributes);
        mChildren.push_back(child);
        mGroups.push_back(child);
        return child;
    }

    // The exit code, or -1 when the program did not end within the watchdog time.
    int WaitForExit(pid_t child)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
            {
                std::erase(mChildren, child);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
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

    pid_t WindowProcess(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long rest = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(mDisplay.get(), window, XInternAtom(mDisplay.get(), "_NET_WM_PID", False), 0,
                               1, False, XA_CARDINAL, &type, &format, &count, &rest, &data) != Success ||
            !data)
            return 0;
        const auto process = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
        return process;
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

    // The program's mapped top-level window with that title (any title when empty) now, or None. A window
    // manager's frame holds the window it frames: the manager lists those.
    Window FindWindow(pid_t program, const std::string& title)
    {
        const Window desktop = DefaultRootWindow(mDisplay.get());
        std::vector<unsigned long> windows = Property(desktop, "_NET_CLIENT_LIST", XA_WINDOW);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(mDisplay.get(), desktop, &root, &parent, &children, &count);
        windows.insert(windows.end(), children, children + count);
        XFree(children);
        for (const unsigned long window : windows)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(mDisplay.get(), window, &attributes) &&
                attributes.map_state == IsViewable && WindowProcess(window) == program &&
                (title.empty() || PropertyText(window, "_NET_WM_NAME") == title))
                return window;
        }
        return None;
    }

    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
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
        const std::string click = "xdotool mousemove --window " + std::to_string(window) + " " +
                                  std::to_string(point.X) + " " + std::to_string(point.Y) + " click 1";
        return std::system(click.c_str());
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

    std::string UserSettings() const
    {
        std::ifstream file(mHome / "Havrel" / "Veltra Editor" / "UserSettings.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string Profile() const
    {
        std::ifstream file(mHome / "Havrel" / "Veltra Editor" / "Profile.ini");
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

TEST_F(ProgramWindow, TheFirstStartOpensTheMainControlsWindowAndClosingItEndsWithZero)
{
    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(mDisplay.get(), window, &attributes));
    EXPECT_EQ(attributes.width, 760);
    EXPECT_EQ(attributes.height, 464);
    EXPECT_EQ(PropertyText(window, "_NET_WM_NAME"), "Veltra Editor");

    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_NE(UserSettings().find("CurrentSkinIndex=0"), std::string::npos);
    EXPECT_NE(Profile().find("[VeltraEditorMainWindowClass]\nWP=2C000000"), std::string::npos);
}

// A log-out's SIGTERM, Ctrl+C's SIGINT and a closed terminal's SIGHUP quit as closing the window does:
// exit code 0, the placement saved, the single-instance lock gone.
TEST_F(ProgramWindow, TheEndingSignalsQuitAsClosingTheWindowDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        fs::remove(mHome / "Havrel" / "Veltra Editor" / "Profile.ini");
        const pid_t program = Start();
        ASSERT_NE(WaitForMainWindow(program), None) << signal;
        ASSERT_TRUE(fs::exists(mHome / "VeltraEditorMainWindowClassPrevent")) << signal;
        kill(program, signal);
        EXPECT_EQ(WaitForExit(program), 0) << signal;
        EXPECT_NE(Profile().find("[VeltraEditorMainWindowClass]\nWP=2C000000"), std::string::npos) << signal;
        EXPECT_FALSE(fs::exists(mHome / "VeltraEditorMainWindowClassPrevent")) << signal;
    }
}

TEST_F(ProgramWindow, ASavedPlacementPartlyOffTheDesktopIsMovedBack)
{
    // Off the right edge of the 1280-pixel-wide test display, and above its top.
    StorePlacement(700, -100, 1460, 364);
    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    int x = -1;
    int y = -1;
    Window child = 0;
    XTranslateCoordinates(mDisplay.get(), window, DefaultRootWindow(mDisplay.get()), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, 1280 - 760);
    EXPECT_EQ(y, 0);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(mDisplay.get(), window, &attributes));
    EXPECT_EQ(attributes.width, 760);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

TEST_F(ProgramWindow, AStoredSkinIndexBeyondTheLastSetIsClampedAndStored)
{
    StoreSkinIndex(7);
    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_NE(UserSettings().find("CurrentSkinIndex=0"), std::string::npos);
}

TEST_F(ProgramWindow, WithTheSimulatedKeyboardGetProgramSucceedsAndClosingEndsWithZero)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    ASSERT_EQ(ClickAt(window, kGetProgram2), 0);
    const Window box = WaitForWindow(program, kGetBoxTitle);
    ASSERT_NE(box, None) << "no success box: the simulated keyboard did not answer";
    Close(box);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

TEST_F(ProgramWindow, ASecondStartHandsOverAndEndsWhileTheFirstRunsOn)
{
    const pid_t first = Start();
    const Window window = WaitForMainWindow(first);
    ASSERT_NE(window, None);
    EXPECT_EQ(WaitForExit(Start()), 0);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first instance ended";
    Close(window);
    EXPECT_EQ(WaitForExit(first), 0);
}

// The program's windows carry the class of its GTK boxes: the main window, the About box and a result box.
TEST_F(ProgramWindow, EveryWindowOfTheProgramCarriesItsClass)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    const auto classOf = [&](Window shown)
    {
        XClassHint hint{};
        if (!XGetClassHint(mDisplay.get(), shown, &hint))
            return std::string("(none)");
        const std::string text = std::string(hint.res_name) + ", " + hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return text;
    };
    EXPECT_EQ(classOf(window), "VeltraEditor, VeltraEditor");
    ASSERT_EQ(OpenAboutBox(window), 0);
    const Window about = WaitForWindow(program, kAboutTitle);
    ASSERT_NE(about, None);
    EXPECT_EQ(classOf(about), "VeltraEditor, VeltraEditor");
    Close(about);
    ASSERT_TRUE(WaitUntil([&] { return FindWindow(program, kAboutTitle) == None; }));
    ASSERT_EQ(ClickAt(window, kGetProgram2), 0);
    const Window box = WaitForWindow(program, kGetBoxTitle);
    ASSERT_NE(box, None);
    EXPECT_EQ(classOf(box), "VeltraEditor, VeltraEditor");
    Close(box);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// With no window manager to activate the window, a click on GET acts after a box was dismissed and the
// pointer went away and came back, and after another client took the keyboard focus.
TEST_F(ProgramWindow, WithoutAWindowManagerEveryClickOnGetActs)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    const Window other = OpenOtherClient();
    const std::function<void()> before[] = {
        [] {},
        [&] {
            ASSERT_EQ(ClickAt(other, {50, 50}), 0);
        },
        [&]
        {
            XSetInputFocus(mDisplay.get(), other, RevertToParent, CurrentTime);
            XSync(mDisplay.get(), False);
        },
    };
    for (std::size_t round = 0; round < std::size(before); ++round)
    {
        before[round]();
        ASSERT_EQ(ClickAt(window, kGetProgram2), 0);
        const Window box = WaitForWindow(program, kGetBoxTitle);
        ASSERT_NE(box, None) << "round " << round + 1 << ": the click on GET did not act";
        Close(box);
        ASSERT_TRUE(WaitUntil([&] { return FindWindow(program, kGetBoxTitle) == None; }));
    }
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// What the window shows, as 0xRRGGBB pixels row by row.
struct Screenshot
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned long> Pixels;

    unsigned long At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

Screenshot TakeScreenshot(Display* display, Window window)
{
    Screenshot shot;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return shot;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.Width = attributes.width;
    shot.Height = attributes.height;
    for (int y = 0; y < shot.Height; ++y)
    {
        for (int x = 0; x < shot.Width; ++x)
            shot.Pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFFul);
    }
    XDestroyImage(image);
    return shot;
}

std::size_t Colours(const Screenshot& shot)
{
    return std::set<unsigned long>(shot.Pixels.begin(), shot.Pixels.end()).size();
}

bool Near(unsigned long shown, std::uint32_t drawn)
{
    for (int shift : {0, 8, 16})
    {
        const int a = static_cast<int>((shown >> shift) & 0xFF);
        const int b = static_cast<int>((drawn >> shift) & 0xFF);
        if (std::abs(a - b) > 4)
            return false;
    }
    return true;
}

// The whole editor on screen: the window paints, and below the menu bar's strip the device
// view's background picture shows through its transparent panels around the controls.
TEST_F(ProgramWindow, TheMainWindowShowsTheDeviceViewOverItsBackgroundPicture)
{
    std::ifstream file(ZV_BACKGROUND_PICTURE, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto background =
        ZV::Platform::DecodePng({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(background);

    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    // Painted once it shows more than the few colours of an empty frame.
    Screenshot shot;
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    do
    {
        std::this_thread::sleep_for(50ms);
        shot = TakeScreenshot(mDisplay.get(), window);
    } while (Colours(shot) < 200 && std::chrono::steady_clock::now() < deadline);
    ASSERT_GE(Colours(shot), 200u);
    ASSERT_EQ(shot.Width, background->Width);
    const int menuBar = shot.Height - background->Height;
    ASSERT_EQ(menuBar, 24);

    std::size_t matching = 0;
    for (int y = 0; y < background->Height; ++y)
    {
        for (int x = 0; x < background->Width; ++x)
            matching += Near(shot.At(x, y + menuBar), background->Pixels[static_cast<std::size_t>(y) * background->Width + x]);
    }
    // The controls cover well under half of the view.
    EXPECT_GT(matching, background->Pixels.size() * 6 / 10);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// Where the main window's client area is on the screen, how large it is, and
// what the window manager's frame adds on each side.
struct ClientArea
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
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

// The program under openbox, which frames, places and focuses its window.
class ProgramWindowFramed : public ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return mManager.IsRunning(); })) << "openbox did not start";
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
                const std::vector<unsigned long> active = Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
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
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(mDisplay.get(), window, &attributes) || attributes.map_state != IsViewable)
            return "its window is not viewable";
        if (Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() != 4)
            return "its window has no frame";
        if (active != std::vector<unsigned long>{window})
            return "its window is not the active window";
        return {};
    }

    bool IsActive(Window window)
    {
        return Property(DefaultRootWindow(mDisplay.get()), "_NET_ACTIVE_WINDOW", XA_WINDOW) ==
               std::vector<unsigned long>{window};
    }

    // Makes the window the active one, as a task bar does, and waits until the window manager made it so.
    bool Activate(Window window)
    {
        const std::string command = "xdotool windowactivate --sync " + std::to_string(window);
        return std::system(command.c_str()) == 0 && WaitUntil([&] { return IsActive(window); });
    }

    ClientArea Area(Window window)
    {
        ClientArea area;
        Window child = 0;
        XTranslateCoordinates(mDisplay.get(), window, DefaultRootWindow(mDisplay.get()), 0, 0, &area.X,
                              &area.Y, &child);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(mDisplay.get(), window, &attributes))
        {
            area.Width = attributes.width;
            area.Height = attributes.height;
        }
        area.FrameExtents = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        return area;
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
        const Window root = DefaultRootWindow(mDisplay.get());
        Window found = None;
        WaitUntil(
            [&]
            {
                const std::vector<unsigned long> active = Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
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
        if (std::system("xdotool key --clearmodifiers ctrl+s") != 0)
            return "xdotool failed";
        const Window chooser =
            WaitForActiveWindow(program, [&](Window window)
                                { return PropertyText(window, "_NET_WM_NAME") == "Select Save Location"; });
        if (chooser == None)
            return "no save chooser took the keys";
        const std::string typed = "xdotool key ctrl+a type --delay 20 '" + path.string() + "'";
        if (std::system(typed.c_str()) != 0)
            return "xdotool failed";
        const Window root = DefaultRootWindow(mDisplay.get());
        bool pressed = true;
        const bool saved = WaitUntil(
            [&]
            {
                std::error_code error;
                if (fs::file_size(path, error) == 120 || !pressed)
                    return true;
                if (Property(root, "_NET_ACTIVE_WINDOW", XA_WINDOW) != std::vector<unsigned long>{main})
                    pressed = std::system("xdotool key Return") == 0;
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

TEST_F(ProgramWindowFramed, StartAfterStartTheWindowKeepsItsSizeAndPlace)
{
    const std::optional<ClientArea> first = StartAndClose();
    ASSERT_TRUE(first) << mMissing;
    EXPECT_EQ(first->Width, 760);
    EXPECT_EQ(first->Height, 464);
    const std::string saved = Profile();
    for (int start = 2; start <= 3; ++start)
    {
        const std::optional<ClientArea> next = StartAndClose();
        ASSERT_TRUE(next) << "start " << start << ": " << mMissing;
        EXPECT_EQ(*next, *first) << "start " << start;
        EXPECT_EQ(Profile(), saved) << "start " << start;
    }
}

TEST_F(ProgramWindowFramed, AStoredSizeOtherThanTheSkinsOrAPlaceOffTheScreenIsCorrected)
{
    struct Case
    {
        const char* Name;
        int Left, Top, Right, Bottom;
        // Where the frame's corner goes; -1: at the right edge of the 1280-pixel-wide test display.
        int FrameX, FrameY;
    };
    const Case cases[] = {
        {"larger than the skin", 100, 120, 1100, 920, 100, 120},
        {"smaller than the skin", 100, 120, 300, 220, 100, 120},
        {"off every screen", 5000, -7000, 5762, -6515, -1, 0},
    };
    for (const Case& c : cases)
    {
        StorePlacement(c.Left, c.Top, c.Right, c.Bottom);
        const std::optional<ClientArea> area = StartAndClose();
        ASSERT_TRUE(area) << c.Name << ": " << mMissing;
        ASSERT_EQ(area->FrameExtents.size(), 4u) << c.Name;
        EXPECT_EQ(area->Width, 760) << c.Name;
        EXPECT_EQ(area->Height, 464) << c.Name;
        EXPECT_EQ(area->X - area->FrameLeft(), c.FrameX < 0 ? 1280 - area->FrameWidth() : c.FrameX) << c.Name;
        EXPECT_EQ(area->Y - area->FrameTop(), c.FrameY) << c.Name;
    }
}

// The click that makes the editor the active window acts, as on any GTK window: round after round,
// another client's window is made active and one click on GET fetches the program.
TEST_F(ProgramWindowFramed, TheClickThatActivatesTheWindowActs)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForFramedWindow(program);
    ASSERT_NE(window, None) << mMissing;
    const Window other = OpenOtherClient();
    for (int round = 1; round <= 3; ++round)
    {
        ASSERT_TRUE(Activate(other)) << "round " << round;
        ASSERT_EQ(ClickAt(window, kGetProgram2), 0);
        const Window box = WaitForWindow(program, kGetBoxTitle);
        ASSERT_NE(box, None) << "round " << round << ": the activating click did not act";
        Close(box);
        ASSERT_TRUE(WaitUntil([&] { return FindWindow(program, kGetBoxTitle) == None; }));
    }
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// A second start while a box is open brings the main window and then the box forward, and the box takes
// the keys: Escape closes the About box, Return the result box.
TEST_F(ProgramWindowFramed, ASecondStartBringsTheOpenBoxForwardWithTheKeys)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForFramedWindow(program);
    ASSERT_NE(window, None) << mMissing;
    const Window other = OpenOtherClient();
    struct Case
    {
        std::function<int()> Open;
        const char* Title;
        const char* Key;
    };
    const Case cases[] = {
        {[&] { return OpenAboutBox(window); }, kAboutTitle, "Escape"},
        {[&] { return ClickAt(window, kGetProgram2); }, kGetBoxTitle, "Return"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Activate(window)) << c.Title;
        ASSERT_EQ(c.Open(), 0) << c.Title;
        const Window box = WaitForWindow(program, c.Title);
        ASSERT_NE(box, None) << c.Title;
        ASSERT_TRUE(Activate(other)) << c.Title;
        EXPECT_EQ(WaitForExit(Start()), 0) << c.Title;
        EXPECT_TRUE(WaitUntil([&] { return IsActive(box); }))
            << c.Title << ": the box is not the active window";
        ASSERT_EQ(std::system((std::string("xdotool key ") + c.Key).c_str()), 0);
        EXPECT_TRUE(WaitUntil([&] { return FindWindow(program, c.Title) == None; }))
            << c.Title << ": the box did not take the key";
        if (const Window left = FindWindow(program, c.Title); left != None)
            Close(left);
    }
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}


// Saving over files through the real chooser keeps them: a private program file stays private, a
// link stays a link whose target gets the program, and the settings and the profile keep their mode
// and their link. A start and a save remove what saves killed half-way left, and only that.
TEST_F(ProgramWindowFramed, SavingOverFilesKeepsTheirModeAndLinksAndClearsKilledSaves)
{
    const fs::path programs = mHome / "programs";
    const fs::path settings = mHome / "Havrel" / "Veltra Editor";
    fs::create_directories(programs / "kept");
    std::ofstream(programs / "Private.veltra") << "old";
    fs::permissions(programs / "Private.veltra", fs::perms(0600));
    std::ofstream(programs / "kept" / "Target.veltra") << "old";
    fs::create_symlink("kept/Target.veltra", programs / "Link.veltra");
    StoreSkinIndex(0);
    fs::permissions(settings / "UserSettings.ini", fs::perms(0600));
    StorePlacement(100, 120, 860, 584);
    fs::create_directory(settings / "real");
    fs::rename(settings / "Profile.ini", settings / "real" / "Profile.ini");
    fs::create_symlink("real/Profile.ini", settings / "Profile.ini");
    const std::vector<fs::path> leftovers = {
        programs / "Private.veltra.new-3141592", settings / "UserSettings.ini.h7Qz2K",
        settings / "Profile.ini.p0Rt9X", settings / "UserSettings.ini.new-27"};
    const std::vector<fs::path> others = {programs / "Private.veltra.new-copy", programs / "notes.txt.new-5",
                                          settings / "UserSettings.ini.backup"};
    for (const fs::path& file : leftovers)
        std::ofstream(file) << "half";
    for (const fs::path& file : others)
        std::ofstream(file) << "the user's";

    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window main = WaitForFramedWindow(program);
    ASSERT_NE(main, None) << mMissing;
    EXPECT_EQ(SaveOverThroughTheChooser(program, main, programs / "Private.veltra"), "");
    EXPECT_EQ(SaveOverThroughTheChooser(program, main, programs / "Link.veltra"), "");
    Close(main);
    ASSERT_EQ(WaitForExit(program), 0);

    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; };
    EXPECT_EQ(fs::file_size(programs / "Private.veltra"), 120u);
    EXPECT_EQ(mode(programs / "Private.veltra"), fs::perms(0600));
    EXPECT_TRUE(fs::is_symlink(programs / "Link.veltra"));
    EXPECT_EQ(fs::file_size(programs / "kept" / "Target.veltra"), 120u);
    EXPECT_EQ(mode(settings / "UserSettings.ini"), fs::perms(0600));
    EXPECT_NE(UserSettings().find("PresetLastFolderPath=" + programs.string()), std::string::npos)
        << UserSettings();
    EXPECT_TRUE(fs::is_symlink(settings / "Profile.ini"));
    EXPECT_NE(Profile().find("WP="), std::string::npos) << Profile();
    for (const fs::path& file : leftovers)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : others)
        EXPECT_TRUE(fs::exists(file)) << file;
}

// Where a window's client area is on the screen and how large it is.
struct ScreenRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int CentreX() const { return X + Width / 2; }
    int CentreY() const { return Y + Height / 2; }
};

ScreenRect RectOf(Display* display, Window window)
{
    ScreenRect rect;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rect.X, &rect.Y, &child);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes))
    {
        rect.Width = attributes.width;
        rect.Height = attributes.height;
    }
    return rect;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Whether the window holds the X input focus, itself or through a child of its own (GDK's focus window,
// which a window manager's WM_TAKE_FOCUS has it focus).
bool HasFocus(Display* display, Window window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == window)
        return true;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (focus == None || focus == PointerRoot ||
        !XQueryTree(display, focus, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    return parent == window;
}

Window TransientFor(Display* display, Window window)
{
    Window owner = None;
    return XGetTransientForHint(display, window, &owner) ? owner : None;
}

std::vector<unsigned long> LongProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual,
                           &format, &count, &rest, &data) == Success &&
        data && format == 32)
    {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds watchdog = kWatchdog)
{
    const auto deadline = std::chrono::steady_clock::now() + watchdog;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

int Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str());
}

// The command that clicks "getProgram2" (see the test of the simulated keyboard above). The server
// takes the move and the click in order; a synchronous move to where the pointer already is would wait.
std::string ClickGetProgram2(Window window)
{
    return "mousemove --window " + std::to_string(window) + " " + std::to_string(24 + 188 + 38) + " " +
           std::to_string(24 + 340 + 32 + 15) + " click 1";
}

// The program's dialogs among other windows, with and without a window manager, driven through the X
// server as a user drives them. A window that is gone may be asked for: Xlib's errors about it are ignored.
class ProgramDialogs : public ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    // The program's viewable client window of that title (transient for the owner when one is given),
    // directly on the screen or managed by a window manager; None when there is none now.
    Window FindClient(pid_t program, const std::string& title, Window owner = None)
    {
        Display* display = mDisplay.get();
        const Window root = DefaultRootWindow(display);
        std::vector<unsigned long> windows = LongProperty(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, root, &parent, &parent, &children, &count))
        {
            windows.insert(windows.end(), children, children + count);
            XFree(children);
        }
        for (const unsigned long window : windows)
        {
            if (IsShown(display, window) && WindowProcess(window) == program &&
                PropertyText(window, "_NET_WM_NAME") == title &&
                (owner == None || TransientFor(display, window) == owner))
                return window;
        }
        return None;
    }

    Window WaitForClient(pid_t program, const std::string& title)
    {
        Window found = None;
        Eventually([&] { return (found = FindClient(program, title)) != None; });
        return found;
    }

    bool WaitForFocus(Window window)
    {
        return Eventually([&] { return HasFocus(mDisplay.get(), window); });
    }

    bool WaitUntilGone(Window window, std::chrono::milliseconds watchdog = kWatchdog)
    {
        return Eventually([&] { return !IsShown(mDisplay.get(), window); }, watchdog);
    }
};

// With no window manager nothing places a new window or gives it the keys: the program does.
TEST_F(ProgramDialogs, WithoutAWindowManagerAResultBoxOpensOverItsWindowAndTakesReturnAndEscape)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    ASSERT_TRUE(WaitForFocus(window));
    for (const char* key : {"Return", "Escape"})
    {
        ASSERT_EQ(Xdotool(ClickGetProgram2(window)), 0) << key;
        const Window box = WaitForClient(program, "Retrieve Successful");
        ASSERT_NE(box, None) << key;
        const ScreenRect owner = RectOf(mDisplay.get(), window);
        const ScreenRect shown = RectOf(mDisplay.get(), box);
        EXPECT_NEAR(shown.CentreX(), owner.CentreX(), 1) << key;
        EXPECT_NEAR(shown.CentreY(), owner.CentreY(), 1) << key;
        EXPECT_EQ(TransientFor(mDisplay.get(), box), window) << key;
        ASSERT_TRUE(WaitForFocus(box)) << key;
        ASSERT_EQ(Xdotool(std::string("key ") + key), 0);
        EXPECT_TRUE(WaitUntilGone(box)) << key;
        EXPECT_TRUE(WaitForFocus(window)) << key << ": the keys did not come back to the main window";
    }
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// The open dialog comes up over the main window, kept on the screen, and takes what is typed; a path of
// a file that does not exist is refused there, in a box of the dialog's own, and nothing is opened.
TEST_F(ProgramDialogs, WithoutAWindowManagerTheOpenDialogTakesTheKeysAndRefusesAMissingFile)
{
    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    ASSERT_TRUE(WaitForFocus(window));
    ASSERT_EQ(Xdotool("key ctrl+o"), 0);
    const Window chooser = WaitForClient(program, "Select Program File");
    ASSERT_NE(chooser, None);
    ASSERT_TRUE(WaitForFocus(chooser));
    const ScreenRect owner = RectOf(mDisplay.get(), window);
    const ScreenRect shown = RectOf(mDisplay.get(), chooser);
    const int screenWidth = DisplayWidth(mDisplay.get(), DefaultScreen(mDisplay.get()));
    const int screenHeight = DisplayHeight(mDisplay.get(), DefaultScreen(mDisplay.get()));
    EXPECT_EQ(shown.X,
              std::clamp(owner.CentreX() - shown.Width / 2, 0, std::max(screenWidth - shown.Width, 0)));
    EXPECT_EQ(shown.Y,
              std::clamp(owner.CentreY() - shown.Height / 2, 0, std::max(screenHeight - shown.Height, 0)));

    ASSERT_EQ(Xdotool("type --delay 20 '" + (mHome / "missing.veltra").string() + "'"), 0);
    ASSERT_EQ(Xdotool("key Return"), 0);
    Window message = None;
    EXPECT_TRUE(
        Eventually([&] { return (message = FindClient(program, "Select Program File", chooser)) != None; }))
        << "no message over the open dialog";
    EXPECT_TRUE(IsShown(mDisplay.get(), chooser));
    EXPECT_EQ(FindClient(program, "Program File Load"), None);
    ASSERT_TRUE(WaitForFocus(message));
    ASSERT_EQ(Xdotool("key Return"), 0);
    EXPECT_TRUE(WaitUntilGone(message));
    EXPECT_TRUE(WaitForFocus(chooser));

    // The first Escape may only end the typing of a path.
    bool gone = false;
    for (int press = 0; press < 3 && !gone; ++press)
    {
        ASSERT_EQ(Xdotool("key Escape"), 0);
        gone = WaitUntilGone(chooser, 2s);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(FindClient(program, "Program File Load"), None);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// Under a window manager, beside another program's window.
class ProgramDialogsFramed : public ProgramDialogs
{
protected:
    void SetUp() override
    {
        ProgramDialogs::SetUp();
        ASSERT_TRUE(Eventually([&] { return mManager.IsRunning(); })) << "openbox did not start";
        Display* display = mDisplay.get();
        mOther = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 300, 200, 0, 0, 0xFFFFFF);
        XStoreName(display, mOther, "another program");
        XMapWindow(display, mOther);
        XFlush(display);
        ASSERT_TRUE(Eventually([&] { return IsActive(mOther); })) << "the other window did not become active";
    }
    void TearDown() override
    {
        if (mOther != None)
            XDestroyWindow(mDisplay.get(), mOther);
        XFlush(mDisplay.get());
    }

    bool IsActive(Window window)
    {
        return LongProperty(mDisplay.get(), DefaultRootWindow(mDisplay.get()), "_NET_ACTIVE_WINDOW",
                            XA_WINDOW) == std::vector<unsigned long>{window};
    }

    // Asks the window manager to activate the window, as a task bar does.
    void Activate(Window window)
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
    }

    // Whether the first window is stacked above the second.
    bool IsAbove(Window upper, Window lower)
    {
        const std::vector<unsigned long> stacking = LongProperty(
            mDisplay.get(), DefaultRootWindow(mDisplay.get()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
        const auto top = std::find(stacking.begin(), stacking.end(), upper);
        const auto bottom = std::find(stacking.begin(), stacking.end(), lower);
        return top != stacking.end() && bottom != stacking.end() && top > bottom;
    }

    ZVTest::WindowManagerProcess mManager;
    Window mOther = None;
};

// A result box is modal for its window and kept above it only: another program made active comes above
// it. Given back the activation, the box takes the keys.
TEST_F(ProgramDialogsFramed, AResultBoxIsAboveItsWindowOnlyAndTakesTheKeys)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForClient(program, "Veltra Editor");
    ASSERT_NE(window, None);
    Activate(window);
    ASSERT_TRUE(Eventually([&] { return IsActive(window); }));
    ASSERT_EQ(Xdotool(ClickGetProgram2(window)), 0);
    const Window box = WaitForClient(program, "Retrieve Successful");
    ASSERT_NE(box, None);
    ASSERT_TRUE(Eventually([&] { return IsActive(box) && IsAbove(box, window); }));
    EXPECT_EQ(TransientFor(mDisplay.get(), box), window);
    const ScreenRect owner = RectOf(mDisplay.get(), window);
    const ScreenRect shown = RectOf(mDisplay.get(), box);
    EXPECT_LT(std::abs(shown.CentreX() - owner.CentreX()), 40);
    EXPECT_LT(std::abs(shown.CentreY() - owner.CentreY()), 40);

    Activate(mOther);
    EXPECT_TRUE(Eventually([&] { return IsActive(mOther) && IsAbove(mOther, box); }))
        << "the box stays above another program's active window";

    Activate(box);
    ASSERT_TRUE(Eventually([&] { return IsActive(box) && HasFocus(mDisplay.get(), box); }));
    ASSERT_EQ(Xdotool("key Return"), 0);
    EXPECT_TRUE(WaitUntilGone(box));
    EXPECT_TRUE(Eventually([&] { return IsActive(window); }));

    // The open dialog the same way, ended by Escape.
    ASSERT_EQ(Xdotool("key ctrl+o"), 0);
    const Window chooser = WaitForClient(program, "Select Program File");
    ASSERT_NE(chooser, None);
    EXPECT_EQ(TransientFor(mDisplay.get(), chooser), window);
    ASSERT_TRUE(Eventually([&] { return IsActive(chooser) && HasFocus(mDisplay.get(), chooser); }));
    ASSERT_EQ(Xdotool("key Escape"), 0);
    EXPECT_TRUE(WaitUntilGone(chooser));
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

} // namespace
