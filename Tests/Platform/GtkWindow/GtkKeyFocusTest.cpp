// Real pointer and key input, injected through XTEST (xdotool), travels from
// the GTK window through the root window into a tree of controls: a click
// moves the focus to the control under the pointer, Tab moves it on, and a
// typed key reaches the focused control's hook, with the text that the
// desktop's input method composes from dead keys, the Compose key and the
// user's Compose file. The input method sees each press first, as a GTK text
// field's does: the keys of a waiting sequence never reach the controls, and a
// sequence waiting in one control is forgotten when the focus moves to another.

#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Platform/GtkWindow/KeyboardGroup.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The characters that reached the controls' hooks, in order.
std::u16string& Typed()
{
    static std::u16string typed;
    return typed;
}

// The key-down messages and characters that reached the controls' hooks, in order (no releases).
std::vector<std::string>& Presses()
{
    static std::vector<std::string> presses;
    return presses;
}

std::string Entry(const char* control, const KeyCode& key)
{
    return std::string(control) + " " + key.ToString().ToNarrow().GetString();
}

// The program's home: a scratch folder whose Compose file holds a sequence of the user's own, set
// before any case starts GTK (GLib keeps the first home it reads, GTK's input method reads the
// Compose file once), so that no case reads or writes the user's own settings either.
class ScratchHome final : public testing::Environment
{
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-keys-home-XXXXXX").string();
        ASSERT_NE(g_mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        // G clef, outside the BMP: a sequence that GTK's own table lacks.
        std::ofstream(mFolder / ".XCompose") << "<Multi_key> <g> <c> : \"\U0001D11E\"\n";
        g_setenv("HOME", mFolder.c_str(), TRUE);
        g_setenv("XDG_CONFIG_HOME", (mFolder / ".config").c_str(), TRUE);
        g_setenv("XDG_CACHE_HOME", (mFolder / ".cache").c_str(), TRUE);
        g_setenv("XDG_DATA_HOME", (mFolder / ".local/share").c_str(), TRUE);
        EXPECT_EQ(g_get_home_dir(), mFolder.string()) << "GLib read the home before the cases";
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

private:
    std::filesystem::path mFolder;
};

[[maybe_unused]] testing::Environment* const kScratchHome =
    testing::AddGlobalTestEnvironment(new ScratchHome);

// A focusable leaf that logs the keys its hook sees and leaves them to the road. It edits a line as
// a text box does: characters go in at the caret, Backspace erases before it, Left and Home move it,
// and Return, which makes a box take its text, shows as "⏎" where the caret was.
class KeyLeaf final : public LControl
{
public:
    KeyLeaf(const RCPtr<LControl>& parent, const char16_t* name, const RectT<double>& place)
        : LControl(parent, String(name)), mPlace(place)
    {
        SetNotFocusable(false);
        SetCreated(true);
        SetRectangle(place);
    }
    // Keeps its place when the board is laid out: it has no layout of its own.
    std::int32_t OnLayoutRequest() override { return SetRectangle(mPlace); }
    bool IsEditTarget() override { return true; }
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override
    {
        const KeyCode& key = param->GetKey();
        Log().push_back(Entry(GetName().ToNarrow().GetString(), key));
        if (!key.IsEmpty() && key.GetVirtualKey() == 0 && key.GetCharacter() != 0)
            Typed() += key.GetCharacter();
        const bool down = (key.GetCode() & KeyCode::KeyDown) != 0;
        if (down || (!key.IsEmpty() && key.GetVirtualKey() == 0))
            Presses().push_back(Log().back());
        Edit(key, down);
        return S_FALSE;
    }

    const std::u16string& Box() const { return mBox; }
    void ClearBox()
    {
        mBox.clear();
        mCaret = 0;
    }

private:
    void Edit(const KeyCode& key, bool down)
    {
        if (!down)
        {
            if (!key.IsEmpty() && key.GetVirtualKey() == 0 && key.GetCharacter() >= u' ')
                mBox.insert(mCaret++, 1, key.GetCharacter());
            return;
        }
        switch (key.GetVirtualKey())
        {
        case 0x08:
            if (mCaret > 0)
                mBox.erase(--mCaret, 1);
            break;
        case 0x0D:
            mBox.insert(mCaret++, 1, u'\u23CE');
            break;
        case 0x24:
            mCaret = 0;
            break;
        case 0x25:
            mCaret -= mCaret > 0 ? 1 : 0;
            break;
        }
    }

    RectT<double> mPlace;
    std::u16string mBox;
    std::size_t mCaret = 0;
};

// Fills the window and hands the pointer to the child under it: its children have no looks to hit-test.
class Board final : public LControl
{
public:
    Board() : LControl(nullptr, u"board")
    {
        SetNotFocusable(false);
        SetCreated(true);
    }

    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point, bool,
                                   PointT<std::int32_t>& hitPoint, std::int32_t&) override
    {
        found = RCPtr<LControl>(this);
        hitPoint = point;
        for (std::uint32_t i = 0; i < GetChildren().GetCount(); ++i)
        {
            const RCPtr<LControl>& child = GetChildren().GetAt(i, ChildControlList::StorageOrder);
            const RectT<double>& rect = child->GetRect();
            if (point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
                point.y < rect.y + rect.height)
            {
                found = child;
                hitPoint = {point.x - RoundToInt32(rect.x), point.y - RoundToInt32(rect.y)};
            }
        }
        return found;
    }
    std::int32_t OnLayoutRequest() override
    {
        const SizeT<double> size = GetRootWindow()->GetClientSize();
        SetRectangle({0, 0, size.width, size.height});
        return S_OK;
    }
};

// What a row of keys types; the release of its last key (a virtual key) ends it.
struct TypingCase
{
    const char* Keys;
    std::uint32_t LastKey;
    std::u16string Typed;
};

class GtkKeyFocus : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(OpenDisplayWithWindowManager()) << "these tests need a display";
    }

    GtkKeyFocus() : GtkKeyFocus(true) {}
    // Under openbox, which frames, places and focuses the window, or with no window manager, where the
    // window takes the focus itself once it is mapped.
    explicit GtkKeyFocus(bool underOpenbox)
    {
        if (underOpenbox)
        {
            EXPECT_TRUE(OpenDisplayWithWindowManager()) << "openbox did not start";
        }
        Log().clear();
        Typed().clear();
        Presses().clear();
        mApplication->SetRenderer(mRenderer);
        mWindow = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Title = "Focus test";
        style.ClientRect = {60, 80, 320, 200};
        EXPECT_TRUE(mWindow->Create(style));
        mWindow->AttachRenderer(mRenderer);
        mWindow->GetRootWindow()->AttachRootControl(mBoard);
        mBoard->SetRectangle({0, 0, 320, 200});
        mWindow->ShowWindow(true);
        // Without a window manager the window can take the focus only once it is mapped.
        if (!underOpenbox)
        {
            EXPECT_TRUE(PumpUntil([&] { return gdk_window_is_viewable(Native().GetGdkWindow()) != FALSE; }));
        }
        mWindow->SetFocus();
        // The pointer aims at the window only once the window manager framed, placed and focused it.
        EXPECT_TRUE(PumpUntil(
            [&] {
                return mWindow->IsActive() && (!underOpenbox || ZVTest::IsFramed(Native().GetGdkWindow())) &&
                       Focused() != "(none)";
            }));
    }
    ~GtkKeyFocus() override
    {
        mWindow->GetRootWindow()->AttachRootControl(nullptr);
        delete mWindow;
        ZVTest::PumpPending();
    }

    Platform::CGtkNativeWindow& Native()
    {
        return static_cast<Platform::CGtkNativeWindow&>(mWindow->GetNative());
    }
    std::string Focused() const
    {
        const RCPtr<LControl>& focus = mWindow->GetRootWindow()->GetFocusControl();
        return focus ? focus->GetName().ToNarrow().GetString() : "(none)";
    }
    std::string ClickAt(int x, int y)
    {
        const PointT<std::int32_t> origin = Native().GetClientOrigin();
        return "mousemove " + std::to_string(origin.x + x) + " " + std::to_string(origin.y + y) + " click 1";
    }

    // Types through XTEST into the focused control, whose box it empties first, and waits for the
    // release of the last key.
    void TypeKeys(const std::string& xdotoolArguments, const KeyCode& lastRelease)
    {
        Log().clear();
        Typed().clear();
        Presses().clear();
        mLeft->ClearBox();
        mRight->ClearBox();
        ASSERT_EQ(RunCommand("xdotool " + xdotoolArguments), 0);
        ASSERT_TRUE(PumpUntil(
            [&]
            { return testing::Matches(testing::Contains(Entry(Focused().c_str(), lastRelease)))(Log()); }))
            << testing::PrintToString(Log());
    }
    // Types each row and expects what it types.
    void ExpectTyped(std::span<const TypingCase> rows)
    {
        for (const TypingCase& row : rows)
        {
            TypeKeys(row.Keys, KeyCode(row.LastKey, false, true, 0));
            EXPECT_EQ(Typed(), row.Typed) << row.Keys;
        }
    }
    // Types each row and expects what the focused control's box holds afterwards.
    void ExpectInBox(std::span<const TypingCase> rows)
    {
        for (const TypingCase& row : rows)
        {
            TypeKeys(row.Keys, KeyCode(row.LastKey, false, true, 0));
            EXPECT_EQ(Leaf(Focused()).Box(), row.Typed) << row.Keys;
        }
    }
    KeyLeaf& Leaf(const std::string& name) { return name == "left" ? *mLeft : *mRight; }
    static std::vector<std::string> Characters()
    {
        std::vector<std::string> characters;
        for (const std::string& entry : Log())
            if (entry.find('[') != std::string::npos)
                characters.push_back(entry);
        return characters;
    }

    Platform::CGtkWindowSystem mSystem;
    Platform::CWindowSystemScope mScope{mSystem};
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    RCPtr<LRenderer> mRenderer = []
    {
        RCPtr<LRenderer> renderer;
        return LRenderer::Create(renderer, 1, {0, 0, 320, 200}, nullptr);
    }();
    RCPtr<Board> mBoard = MakeRC<Board>();
    RCPtr<KeyLeaf> mLeft = MakeRC<KeyLeaf>(mBoard, u"left", RectT<double>{0, 0, 160, 200});
    RCPtr<KeyLeaf> mRight = MakeRC<KeyLeaf>(mBoard, u"right", RectT<double>{160, 0, 160, 200});
    OSWindow* mWindow = nullptr;
};

TEST_F(GtkKeyFocus, AClickFocusesTheControlUnderThePointerAndTabAndKeysFollowTheFocus)
{
    // The window's own focus put the keyboard focus on the first control.
    EXPECT_EQ(Focused(), "left");

    ASSERT_EQ(RunCommand("xdotool " + ClickAt(240, 100)), 0);
    ASSERT_TRUE(PumpUntil([&] { return Focused() == "right"; }));

    ASSERT_EQ(RunCommand("xdotool key Tab"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Focused() == "left"; }));
    EXPECT_THAT(Log(), testing::Contains(Entry("right", KeyCode(0x09u, true, false, 0))));

    Log().clear();
    ASSERT_EQ(RunCommand("xdotool key x"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Log().size() >= 3; }));
    EXPECT_THAT(Log(), testing::ElementsAre(Entry("left", KeyCode(0x58u, true, false, 0)),
                                            Entry("left", KeyCode(u'x', 0)),
                                            Entry("left", KeyCode(0x58u, false, true, 0))));
    EXPECT_EQ(Focused(), "left");
}

// The display's keyboard gets other layouts for one case; the US layout without options, its first
// group active, comes back after it.
class OtherLayouts : public GtkKeyFocus
{
protected:
    using GtkKeyFocus::GtkKeyFocus;
    void TearDown() override
    {
        LockKeyboardGroup(0);
        EXPECT_TRUE(RestoreUsKeyboardLayout());
    }
};

// The display's keyboard becomes German for one case: its right Alt key is AltGr (ISO_Level3_Shift),
// AltGr+Q types "@", the key left of 1 is a dead circumflex, and the Menu key is the Compose key
// (Multi_key).
class GermanKeyboard : public OtherLayouts
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetKeyboardLayout("de -option compose:menu", {{49, 0, GDK_KEY_dead_circumflex}}));
    }

    // Another window takes the focus, goes, and the window gets the focus back.
    void TakeTheFocusAwayAndBack()
    {
        OSWindow* other = new OSWindow;
        Platform::NativeWindowStyle style;
        style.Title = "Other window";
        style.ClientRect = {500, 400, 200, 100};
        EXPECT_TRUE(other->Create(style));
        other->ShowWindow(true);
        other->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return other->IsActive() && !mWindow->IsActive(); }));
        delete other;
        ZVTest::PumpPending();
        mWindow->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return mWindow->IsActive() && Focused() == "left"; }));
    }
};

TEST_F(GermanKeyboard, AltGrTypesTheKeysThirdSymbolAndIsNoAlt)
{
    TypeKeys("keydown ISO_Level3_Shift key q key e keyup ISO_Level3_Shift", KeyCode(0x45u, false, true, 0));
    EXPECT_THAT(Characters(),
                testing::ElementsAre(Entry("left", KeyCode(u'@', 0)), Entry("left", KeyCode(u'\u20AC', 0))));
    for (const std::string& entry : Log())
        EXPECT_EQ(entry.find("Alt"), std::string::npos) << entry;

    // AltGr+F4 is F4 alone: the exit key Alt+F4 does not take it.
    TypeKeys("keydown ISO_Level3_Shift key F4 keyup ISO_Level3_Shift", KeyCode(0x73u, false, true, 0));
    EXPECT_THAT(Log(), testing::Contains(Entry("left", KeyCode(0x73u, true, false, 0))));
    EXPECT_FALSE(KeyCode(String(u"Alt+VKEY_F4")).Matches(KeyCode(0x73u, true, false, 0)));
    for (const std::string& entry : Log())
        EXPECT_EQ(entry.find("Alt"), std::string::npos) << entry;
}

TEST_F(GermanKeyboard, ADeadKeyGivesItsAccentToTheNextLetter)
{
    TypeKeys("key dead_circumflex e dead_circumflex space", KeyCode(0x20u, false, true, 0));
    EXPECT_THAT(Characters(),
                testing::ElementsAre(Entry("left", KeyCode(u'\u00EA', 0)), Entry("left", KeyCode(u'^', 0))));
}

TEST_F(GermanKeyboard, DeadKeysComposeAsTheDesktopComposesThem)
{
    const TypingCase rows[] = {
        {"key dead_acute space", 0x20, u"'"},
        {"key dead_circumflex x", 0x58, u"^x"},
        // AltGr+ü is a dead diaeresis: stacked on the acute before it.
        {"key dead_acute keydown ISO_Level3_Shift key udiaeresis keyup ISO_Level3_Shift key u", 0x55,
         u"\u01D8"},
        // AltGr+Shift+< is a dead macron below.
        {"keydown ISO_Level3_Shift keydown Shift_L key less keyup Shift_L keyup ISO_Level3_Shift key b", 0x42,
         u"\u1E07"},
        // Keys that the input method leaves alone type what they type by themselves.
        {"key BackSpace", 0x08, u"\b"},
        {"key Return", 0x0D, u"\r"},
    };
    ExpectTyped(rows);
}

TEST_F(GermanKeyboard, TheComposeKeyComposesFromTheDesktopsAndTheUsersComposeTables)
{
    const TypingCase rows[] = {
        {"key Multi_key o c", 0x43, u"\u00A9"},
        // From the home's Compose file, as its surrogate pair.
        {"key Multi_key g c", 0x43, u"\U0001D11E"},
    };
    ExpectTyped(rows);
}

TEST_F(GermanKeyboard, AFocusChangeForgetsAWaitingSequence)
{
    for (const char* keys : {"key dead_circumflex", "key Multi_key o"})
    {
        Log().clear();
        Typed().clear();
        ASSERT_EQ(RunCommand(std::string("xdotool ") + keys), 0);
        // The keys reached the window before the focus request: X keeps the order.
        ZVTest::PumpPending();
        TakeTheFocusAwayAndBack();
        const std::u16string before = Typed();
        TypeKeys("key c", KeyCode(0x43u, false, true, 0));
        EXPECT_EQ(before + Typed(), u"c") << keys;
    }
}

// The layouts of a case, the group that is active, and the S and O keys' symbols there.
struct LayoutCase
{
    const char* Name;
    const char* Layouts;
    unsigned int ActiveGroup;
    // A symbol of the S key that shows that GDK has read the layouts.
    KeySymbolInGroup Shown;
    const char* S;
    const char* O;
    std::u16string TypedByS;
};

void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << layout.Layouts << ", group " << layout.ActiveGroup + 1 << " active";
}

class LetterKeysOnALayout : public OtherLayouts, public testing::WithParamInterface<LayoutCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetKeyboardLayout(GetParam().Layouts, {GetParam().Shown}));
        LockKeyboardGroup(GetParam().ActiveGroup);
    }
};

// Ctrl with the S or the O key is Ctrl+S or Ctrl+O on every layout, as for a GTK program beside it, so
// that the hot keys act on a Cyrillic or Greek layout too; the S key alone types the active group's
// letter, which shows the group that the keys were typed in.
TEST_P(LetterKeysOnALayout, CtrlWithALetterKeyIsItsLatinLetterAndTheKeyAloneTypesTheActiveGroupsLetter)
{
    const LayoutCase& layout = GetParam();
    constexpr std::int32_t ctrl = KeyCode::ModCtrl | KeyCode::ModLeftCtrl;
    for (const auto& [key, letter] : {std::pair{layout.S, 'S'}, std::pair{layout.O, 'O'}})
    {
        // xdotool types each symbol in the group that has it, here the active one, and lets Ctrl go
        // before the letter.
        const std::uint32_t virtualKey = static_cast<unsigned char>(letter);
        TypeKeys(std::string("key ctrl+") + key, KeyCode(virtualKey, false, true, 0));
        EXPECT_THAT(Log(), testing::Contains(Entry("left", KeyCode(virtualKey, true, false, ctrl)))) << key;
    }
    TypeKeys(std::string("key ") + layout.S, KeyCode(0x53u, false, true, 0));
    EXPECT_EQ(Typed(), layout.TypedByS);
}

// Russian first; US first and Russian second, locked; Greek; US alone.
const LayoutCase kLayouts[] = {
    {"RuUs", "ru,us", 0, {39, 0, GDK_KEY_Cyrillic_yeru}, "Cyrillic_yeru", "Cyrillic_shcha", u"\u044B"},
    {"UsRu", "us,ru", 1, {39, 1, GDK_KEY_Cyrillic_yeru}, "Cyrillic_yeru", "Cyrillic_shcha", u"\u044B"},
    {"GrUs", "gr,us", 0, {39, 0, GDK_KEY_Greek_sigma}, "Greek_sigma", "Greek_omicron", u"\u03C3"},
    {"Us", "us", 0, {39, 1, GDK_KEY_s}, "s", "o", u"s"},
};

INSTANTIATE_TEST_SUITE_P(GtkKeyFocus, LetterKeysOnALayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info)
                         { return std::string(info.param.Name); });

// The international US layout for one case: the apostrophe key is a dead acute and the Menu key is
// the Compose key. Each case runs under openbox and with no window manager.
class InternationalKeyboard : public testing::WithParamInterface<bool>, public OtherLayouts
{
protected:
    // GTK alone: a case under openbox starts it.
    static void SetUpTestSuite()
    {
        GtkTestLoop();
        ASSERT_NE(gdk_display_get_default(), nullptr) << "these tests need a display";
    }

    InternationalKeyboard() : OtherLayouts(GetParam()) {}
    void SetUp() override
    {
        // A window manager frames the window before it maps it.
        if (!GetParam() && ZVTest::IsFramed(Native().GetGdkWindow()))
            GTEST_SKIP() << "an earlier case of this program started openbox: run it alone, as ctest does";
        ASSERT_TRUE(SetKeyboardLayout("us -variant intl -option compose:menu", {{49, 0, GDK_KEY_dead_grave}}));
    }
};

// What a GTK text field holds after the same keys.
TEST_P(InternationalKeyboard, TheKeysOfAWaitingSequenceAreTheInputMethodsAlone)
{
    const TypingCase rows[] = {
        // Backspace takes back the accent or the Compose key, not the 2.
        {"key 1 2 dead_acute BackSpace 3", 0x33, u"123"},
        {"key 1 2 Multi_key BackSpace 3", 0x33, u"123"},
        // A key that no letter is made of types the accent and does nothing else.
        {"key 1 2 dead_acute Left 3", 0x33, u"12\u00B43"},
        {"key 1 2 dead_acute Return", 0x0D, u"12\u00B4"},
        // Inside Ctrl+Shift+U and a code, Left and Home do nothing, Backspace takes back a digit and
        // Return types the character, and nothing else.
        {"key 1 2 ctrl+shift+u 7 Left c Return", 0x0D, u"12|"},
        {"key 1 2 ctrl+shift+u 7 Home c Return", 0x0D, u"12|"},
        {"key 1 2 ctrl+shift+u 7 c d BackSpace Return", 0x0D, u"12|"},
        {"key ctrl+shift+u 7 c Return", 0x0D, u"|"},
        // Outside a sequence the same keys edit the box.
        {"key 1 Left 2 Home 3 BackSpace Return", 0x0D, u"\u23CE21"},
    };
    ExpectInBox(rows);
}

TEST_P(InternationalKeyboard, APlainKeyGivesItsKeyMessageBeforeItsCharacterAndASequencesKeysGiveNone)
{
    TypeKeys("key dead_acute e a", KeyCode(0x41u, false, true, 0));
    EXPECT_THAT(Presses(), testing::ElementsAre(Entry("left", KeyCode(u'\u00E9', 0)),
                                                Entry("left", KeyCode(0x41u, true, false, 0)),
                                                Entry("left", KeyCode(u'a', 0))));
}

// Ctrl or Alt with a key is the window's while a dead key waits, as a GTK window's accelerators are.
TEST_P(InternationalKeyboard, CtrlSAfterADeadKeyReachesTheControlsAndTheAccentWaitsOn)
{
    TypeKeys("key dead_acute ctrl+s e", KeyCode(0x45u, false, true, 0));
    EXPECT_THAT(Presses(), testing::Contains(Entry("left", KeyCode(0x53u, true, false, KeyCode::ModCtrl))));
    EXPECT_EQ(mLeft->Box(), u"\u00E9");
}

// The focus moves while a code waits: by a click, or by Ctrl+Tab, which the input method leaves to the
// window (a plain Tab belongs to the code, as in a GTK text field).
TEST_P(InternationalKeyboard, ACodeBegunInOneControlIsForgottenWhenTheFocusMovesToAnother)
{
    struct Move
    {
        std::string From;
        std::string Keys;
        std::string To;
    };
    const Move moves[] = {
        {"left", ClickAt(240, 100), "right"},
        {"right", "key ctrl+Tab", "left"},
    };
    for (const Move& move : moves)
    {
        ASSERT_EQ(RunCommand("xdotool " + ClickAt(move.From == "left" ? 80 : 240, 100)), 0);
        ASSERT_TRUE(PumpUntil([&] { return Focused() == move.From; }));
        TypeKeys("key ctrl+shift+u", KeyCode(0x55u, false, true, 0));
        ASSERT_EQ(RunCommand("xdotool " + move.Keys), 0);
        ASSERT_TRUE(PumpUntil([&] { return Focused() == move.To; })) << move.Keys;
        TypeKeys("key 1 2 5", KeyCode(0x35u, false, true, 0));
        EXPECT_EQ(Leaf(move.To).Box(), u"125") << move.Keys;
    }
}

INSTANTIATE_TEST_SUITE_P(UnderOpenbox, InternationalKeyboard, testing::Values(true));
INSTANTIATE_TEST_SUITE_P(WithoutAWindowManager, InternationalKeyboard, testing::Values(false));

} // namespace
