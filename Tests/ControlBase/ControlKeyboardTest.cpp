// The focus model and the key road: trees made from small skins, keys routed
// through the root window as the window would.

#include "ControlBase/ControlTreeSupport.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using namespace ZVTest;

constexpr std::uint32_t kTab = 0x09;
constexpr std::uint32_t kF2 = 0x71;
constexpr std::uint32_t kF3 = 0x72;
constexpr std::uint32_t kF4 = 0x73;
constexpr std::uint32_t kF5 = 0x74;
constexpr std::uint32_t kF6 = 0x75;

// Writes its key hook, the hot-key notifications it receives and its focus
// changes into the shared log.
class KeyControl final : public TraceControl
{
public:
    using TraceControl::TraceControl;

    std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param) override
    {
        Log().push_back(Narrow(GetName()) + " hook " + Narrow(param->GetKey().ToString()));
        return mHookResult;
    }
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        const std::string name = Narrow(String(notification->GetID()));
        if (name.rfind("NID_K_", 0) == 0)
            Log().push_back(Narrow(GetName()) + " " + name);
        return TraceControl::ReceiveNotification(sender, notification);
    }
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override
    {
        const std::uint32_t focus =
            conditions->GetNewConditions() & (Condition::HasFocus | Condition::ContainsFocus);
        if (focus == (conditions->GetOldConditions() & (Condition::HasFocus | Condition::ContainsFocus)))
            return;
        const char* text[] = {"none", "has", "contains", "both"};
        Log().push_back(Narrow(GetName()) + " focus " + text[focus]);
    }
    bool CanReleaseFocus() override { return mReleasesFocus; }

    std::int32_t mHookResult = S_FALSE;
    bool mReleasesFocus = true;
};

// Records the names of the notifications it receives.
class PrefixRecorder final : public LNotificationClient
{
public:
    explicit PrefixRecorder(std::string prefix) : mPrefix(std::move(prefix)) {}
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        TraceControl::Log().push_back(mPrefix + " " + Narrow(String(notification->GetID())));
        return 0;
    }

private:
    std::string mPrefix;
};

// A control of the test class "Test.Keys" with attributes, create parameters and children.
std::string Keys(const std::string& name, const std::string& attributes, const std::string& children = "",
                 const std::string& params = "")
{
    return "<SubControl Name=\"" + name + "\" Class=\"Test.Keys\" " + attributes + ">" +
           (params.empty() ? "" : "<CreateParamList>" + params + "</CreateParamList>") + "<Skin Name=\"" +
           name + "\">" + children + "</Skin></SubControl>";
}

std::string Tab(int tabStop, int index)
{
    return At(index * 20, 0, 10, 10) + " TabStop=\"" + std::to_string(tabStop) + "\"";
}

std::string Param(const std::string& id, const std::string& value)
{
    return "<CreateParam ID=\"" + id + "\">" + value + "</CreateParam>";
}

class Keyboard : public ControlTree
{
protected:
    Keyboard()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Keys"), &CreateControlInstance<KeyControl>);
        // Hot keys post through the window's queue: give it its distributor, as Create does.
        mRootWindow->Attach(RCPtr<LNotificationDistributor>(mRootWindow));
    }
    ~Keyboard() override
    {
        mRootWindow->AttachRootControl(nullptr);
        mRootWindow->Detach();
    }

    RCPtr<LControl> MakeAttached(const std::string& children)
    {
        Make(TreeSkin(Keys("top", At(0, 0, 200, 100), children)));
        mRootWindow->AttachRootControl(mTop);
        mTop->SetRectangle({0, 0, 200, 100});
        TraceControl::Log().clear();
        return mTop;
    }
    RCPtr<KeyControl> Get(const std::string& path) const
    {
        return RCPtr<KeyControl>(dynamic_cast<KeyControl*>(Find(path).Get()));
    }
    std::string Focused() const { return NameOf(mRootWindow->GetFocusControl()); }
    void Press(std::uint32_t virtualKey, std::int32_t modifiers = 0)
    {
        mRootWindow->RouteKey(LKeyParam::Create(KeyCode(virtualKey, true, false, modifiers), true));
    }
    // The focus after a Tab with those modifiers from the control at path.
    std::string TabFrom(const std::string& path, std::int32_t modifiers)
    {
        Find(path)->SetFocus(true);
        EXPECT_EQ(Focused(), path.substr(path.rfind('/') + 1));
        Press(kTab, modifiers);
        return Focused();
    }
};

// "top" holds a (tab stop 3), b (1), c (2), a hidden and a disabled control,
// and the NOT_FOCUSABLE group g whose child y is a focus-scope boundary.
class FocusOrder : public Keyboard
{
protected:
    FocusOrder()
    {
        MakeAttached(Keys("a", Tab(3, 0)) + Keys("b", Tab(1, 1)) + Keys("c", Tab(2, 2)) +
                     Keys("hidden", Tab(0, 3) + " IsVisible=\"False\"") + Keys("off", Tab(0, 4)) +
                     Keys("g", Tab(4, 5), Keys("x", At(0, 0, 5, 5)) + Keys("y", At(5, 5, 5, 5)),
                          Param("NOT_FOCUSABLE", "True")));
        Find("off")->SetEnabled(false);
        Find("g/y")->SetFocusIgnoresParent(true);
    }
};

TEST_F(FocusOrder, OnlyControlsThatTakeInputOutsideNotFocusableScopesCanHoldTheFocus)
{
    for (const char* path : {"a", "b", "c", "g/y"})
        EXPECT_TRUE(Find(path)->CanTakeFocus()) << path;
    for (const char* path : {"hidden", "off", "g", "g/x"})
        EXPECT_FALSE(Find(path)->CanTakeFocus()) << path;
    EXPECT_FALSE(mTop->CanTakeFocus());
    EXPECT_TRUE(mTop->IsFocusable());
    EXPECT_FALSE(Find("g")->IsFocusable());
    EXPECT_EQ(NameOf(mTop->GetFirstFocusableChild()), "b");
    EXPECT_EQ(NameOf(mTop->GetLastFocusableChild()), "a");
}

TEST_F(FocusOrder, TabWalksTheFocusOrderAndWrapsInsideTheContainer)
{
    const struct
    {
        const char* from;
        std::int32_t modifiers;
        const char* to;
    } cases[] = {
        {"b", 0, "c"},
        {"c", 0, "a"},
        {"a", 0, "b"}, // past the hidden, the disabled and the not-focusable group
        {"b", KeyCode::ModShift, "a"},
        {"a", KeyCode::ModShift, "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabFrom(c.from, c.modifiers), c.to) << c.from << " " << c.modifiers;
}

TEST_F(FocusOrder, APressInsideANotFocusableScopeFocusesTheNearestContainerThatMay)
{
    Find("c")->SetFocus(true);
    Find("g/x")->RequestFocus(nullptr);
    // The top-level control takes the request and keeps its focused child.
    EXPECT_EQ(Focused(), "c");
    Find("g")->RequestFocus(Find("g/x"));
    EXPECT_EQ(Focused(), "c");
    Find("g/y")->RequestFocus(nullptr);
    EXPECT_EQ(Focused(), "y");
}

TEST_F(FocusOrder, FocusingAContainerFocusesItsFirstOrLastFocusableChild)
{
    EXPECT_EQ(mTop->SetFocus(true), S_OK);
    EXPECT_EQ(Focused(), "b");
    mTop->KillFocus();
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_EQ(NameOf(mRootWindow->GetLastFocusControl()), "b");
    EXPECT_EQ(mTop->SetFocus(false), S_OK);
    EXPECT_EQ(Focused(), "a");
}

TEST_F(Keyboard, FocusChangesAreAnnouncedLosingBeforeGaining)
{
    MakeAttached(Keys("a", Tab(1, 0)) + Keys("b", Tab(2, 1)));
    Find("a")->SetFocus(true);
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{"top focus contains", "a focus has"}));
    TraceControl::Log().clear();
    Find("b")->SetFocus(true);
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{"a focus none", "b focus has"}));
    EXPECT_EQ(mTop->GetConditionsParam()->GetNewConditions() & 3, Condition::ContainsFocus);
}

TEST_F(Keyboard, AControlThatWillNotLetGoKeepsTheFocus)
{
    MakeAttached(Keys("a", Tab(1, 0)) + Keys("b", Tab(2, 1)));
    Find("a")->SetFocus(true);
    Get("a")->mReleasesFocus = false;
    EXPECT_EQ(Find("b")->SetFocus(true), E_FAIL);
    Press(kTab);
    EXPECT_EQ(Focused(), "a");
}

TEST_F(Keyboard, DisablingMovesTheFocusOnAndEnablingUnderAFocusedParentTakesIt)
{
    MakeAttached(Keys("a", Tab(1, 0)) + Keys("b", Tab(2, 1)) +
                 Keys("p", Tab(3, 2), Keys("q", At(0, 0, 5, 5))));
    Find("a")->SetFocus(true);
    Find("a")->SetEnabled(false);
    EXPECT_EQ(Focused(), "b");

    // A container without a focusable child holds the focus itself until one appears.
    Find("p/q")->SetEnabled(false);
    EXPECT_TRUE(Find("p")->CanTakeFocus());
    Find("p")->SetFocus(true);
    EXPECT_EQ(Focused(), "p");
    Find("p/q")->SetEnabled(true);
    EXPECT_EQ(Focused(), "q");
    EXPECT_EQ(Find("p")->GetConditionsParam()->GetNewConditions() & 3, Condition::ContainsFocus);
}

// Groups of the base control: g1 holds the groups h1 (with a) and h2 (with b),
// g2 holds c and d. Tab cycles inside the innermost group; Ctrl+Tab moves on
// to the next group, climbing as each one runs out, and round the window after the last.
TEST_F(Keyboard, CtrlTabMovesFromGroupToGroupAndRoundTheWindow)
{
    const std::string small = At(0, 0, 5, 5);
    MakeAttached(Keys("g1", Tab(1, 0),
                      Keys("h1", Tab(1, 0), Keys("a", small)) + Keys("h2", Tab(2, 1), Keys("b", small))) +
                 Keys("g2", Tab(2, 1), Keys("c", Tab(1, 0)) + Keys("d", Tab(2, 1))));
    const struct
    {
        const char* from;
        std::int32_t modifiers;
        const char* to;
    } cases[] = {
        {"g2/c", 0, "d"},
        {"g2/d", 0, "c"},
        {"g1/h2/b", 0, "b"},
        {"g1/h1/a", KeyCode::ModCtrl, "b"},
        {"g1/h2/b", KeyCode::ModCtrl, "c"},
        {"g2/d", KeyCode::ModCtrl, "a"},
        {"g2/c", KeyCode::ModCtrl | KeyCode::ModShift, "b"},
        {"g1/h1/a", KeyCode::ModCtrl | KeyCode::ModShift, "d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabFrom(c.from, c.modifiers), c.to) << c.from << " " << c.modifiers;
}

TEST_F(Keyboard, ADisabledTopLevelControlRefusesTheFocusInsteadOfAskingItselfAgain)
{
    MakeAttached(Keys("a", Tab(1, 0)));
    Find("a")->SetFocus(true);
    mTop->SetEnabled(false);
    EXPECT_EQ(mTop->SetFocus(true), E_FAIL);
    // The window losing its focus takes the focus from the tree all the same.
    mRootWindow->OnWindowFocusLost();
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_EQ(NameOf(mRootWindow->GetLastFocusControl()), "a");
}

TEST_F(Keyboard, AControlThatWantsTabSeesItInItsHookAndKeepsTheFocus)
{
    MakeAttached(Keys("a", Tab(1, 0), "", Param("WANTS_TAB", "true")) + Keys("b", Tab(2, 1)));
    Find("a")->SetFocus(true);
    TraceControl::Log().clear();
    Press(kTab);
    Press(kTab, KeyCode::ModShift);
    EXPECT_EQ(Focused(), "a");
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{"a hook VKEY_TAB", "a hook Shift+VKEY_TAB"}));
}

TEST_F(Keyboard, KeysOfAControlThatTakesNoInputVanish)
{
    MakeAttached(Keys("a", Tab(1, 0)));
    Find("a")->SetFocus(true);
    Find("a")->SetVisible(false);
    TraceControl::Log().clear();
    Find("a")->OnKey(LKeyParam::Create(KeyCode(kF2, true, false, 0), true));
    Find("a")->OnKey(nullptr);
    EXPECT_TRUE(TraceControl::Log().empty());
}

// "a" is focused; a and its sibling s have their own hot keys, the window and
// the application theirs.
class KeyRoad : public Keyboard
{
protected:
    KeyRoad()
    {
        LoadStrings({{"Test.Keys|a", "LHK.NID_K_OWN", "VKEY_F2"},
                     {"Test.Keys|s", "LHK.NID_K_SIBLING", "VKEY_F3"},
                     {"Test.Keys|s", "LHK.NID_K_SIBLING_TOO", "VKEY_F2"},
                     {"Kestrane|top", "GHK.NID_K_WINDOW", "VKEY_F4"}});
        MakeAttached(Keys("a", Tab(1, 0)) + Keys("s", Tab(2, 1)));
        HotKeyBindings& application = mApplication->GetGlobalHotKeyManager()->GetBindings();
        application.AddBinding(KeyCode(kF4, true, false, 0), u"NID_K_APPLICATION_F4");
        application.AddBinding(KeyCode(kF5, true, false, 0), u"NID_K_APPLICATION");
        const RCPtr<LNotificationDistributor> window(mRootWindow);
        const RCPtr<LNotificationDistributor> centre(GetApplicationNotificationCenter());
        for (const char16_t* name : {u"NID_K_WINDOW", u"NID_K_APPLICATION_F4", u"NID_K_APPLICATION"})
        {
            mWindowRecorder->RegisterHandler(window, name, 0);
            mApplicationRecorder->RegisterHandler(centre, name, 0);
        }
        Find("a")->SetFocus(true);
        TraceControl::Log().clear();
    }
    ~KeyRoad() override
    {
        mWindowRecorder->UnregisterNotification(RCPtr<LNotificationDistributor>(mRootWindow), nullptr);
        mApplicationRecorder->UnregisterNotification(
            RCPtr<LNotificationDistributor>(GetApplicationNotificationCenter()), nullptr);
        mApplication->GetGlobalHotKeyManager()->GetBindings().Clear();
    }
    std::vector<std::string> PressAndDeliver(std::uint32_t virtualKey)
    {
        TraceControl::Log().clear();
        Press(virtualKey);
        mApplication->ProcessIdle(true);
        return TraceControl::Log();
    }

    RCPtr<PrefixRecorder> mWindowRecorder = MakeRC<PrefixRecorder>("window");
    RCPtr<PrefixRecorder> mApplicationRecorder = MakeRC<PrefixRecorder>("application");
};

TEST_F(KeyRoad, EachKeyStopsAtTheFirstStepThatTakesIt)
{
    using Log = std::vector<std::string>;
    // The control's own binding comes before its hook and before the sibling's binding of the same key.
    EXPECT_EQ(PressAndDeliver(kF2), (Log{"a NID_K_OWN"}));
    EXPECT_EQ(PressAndDeliver(kF3), (Log{"a hook VKEY_F3", "s NID_K_SIBLING"}));
    // The window's hot keys come before the application's.
    EXPECT_EQ(PressAndDeliver(kF4), (Log{"a hook VKEY_F4", "window NID_K_WINDOW"}));
    EXPECT_EQ(PressAndDeliver(kF5), (Log{"a hook VKEY_F5", "application NID_K_APPLICATION"}));
    EXPECT_EQ(PressAndDeliver(kF6), (Log{"a hook VKEY_F6"}));
}

TEST_F(KeyRoad, AHookThatTakesTheKeyEndsTheRoad)
{
    Get("a")->mHookResult = S_OK;
    EXPECT_EQ(PressAndDeliver(kF3), (std::vector<std::string>{"a hook VKEY_F3"}));
}

TEST_F(KeyRoad, TheControlsOwnBindingsAnswerTheMenusQuestions)
{
    EXPECT_TRUE(Find("s")->HasHotKeyForNotification(u"NID_K_SIBLING"));
    EXPECT_FALSE(Find("a")->HasHotKeyForNotification(u"NID_K_SIBLING"));
    EXPECT_EQ(Find("s")->GetKeyCodeForNotification(u"NID_K_SIBLING_TOO").GetCode(),
              KeyCode(kF2, true, false, 0).GetCode());
    EXPECT_TRUE(Find("a")->GetKeyCodeForNotification(u"NID_K_NONE").IsEmpty());
}

TEST_F(KeyRoad, ASiblingKeyIsNotOfferedBackToTheControlItCameFrom)
{
    // s is focused now: its F2 binding takes the key before a could.
    Find("s")->SetFocus(true);
    EXPECT_EQ(PressAndDeliver(kF2), (std::vector<std::string>{"s NID_K_SIBLING_TOO"}));
    const auto key = LKeyParam::Create(KeyCode(kF3, true, false, 0), true);
    key->GetRoute().Add(Find("s"));
    TraceControl::Log().clear();
    EXPECT_EQ(mTop->HandleSiblingKey(key), S_FALSE);
    EXPECT_TRUE(TraceControl::Log().empty());
}

TEST_F(KeyRoad, ANewRootControlBringsItsOwnWindowHotKeys)
{
    EXPECT_FALSE(mRootWindow->GetHotKeyManager()
                     ->GetBindings()
                     .FindNotification(KeyCode(kF4, true, false, 0))
                     .IsEmpty());
    mRootWindow->AttachRootControl(nullptr);
    EXPECT_TRUE(mRootWindow->GetHotKeyManager()->GetBindings().IsEmpty());
}

} // namespace
