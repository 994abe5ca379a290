// The MIDI channel, octave and transpose panels: engine bytes reach the controls and control changes
// reach the engine.
#include "Tests/UI/KestraneCommon/EditPanelsTestSupport.h"
#include "UI/KestraneCommon/OneValueEditPanel.h"

namespace
{

using namespace EditPanelsTest;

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

namespace
{

using namespace EditPanelsTest;

// The editor's own skin and string tables: the panels find their controls and the channel items.
TEST_F(EditPanels, TheRealSkinGivesThePanelsTheirControls)
{
    for (const char16_t* type : {u"Kestrane.MainControl.DeviceView.ControllerBody", u"Kestrane.ProgramBankPanel",
                                 u"Kestrane.TransposePanel"})
        mFactory->RegisterControlCreateFunction(type, &CreateControlInstance<LControl>);
    ASSERT_EQ(mFactory->LoadSkins(u"::APP_SKINS"), S_OK);
    ASSERT_EQ(mWindow->SetRootControl(u"mainControl"), S_OK) << Narrow(mFactory->GetLastErrorText());
    Idle(2);
    // The window's root is the main control itself.
    const auto combo = Get<LComboBox>("viewDevice/midiChannel/midiChannelComboBox");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetListBox()->GetItemCount(), 16);
    EngineSets(0, 9);
    EXPECT_EQ(Narrow(combo->GetText()), "Channel 10");
    EngineSets(1, 0);
    EXPECT_EQ(Shown(*Get<LNumericUpDown>("viewDevice/transposePanel/octave/octaveNumericUpDown")), -4);
    EXPECT_TRUE(dynamic_cast<IArpeggiator*>(Get<LControl>("viewDevice/arpeggiator").Get()));
}

} // namespace
