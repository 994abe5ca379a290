// The program's dialogs among other windows, with and without a window manager, driven through the X
// server as a user drives them: a result box, the open dialog and the About box come up over their
// window, take the keys and give them back; under a window manager they stay above their own window only
// and keep the keys when it is clicked. A log-out's SIGTERM ends an open dialog and quits.

#include "UI/Display/ProgramWindowFixture.h"

#include <cstdlib>

namespace
{

using namespace ZVTest;

// Only the suite's name of its own: the helpers are those of the program's window.
class ProgramDialogs : public ProgramWindow
{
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
        ASSERT_EQ(ClickAt(window, kGetProgram2), 0) << key;
        const Window box = WaitForWindow(program, kGetBoxTitle);
        ASSERT_NE(box, None) << key;
        const ScreenRect owner = RectOf(window);
        const ScreenRect shown = RectOf(box);
        EXPECT_NEAR(shown.CentreX(), owner.CentreX(), 1) << key;
        EXPECT_NEAR(shown.CentreY(), owner.CentreY(), 1) << key;
        EXPECT_EQ(TransientFor(box), window) << key;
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
    const Window chooser = WaitForWindow(program, "Select Program File");
    ASSERT_NE(chooser, None);
    ASSERT_TRUE(WaitForFocus(chooser));
    const ScreenRect owner = RectOf(window);
    const ScreenRect shown = RectOf(chooser);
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
        WaitUntil([&] { return (message = FindWindow(program, "Select Program File", chooser)) != None; }))
        << "no message over the open dialog";
    EXPECT_TRUE(IsShown(chooser));
    EXPECT_EQ(FindWindow(program, "Program File Load"), None);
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
    EXPECT_EQ(FindWindow(program, "Program File Load"), None);
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// Nothing frames or moves the About box either: it stands centred over its window, is drawn there, and
// a click on its OK button ends it.
TEST_F(ProgramDialogs, WithoutAWindowManagerTheAboutBoxIsDrawnWhereItStandsAndItsOKButtonEndsIt)
{
    const pid_t program = Start();
    const Window window = WaitForMainWindow(program);
    ASSERT_NE(window, None);
    ASSERT_TRUE(WaitForFocus(window));
    ASSERT_EQ(OpenAboutBox(window), 0);
    const Window about = WaitForWindow(program, kAboutTitle);
    ASSERT_NE(about, None);
    EXPECT_EQ(TransientFor(about), window);
    const ScreenRect owner = RectOf(window);
    const ScreenRect shown = RectOf(about);
    EXPECT_NEAR(shown.CentreX(), owner.CentreX(), 1);
    EXPECT_NEAR(shown.CentreY(), owner.CentreY(), 1);
    ASSERT_TRUE(WaitForFocus(about));
    std::string misdrawn;
    EXPECT_TRUE(WaitUntil([&] { return (misdrawn = AboutBoxMisdrawn(about)).empty(); })) << misdrawn;
    ASSERT_EQ(ClickAt(about, kAboutOK), 0);
    EXPECT_TRUE(WaitUntilGone(about)) << "the click on OK did not end the box";
    EXPECT_TRUE(WaitForFocus(window));
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// Under a window manager, beside another program's window that is the active one.
class ProgramDialogsFramed : public ProgramWindowFramed
{
protected:
    void SetUp() override
    {
        ProgramWindowFramed::SetUp();
        mOther = OpenOtherClient();
        ASSERT_TRUE(WaitUntil([&] { return IsActive(mOther); })) << "the other window did not become active";
    }

    // Whether the first window is stacked above the second.
    bool IsAbove(Window upper, Window lower)
    {
        const std::vector<unsigned long> stacking =
            Property(DefaultRootWindow(mDisplay.get()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
        const auto top = std::find(stacking.begin(), stacking.end(), upper);
        const auto bottom = std::find(stacking.begin(), stacking.end(), lower);
        return top != stacking.end() && bottom != stacking.end() && top > bottom;
    }

    bool IsModal(Window window)
    {
        const std::vector<unsigned long> states = Property(window, "_NET_WM_STATE", XA_ATOM);
        const Atom modal = XInternAtom(mDisplay.get(), "_NET_WM_STATE_MODAL", False);
        return std::find(states.begin(), states.end(), modal) != states.end();
    }

    // Makes the program's main window active and opens its About box; the box once it is active and
    // holds the keys, else None.
    Window OpenActiveAboutBox(pid_t program, Window window)
    {
        if (!Activate(window) || OpenAboutBox(window) != 0)
            return None;
        const Window about = WaitForWindow(program, kAboutTitle);
        return about != None && WaitUntil([&] { return IsActive(about) && HasFocus(about); }) ? about : None;
    }

    Window mOther = None;
};

// The About box is a modal box of its window, as the GTK boxes are, drawn where the window manager put
// it; a click on its OK button ends it and gives the window back the keys.
TEST_F(ProgramDialogsFramed, TheAboutBoxIsModalForItsWindowIsDrawnWhereItStandsAndItsOKButtonEndsIt)
{
    const pid_t program = Start();
    const Window window = WaitForWindow(program, kMainTitle);
    ASSERT_NE(window, None);
    const Window about = OpenActiveAboutBox(program, window);
    ASSERT_NE(about, None);
    EXPECT_EQ(TransientFor(about), window);
    EXPECT_TRUE(IsModal(about));
    std::string misdrawn;
    EXPECT_TRUE(WaitUntil([&] { return (misdrawn = AboutBoxMisdrawn(about)).empty(); })) << misdrawn;
    ASSERT_EQ(ClickAt(about, kAboutOK), 0);
    EXPECT_TRUE(WaitUntilGone(about)) << "the click on OK did not end the box";
    EXPECT_TRUE(WaitUntil([&] { return IsActive(window); }));
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// A click on the editor behind its About box, coming back from another program, makes the box the
// active window, not the editor: the box keeps the keys, and Return or Escape ends it.
TEST_F(ProgramDialogsFramed, AClickOnTheEditorBehindTheAboutBoxLeavesTheBoxWithTheKeys)
{
    const pid_t program = Start();
    const Window window = WaitForWindow(program, kMainTitle);
    ASSERT_NE(window, None);
    // Below the menu bar, left of the box, which stands centred over the window.
    constexpr ClientPoint behind{40, 200};
    for (const char* key : {"Return", "Escape"})
    {
        const Window about = OpenActiveAboutBox(program, window);
        ASSERT_NE(about, None) << key;
        ASSERT_TRUE(Activate(mOther)) << key;
        ASSERT_EQ(ClickAt(window, behind), 0) << key;
        ASSERT_TRUE(WaitUntil([&] { return IsActive(about) && HasFocus(about); }))
            << key << ": the click made the editor, not its box, the active window";
        ASSERT_EQ(Xdotool(std::string("key ") + key), 0) << key;
        EXPECT_TRUE(WaitUntilGone(about)) << key << ": the box did not take the key";
    }
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// A result box is modal for its window and kept above it only: another program made active comes above
// it. Given back the activation, the box takes the keys.
TEST_F(ProgramDialogsFramed, AResultBoxIsAboveItsWindowOnlyAndTakesTheKeys)
{
    const pid_t program = Start({"VELTRA_MIDI=simulated"});
    const Window window = WaitForWindow(program, kMainTitle);
    ASSERT_NE(window, None);
    ASSERT_TRUE(Activate(window));
    ASSERT_EQ(ClickAt(window, kGetProgram2), 0);
    const Window box = WaitForWindow(program, kGetBoxTitle);
    ASSERT_NE(box, None);
    ASSERT_TRUE(WaitUntil([&] { return IsActive(box) && IsAbove(box, window); }));
    EXPECT_EQ(TransientFor(box), window);
    const ScreenRect owner = RectOf(window);
    const ScreenRect shown = RectOf(box);
    EXPECT_LT(std::abs(shown.CentreX() - owner.CentreX()), 40);
    EXPECT_LT(std::abs(shown.CentreY() - owner.CentreY()), 40);

    EXPECT_TRUE(Activate(mOther) && WaitUntil([&] { return IsActive(mOther) && IsAbove(mOther, box); }))
        << "the box stays above another program's active window";

    ASSERT_TRUE(Activate(box) && WaitUntil([&] { return IsActive(box) && HasFocus(box); }));
    ASSERT_EQ(Xdotool("key Return"), 0);
    EXPECT_TRUE(WaitUntilGone(box));
    EXPECT_TRUE(WaitUntil([&] { return IsActive(window); }));

    // The open dialog the same way, ended by Escape.
    ASSERT_EQ(Xdotool("key ctrl+o"), 0);
    const Window chooser = WaitForWindow(program, "Select Program File");
    ASSERT_NE(chooser, None);
    EXPECT_EQ(TransientFor(chooser), window);
    ASSERT_TRUE(WaitUntil([&] { return IsActive(chooser) && HasFocus(chooser); }));
    ASSERT_EQ(Xdotool("key Escape"), 0);
    EXPECT_TRUE(WaitUntilGone(chooser));
    Close(window);
    EXPECT_EQ(WaitForExit(program), 0);
}

// The dialogs a person may leave open when the session ends, and their names in the tests' names.
enum class OpenDialog
{
    ResultBox,
    Chooser,
    MissingFileBoxOverTheChooser,
};

std::string NameOf(const testing::TestParamInfo<OpenDialog>& info)
{
    constexpr const char* kNames[] = {"ResultBox", "Chooser", "MissingFileBoxOverTheChooser"};
    return kNames[static_cast<int>(info.param)];
}

const auto kOpenDialogs =
    testing::Values(OpenDialog::ResultBox, OpenDialog::Chooser, OpenDialog::MissingFileBoxOverTheChooser);

// A log-out's SIGTERM with a dialog open, on a display with or without a window manager: nobody may be
// there to answer the dialog, so it ends as if cancelled and the program quits as closing its window does.
template <class Fixture>
class SigtermWithADialogOpen : public Fixture, public testing::WithParamInterface<OpenDialog>
{
protected:
    void ExpectTheDialogEndsAndTheProgramQuits()
    {
        const pid_t program = this->Start({"VELTRA_MIDI=simulated"});
        const Window window = this->WaitForWindow(program, kMainTitle);
        ASSERT_NE(window, None);
        ASSERT_TRUE(this->WaitForFocus(window));
        ASSERT_NE(Open(program, window), None);
        kill(program, SIGTERM);
        this->ExpectTheNormalQuit(program);
    }

private:
    // Opens the dialog over the main window, which holds the keys, as a person does; its window, or None.
    Window Open(pid_t program, Window window)
    {
        if (GetParam() == OpenDialog::ResultBox)
            return this->ClickAt(window, kGetProgram2) == 0 ? this->WaitForWindow(program, kGetBoxTitle)
                                                            : None;
        const Window chooser =
            Xdotool("key ctrl+o") == 0 ? this->WaitForWindow(program, "Select Program File") : None;
        if (GetParam() == OpenDialog::Chooser || chooser == None)
            return chooser;
        return TypeAMissingFile(program, chooser);
    }

    // Types the path of a file that does not exist into the chooser; the box that says so, or None.
    Window TypeAMissingFile(pid_t program, Window chooser)
    {
        if (!this->WaitForFocus(chooser) ||
            Xdotool("type --delay 20 '" + (this->mHome / "missing.veltra").string() + "'") != 0 ||
            Xdotool("key Return") != 0)
            return None;
        Window message = None;
        this->WaitUntil(
            [&] { return (message = this->FindWindow(program, "Select Program File", chooser)) != None; });
        return message;
    }
};

using SigtermWithADialogOpenWithoutAWindowManager = SigtermWithADialogOpen<ProgramWindow>;
TEST_P(SigtermWithADialogOpenWithoutAWindowManager, EndsTheDialogAndQuits)
{
    ExpectTheDialogEndsAndTheProgramQuits();
}
INSTANTIATE_TEST_SUITE_P(ProgramDialogs, SigtermWithADialogOpenWithoutAWindowManager, kOpenDialogs, NameOf);

using SigtermWithADialogOpenUnderAWindowManager = SigtermWithADialogOpen<ProgramWindowFramed>;
TEST_P(SigtermWithADialogOpenUnderAWindowManager, EndsTheDialogAndQuits)
{
    ExpectTheDialogEndsAndTheProgramQuits();
}
INSTANTIATE_TEST_SUITE_P(ProgramDialogs, SigtermWithADialogOpenUnderAWindowManager, kOpenDialogs, NameOf);

} // namespace
