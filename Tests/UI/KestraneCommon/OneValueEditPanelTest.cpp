// The MIDI channel, octave and transpose panels on real controls inside the main control and device
// view, against the real engine: engine bytes reach the controls and control changes reach the engine.
#include "Engine/KestraneCommon/MidiManagerTestSupport.h"
#include "Controls/ListBoxTestSupport.h"
#include "Tests/Support/Controls/ControlTestKit.h"
#include "UI/DriverCommon/MainControl.h"
#include "UI/KestraneCommon/OneValueEditPanel.h"
#include "UI/KestraneCommon/ScreenControlTypes.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/TextBox.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using namespace ZVTest;
using namespace MidiManagerTest;
using namespace std::chrono_literals;

std::string UpDown(const std::string& name)
{
    return ZVTest::Control("Framework.NumericUpDown", name, At(0, 0, 40, 20),
                           ZVTest::Control("Framework.TextBox", "textBox", At(0, 0, 30, 20)) +
                               ZVTest::Control("Framework.Button", "buttonUp", At(30, 0, 10, 10), "", "", "States14") +
                               ZVTest::Control("Framework.Button", "buttonDown", At(30, 10, 10, 10), "", "", "States14"));
}

std::string ChannelCombo()
{
    return ZVTest::Control("Framework.ComboBox", "midiChannelComboBox", At(0, 0, 80, 20),
                           ZVTest::Control("Framework.ListBox", "listBox",
                                           "YPositionToControl=\"Parent\" YPositionRel=\"1\" YSizeAbs=\"40\" "
                                           "XSizeAbs=\"80\" ClipToParent=\"False\" IsVisible=\"False\"",
                                           VerticalBar() + TemplateRow()),
                           "", "States7");
}

std::string EditorSkin(bool withCombo = true)
{
    const std::string transpose = ZVTest::Control(
        "Framework.Panel", "transposePanel", At(0, 30, 200, 30),
        ZVTest::Control("Kestrane.Octave", "octave", At(0, 0, 90, 30), UpDown("octaveNumericUpDown")) +
            ZVTest::Control("Kestrane.Transpose", "transpose", At(100, 0, 90, 30), UpDown("transposeNumericUpDown")));
    const std::string view = ZVTest::Control(
        "Kestrane.MainControl.DeviceView", "viewDevice", At(0, 0, 200, 100),
        ZVTest::Control("Kestrane.MidiChannel", "midiChannel", At(0, 0, 200, 30), withCombo ? ChannelCombo() : "") +
            transpose);
    return KitSkin(ZVTest::Control("Kestrane.MainControl", "mainControl", At(0, 0, 200, 100), view));
}

class EditPanels : public ControlKit
{
protected:
    EditPanels()
    {
        mFactory->LoadStringTables(u"::APP_STRINGS", u"::FRAMEWORK_STRINGS", 0x0409);
        RegisterEditorControlTypes(*mFactory, GetScreenControlTypes());
        ApplicationMidiManager() = mSetting.mManager;
    }
    ~EditPanels() override
    {
        mWindow->AttachRootControl(nullptr);
        ApplicationMidiManager() = nullptr;
    }
    void MakeEditor()
    {
        Make(EditorSkin());
        Idle(2);
        mCombo = Get<LComboBox>("mainControl/viewDevice/midiChannel/midiChannelComboBox");
        ASSERT_TRUE(mCombo);
        if (mCombo->GetListBox()->GetItemCount() == 0)
            for (int n = 1; n <= 16; ++n)
                mCombo->AddItem(String(("Channel " + std::to_string(n)).c_str()));
        mSetting.mChanges->TakeChanges();
    }
    RCPtr<LNumericUpDown> UpDownOf(const std::string& panel)
    {
        return Get<LNumericUpDown>("mainControl/viewDevice/transposePanel/" + panel + "/" + panel + "NumericUpDown");
    }
    static double Shown(const LNumericUpDown& upDown) { return upDown.NormalizedToValue(upDown.GetValue()); }
    void EngineSets(std::int32_t id, std::uint8_t byte)
    {
        ASSERT_GE(mSetting.SetEngineValue(id, Block({byte})), 0);
        Idle(2);
    }

    CWatchdog mWatchdog{60s};
    CMidiManagerSetting mSetting;
    RCPtr<LComboBox> mCombo;
};

TEST_F(EditPanels, TheEnginesChannelIsShownAndAChoiceIsWrittenBack)
{
    MakeEditor();
    EngineSets(0, 9);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 9);
    EXPECT_EQ(mSetting.mChanges->TakeChanges(), (std::vector<SChange>{{0, {9}}}));
    mCombo->SetSelectedIndex(2);
    EXPECT_EQ(mSetting.EngineProgram()[0], 2);
}

TEST_F(EditPanels, AChannelWithoutSelectionNeverPacksAStatusByte)
{
    MakeEditor();
    EngineSets(0, 6);
    // A byte that is no item changes nothing, and a cleared selection offers the last applied byte.
    EngineSets(0, 0x30);
    EXPECT_EQ(mCombo->GetSelectedIndex(), 6);
    mCombo->SetSelectedIndex(-1);
    for (const SChange& change : mSetting.mChanges->TakeChanges())
        EXPECT_LT(change.value.at(0), 0x80);
    EXPECT_LT(mSetting.EngineProgram()[0], 0x80);
}

TEST_F(EditPanels, ShiftBytesMapToTheUpDownsAndBack)
{
    MakeEditor();
    struct SCase
    {
        std::int32_t id;
        const char* panel;
        std::uint8_t byte;
        double shown;
    };
    const SCase cases[] = {{1, "octave", 0, -4}, {1, "octave", 8, 4},      {1, "octave", 9, 4},
                           {2, "transpose", 0, -12}, {2, "transpose", 12, 0}, {2, "transpose", 24, 12}};
    for (const SCase& entry : cases)
    {
        EngineSets(entry.id, entry.byte);
        EXPECT_EQ(Shown(*UpDownOf(entry.panel)), entry.shown) << entry.panel << " " << int(entry.byte);
    }
    const RCPtr<LNumericUpDown> octave = UpDownOf("octave");
    EngineSets(1, 4);
    octave->SetValue(octave->ValueToNormalized(1));
    EXPECT_EQ(mSetting.EngineProgram()[1], 5);
    const RCPtr<LNumericUpDown> transpose = UpDownOf("transpose");
    transpose->SetValue(transpose->ValueToNormalized(-3));
    EXPECT_EQ(mSetting.EngineProgram()[2], 9);
}

TEST_F(EditPanels, AValueOfAnotherLengthIsRefusedAndChangesNothing)
{
    MakeEditor();
    EngineSets(1, 6);
    auto* octave = dynamic_cast<LOctaveEditPanel*>(Get<LControl>("mainControl/viewDevice/transposePanel/octave").Get());
    ASSERT_TRUE(octave);
    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(1), Block({1, 2}), false), E_FAIL);
    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(1), Variant(), false), E_FAIL);
    EXPECT_EQ(Shown(*UpDownOf("octave")), 2);
}

TEST_F(EditPanels, AMissingControlIsANullPointerErrorAtItsLine)
{
    try
    {
        Make(EditorSkin(false));
        FAIL() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("Can not find child midiChannelComboBox"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("Line 33"), std::string::npos) << error.what();
    }
}

} // namespace
