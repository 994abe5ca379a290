// Real pointer and key input, injected through XTEST (xdotool), travels from
// the GTK window through the root window into a tree of controls: a click
// moves the focus to the control under the pointer, Tab moves it on, and a
// typed key reaches the focused control's hook, with the text that the
// desktop's input method composes from dead keys, the Compose key and the
// user's Compose file.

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

// A focusable leaf that logs the keys its hook sees and leaves them to the road.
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
    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override
    {
        const KeyCode& key = param->GetKey();
        Log().push_back(Entry(GetName().ToNarrow().GetString(), key));
        if (!key.IsEmpty() && key.GetVirtualKey() == 0 && key.GetCharacter() != 0)
            Typed() += key.GetCharacter();
        return S_FALSE;
    }

private:
    RectT<double> mPlace;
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

class GtkKeyFocus : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(OpenDisplayWithWindowManager()) << "these tests need a display";
    }

    GtkKeyFocus()
    {
        Log().clear();
        Typed().clear();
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
        mWindow->SetFocus();
        // The pointer aims at the window only once the window manager framed, placed and focused it.
        EXPECT_TRUE(PumpUntil(
            [&] {
                return mWindow->IsActive() && ZVTest::IsFramed(Native().GetGdkWindow()) &&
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

// What a row of keys types; the release of its last key (a virtual key) ends it.
struct TypingCase
{
    const char* Keys;
    std::uint32_t LastKey;
    std::u16string Typed;
};

// The display's keyboard gets other layouts for one case; the US layout without options, its first
// group active, comes back after it.
class OtherLayouts : public GtkKeyFocus
{
protected:
    void TearDown() override
    {
        LockKeyboardGroup(0);
        EXPECT_TRUE(RestoreUsKeyboardLayout());
    }

    // Types through XTEST and waits for the release of the last key.
    void TypeKeys(const std::string& xdotoolArguments, const KeyCode& lastRelease)
    {
        Log().clear();
        Typed().clear();
        ASSERT_EQ(RunCommand("xdotool " + xdotoolArguments), 0);
        ASSERT_TRUE(
            PumpUntil([&] { return testing::Matches(testing::Contains(Entry("left", lastRelease)))(Log()); }))
            << testing::PrintToString(Log());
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

    // Types each row and expects what it types.
    void ExpectTyped(std::span<const TypingCase> rows)
    {
        for (const TypingCase& row : rows)
        {
            TypeKeys(row.Keys, KeyCode(row.LastKey, false, true, 0));
            EXPECT_EQ(Typed(), row.Typed) << row.Keys;
        }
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
    static std::vector<std::string> Characters()
    {
        std::vector<std::string> characters;
        for (const std::string& entry : Log())
            if (entry.find('[') != std::string::npos)
                characters.push_back(entry);
        return characters;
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

} // namespace
