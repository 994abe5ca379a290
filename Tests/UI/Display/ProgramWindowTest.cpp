// The program on a display, as a user meets it: its main window opens from the
// embedded skin and shows the device view over its background picture, closing
// it ends the program with 0 and keeps the placement and skin index, a second
// start hands over to the first, and with VELTRA_MIDI=simulated the
// program-bank buttons reach the simulated keyboard. Under a window manager
// that frames the window, start after start finds the window where it was.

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

    void SetUp() override { ASSERT_TRUE(mDisplay) << "these tests need a display"; }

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
        const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (std::chrono::steady_clock::now() < deadline)
        {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(mDisplay.get(), DefaultRootWindow(mDisplay.get()), &root, &parent, &children, &count);
            Window found = None;
            for (unsigned i = 0; i < count && found == None; ++i)
            {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(mDisplay.get(), children[i], &attributes) &&
                    attributes.map_state == IsViewable && WindowProcess(children[i]) == program &&
                    (title.empty() || PropertyText(children[i], "_NET_WM_NAME") == title))
                    found = children[i];
            }
            XFree(children);
            if (found != None)
                return found;
            std::this_thread::sleep_for(20ms);
        }
        return None;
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
    // The middle of the button "getProgram2": the device view sits 24 pixels below the client's
    // top, its program bank at (24, 340), the button at (188, 32) in it, 76 by 30 pixels.
    const std::string click = "xdotool mousemove --sync --window " + std::to_string(window) + " " +
                              std::to_string(24 + 188 + 38) + " " + std::to_string(24 + 340 + 32 + 15) +
                              " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    const Window box = WaitForWindow(program, "Retrieve Successful");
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

// The program under openbox, which frames, places and focuses its window. A
// window of a program that is gone may be asked for: Xlib's errors about it
// are expected and ignored.
class ProgramWindowFramed : public ProgramWindow
{
protected:
    void SetUp() override
    {
        ProgramWindow::SetUp();
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(WaitUntil([&] { return mManager.IsRunning(); })) << "openbox did not start";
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

} // namespace
