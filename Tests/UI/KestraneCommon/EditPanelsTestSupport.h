#pragma once
// The editor's edit panels on real controls inside the main control and device view, against the real
// engine and MIDI manager: a skin with every panel's controls, their combo boxes filled with items.
#include "Controls/ListBoxTestSupport.h"
#include "Engine/KestraneCommon/MidiManagerTestSupport.h"
#include "Support/Controls/ControlTestKit.h"
#include "UI/DriverCommon/MainControl.h"
#include "UI/KestraneCommon/ScreenControlTypes.h"
#include "ZVFramework/ControlBase/ControlCreators.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/TextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace EditPanelsTest
{

using namespace ZV;
using namespace ZVTest;
using namespace MidiManagerTest;
using namespace std::chrono_literals;

inline std::string UpDown(const std::string& name)
{
    return ZVTest::Control("Framework.NumericUpDown", name, At(0, 0, 40, 20),
                           ZVTest::Control("Framework.TextBox", "textBox", At(0, 0, 30, 20)) +
                               ZVTest::Control("Framework.Button", "buttonUp", At(30, 0, 10, 10), "", "", "States14") +
                               ZVTest::Control("Framework.Button", "buttonDown", At(30, 10, 10, 10), "", "", "States14"));
}

inline std::string Combo(const std::string& name)
{
    return ZVTest::Control("Framework.ComboBox", name, At(0, 0, 80, 20),
                           ZVTest::Control("Framework.ListBox", "listBox",
                                           "YPositionToControl=\"Parent\" YPositionRel=\"1\" YSizeAbs=\"40\" "
                                           "XSizeAbs=\"80\" ClipToParent=\"False\" IsVisible=\"False\"",
                                           VerticalBar() + TemplateRow()),
                           "", "States7");
}

// The arpeggiator's children, without the one named missing.
inline std::string ArpeggiatorChildren(const std::string& missing = "")
{
    std::string children;
    for (const char* name : {"noteRepeatTimeDivisionComboBox", "noteRepeatClockComboBox", "tapTempComoBox",
                             "arpLatchComboBox", "arpOctaveComboBox", "arpModeComboBox"})
        if (name != missing)
            children += Combo(name);
    if (missing != "tempoNumericUpDown")
        children += UpDown("tempoNumericUpDown");
    if (missing != "arpEnabledButton")
        children += ZVTest::Control("Framework.Button", "arpEnabledButton", At(100, 0, 20, 10), "", "", "States14");
    return children;
}

inline std::string EditorSkin(bool withCombo = true, const std::string& arpeggiatorMissing = "")
{
    const std::string transpose = ZVTest::Control(
        "Framework.Panel", "transposePanel", At(0, 30, 200, 30),
        ZVTest::Control("Kestrane.Octave", "octave", At(0, 0, 90, 30), UpDown("octaveNumericUpDown")) +
            ZVTest::Control("Kestrane.Transpose", "transpose", At(100, 0, 90, 30), UpDown("transposeNumericUpDown")));
    const std::string view = ZVTest::Control(
        "Kestrane.MainControl.DeviceView", "viewDevice", At(0, 0, 200, 100),
        ZVTest::Control("Kestrane.MidiChannel", "midiChannel", At(0, 0, 200, 30), withCombo ? Combo("midiChannelComboBox") : "") +
            transpose +
            ZVTest::Control("Kestrane.Arpeggiator", "arpeggiator", At(0, 60, 200, 40),
                            ArpeggiatorChildren(arpeggiatorMissing), "", "States7"),
        "", "States7");
    return KitSkin(ZVTest::Control("Kestrane.MainControl", "mainControl", At(0, 0, 200, 100), view, "", "States7"));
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
        mCombo = Combo("midiChannel/midiChannelComboBox", 16);
        for (const auto& [name, count] : {std::pair{"noteRepeatTimeDivisionComboBox", 8}, {"noteRepeatClockComboBox", 2},
                                          {"tapTempComoBox", 3}, {"arpLatchComboBox", 2}, {"arpOctaveComboBox", 4},
                                          {"arpModeComboBox", 6}})
            Combo(std::string("arpeggiator/") + name, count);
        mSetting.mChanges->TakeChanges();
    }
    // The combo box below the device view, with count items when its string table gave it none.
    RCPtr<LComboBox> Combo(const std::string& path, int count)
    {
        const RCPtr<LComboBox> combo = Get<LComboBox>("mainControl/viewDevice/" + path);
        EXPECT_TRUE(combo) << path;
        if (combo && combo->GetListBox()->GetItemCount() == 0)
            for (int n = 0; n < count; ++n)
                combo->AddItem(String(std::to_string(n).c_str()));
        return combo;
    }
    RCPtr<LNumericUpDown> UpDownOf(const std::string& panel)
    {
        return Get<LNumericUpDown>("mainControl/viewDevice/transposePanel/" + panel + "/" + panel + "NumericUpDown");
    }
    static double Shown(const LNumericUpDown& upDown) { return upDown.NormalizedToValue(upDown.GetValue()); }
    void EngineSets(std::int32_t id, const Bytes& bytes)
    {
        ASSERT_GE(mSetting.SetEngineValue(id, Block(bytes)), 0);
        Idle(2);
    }
    void EngineSets(std::int32_t id, std::uint8_t byte) { EngineSets(id, Bytes{byte}); }

    CWatchdog mWatchdog{60s};
    CMidiManagerSetting mSetting;
    RCPtr<LComboBox> mCombo;
};

} // namespace EditPanelsTest
