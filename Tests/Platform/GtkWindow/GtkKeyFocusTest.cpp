// Real pointer and key input, injected through XTEST (xdotool), travels from
// the GTK window through the root window into a tree of controls: a click
// moves the focus to the control under the pointer, Tab moves it on, and a
// typed key reaches the focused control's hook.

#include "Platform/GtkWindow/GtkWindowTestSupport.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

std::string Entry(const char* control, const KeyCode& key)
{
    return std::string(control) + " " + key.ToString().ToNarrow().GetString();
}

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
        Log().push_back(Entry(GetName().ToNarrow().GetString(), param->GetKey()));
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

// The display's keyboard becomes German for one case: its right Alt key is AltGr (ISO_Level3_Shift),
// AltGr+Q types "@", and the key left of 1 is a dead circumflex. The US layout comes back after it.
class GermanKeyboard : public GtkKeyFocus
{
protected:
    static bool SetLayout(const char* layout, guint deadKeyOn49)
    {
        if (RunCommand(std::string("setxkbmap -layout ") + layout) != 0)
            return false;
        // GDK reads the server's new keymap when its notice arrives.
        return PumpUntil(
            [deadKeyOn49]
            {
                guint keyval = 0;
                gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()), 49,
                                                    GdkModifierType(0), 0, &keyval, nullptr, nullptr,
                                                    nullptr);
                return keyval == deadKeyOn49;
            });
    }
    void SetUp() override { ASSERT_TRUE(SetLayout("de", GDK_KEY_dead_circumflex)); }
    void TearDown() override { EXPECT_TRUE(SetLayout("us", GDK_KEY_grave)); }

    // Types through XTEST and waits for the release of the last key.
    void TypeKeys(const std::string& xdotoolArguments, const KeyCode& lastRelease)
    {
        Log().clear();
        ASSERT_EQ(RunCommand("xdotool " + xdotoolArguments), 0);
        ASSERT_TRUE(
            PumpUntil([&] { return testing::Matches(testing::Contains(Entry("left", lastRelease)))(Log()); }))
            << testing::PrintToString(Log());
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

} // namespace
