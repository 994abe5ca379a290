// The program on a display, as a user meets it: its main window opens from the
// embedded skin and shows the device view over its background picture, closing
// it ends the program with 0 and keeps the placement and skin index, a second
// start hands over to the first, and with VELTRA_MIDI=simulated the
// program-bank buttons reach the simulated keyboard; every window carries the
// program's class. The ending signals quit as closing the window does, a repeated
// one changes nothing, and one ignored at the start stays ignored; under a file
// size limit the settings written at the end are refused and the program still
// ends with 0. A click on GET acts when another client's window was active
// before it, with or without a window manager. Under a window manager that
// frames the window, start after start finds the window where it was, and a
// second start brings an open box forward with the keys.

#include "UI/Display/ProgramWindowFixture.h"
#include "ZVFramework/Platform/PngDecoder.h"

#include <cstdint>
#include <iterator>
#include <set>

namespace
{

using namespace ZVTest;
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
        SCOPED_TRACE(signal);
        fs::remove(mHome / "Havrel" / "Veltra Editor" / "Profile.ini");
        const pid_t program = Start();
        ASSERT_NE(WaitForMainWindow(program), None);
        ASSERT_TRUE(fs::exists(mHome / "VeltraEditorMainWindowClassPrevent"));
        kill(program, signal);
        ExpectTheNormalQuit(program);
    }
}

// Once a quit has begun, a repeated ending signal (a log-out that repeats its SIGTERM, Ctrl+C twice)
// changes nothing: the program still quits as closing the window does, however late the signal comes.
TEST_F(ProgramWindow, ARepeatedEndingSignalStillQuitsAsClosingTheWindowDoes)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        SCOPED_TRACE(signal);
        fs::remove(mHome / "Havrel" / "Veltra Editor" / "Profile.ini");
        const pid_t program = Start();
        ASSERT_NE(WaitForMainWindow(program), None);
        ExpectTheNormalQuitWith(SignalUntilEnded(program, signal));
    }
}

// Started as nohup starts it, with a closed terminal's SIGHUP ignored (and Ctrl+C's SIGINT), the program
// keeps them ignored and runs on after them; a log-out's SIGTERM still quits as closing the window does.
TEST_F(ProgramWindow, SignalsIgnoredAtTheStartStayIgnoredAndSigtermStillQuits)
{
    const pid_t program = Start({}, {SIGHUP, SIGINT});
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    EXPECT_TRUE(Ignores(program, SIGHUP));
    EXPECT_TRUE(Ignores(program, SIGINT));
    kill(program, SIGHUP);
    kill(program, SIGINT);
    // Its loop still runs: the About box opens and closes.
    ASSERT_EQ(OpenAboutBox(window), 0);
    const Window about = WaitForWindow(program, kAboutTitle);
    ASSERT_NE(about, None);
    Close(about);
    ASSERT_TRUE(WaitUntilGone(about));
    EXPECT_FALSE(Ignores(program, SIGTERM));
    kill(program, SIGTERM);
    ExpectTheNormalQuit(program);
}

// Started under a file size limit of nothing (ulimit -f 0), the program ignores SIGXFSZ: the settings it
// writes at the end (the placement it moved back onto the desktop) are refused as on a full disk, and a
// log-out's SIGTERM still ends it with 0, the settings files as they were and no temporary file left.
TEST_F(ProgramWindow, UnderAFileSizeLimitSigtermStillEndsWithZeroAndTheSettingsStayAsTheyWere)
{
    StoreSkinIndex(0);
    StorePlacement(700, -100, 1460, 364);
    const std::string settings = UserSettings();
    const std::string profile = Profile();
    const pid_t program = Start({}, {}, 0);
    ASSERT_NE(WaitForMainWindow(program), None);
    EXPECT_TRUE(Ignores(program, SIGXFSZ));
    kill(program, SIGTERM);
    EXPECT_EQ(WaitForExit(program), 0);
    EXPECT_EQ(UserSettings(), settings);
    EXPECT_EQ(Profile(), profile);
    EXPECT_FALSE(fs::exists(mHome / "VeltraEditorMainWindowClassPrevent"));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mHome))
        EXPECT_NE(entry.path().filename().string().rfind(".zv-save-", 0), 0u) << entry.path();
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
    WaitUntil(
        [&]
        {
            shot = TakeScreenshot(mDisplay.get(), window);
            return Colours(shot) >= 200;
        });
    ASSERT_GE(Colours(shot), 200u);
    ASSERT_EQ(shot.Width, background->Width);
    const int menuBar = shot.Height - background->Height;
    ASSERT_EQ(menuBar, 24);

    std::size_t matching = 0;
    for (int y = 0; y < background->Height; ++y)
    {
        for (int x = 0; x < background->Width; ++x)
            matching += Near(shot.At(x, y + menuBar),
                             background->Pixels[static_cast<std::size_t>(y) * background->Width + x]);
    }
    // The controls cover well under half of the view.
    EXPECT_GT(matching, background->Pixels.size() * 6 / 10);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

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
        // The box takes the activation as it opens: the other client is activated only after that.
        const Window box = WaitForActiveWindow(
            program, [&](Window window) { return PropertyText(window, "_NET_WM_NAME") == c.Title; });
        ASSERT_NE(box, None) << c.Title << ": the box did not open as the active window";
        ASSERT_TRUE(Activate(other)) << c.Title;
        EXPECT_EQ(WaitForExit(Start()), 0) << c.Title;
        EXPECT_TRUE(WaitUntil([&] { return IsActive(box); }))
            << c.Title << ": the box is not the active window";
        ASSERT_EQ(Xdotool(std::string("key ") + c.Key), 0);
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
    const std::vector<fs::path> leftovers = {programs / ".zv-save-31415926535897ab",
                                             settings / ".zv-save-0123456789abcdef",
                                             settings / "real" / ".zv-save-fedcba9876543210"};
    const std::vector<fs::path> others = {
        programs / "Private.veltra.new-copy", programs / "Lead.veltra.new-2",
        programs / "notes.veltra.new-2024",   programs / "notes.txt.new-5",
        settings / "UserSettings.ini.backup", settings / "UserSettings.ini.2024q1",
        settings / "UserSettings.ini.h7Qz2K", settings / "Profile.ini.OLDbak",
        settings / "Other.ini.new-3"};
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

} // namespace
