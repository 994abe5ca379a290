// The arpeggiator panel: the 9-byte block to the controls and back, the enable toggle, refused values
// and missing controls.
#include "Tests/UI/KestraneCommon/EditPanelsTestSupport.h"
#include "UI/KestraneCommon/ArpeggiatorEditPanel.h"

namespace
{

using namespace EditPanelsTest;

constexpr std::int32_t kArpeggiator = 3;

class Arpeggiator : public EditPanels
{
protected:
    LArpeggiatorEditPanel& Panel()
    {
        return dynamic_cast<LArpeggiatorEditPanel&>(*Get<LControl>("mainControl/viewDevice/arpeggiator"));
    }
    RCPtr<LComboBox> ComboOf(const char* name) { return Get<LComboBox>(std::string("mainControl/viewDevice/arpeggiator/") + name); }
    RCPtr<LNumericUpDown> Tempo() { return Get<LNumericUpDown>("mainControl/viewDevice/arpeggiator/tempoNumericUpDown"); }
    RCPtr<LButton> Enable() { return Get<LButton>("mainControl/viewDevice/arpeggiator/arpEnabledButton"); }
    Bytes Packed()
    {
        const LArpeggiatorEditPanel::Block block = Panel().PackBlock();
        return Bytes(block.begin(), block.end());
    }
    Bytes EngineBlock() { const Bytes program = mSetting.EngineProgram(); return Bytes(program.begin() + 3, program.end()); }
};

TEST_F(Arpeggiator, ABlockIsShownByEveryControlAndPacksBackTheSame)
{
    MakeEditor();
    const Bytes block = {0x01, 0x05, 0x07, 0x01, 0x01, 0x04, 0x01, 0x2C, 0x03};
    EngineSets(kArpeggiator, block);
    EXPECT_EQ(Enable()->GetValue(), 1.0);
    EXPECT_EQ(ComboOf("arpModeComboBox")->GetSelectedIndex(), 5);
    EXPECT_EQ(ComboOf("noteRepeatTimeDivisionComboBox")->GetSelectedIndex(), 7);
    EXPECT_EQ(ComboOf("noteRepeatClockComboBox")->GetSelectedIndex(), 1);
    EXPECT_EQ(ComboOf("arpLatchComboBox")->GetSelectedIndex(), 1);
    EXPECT_EQ(ComboOf("tapTempComoBox")->GetSelectedIndex(), 2);
    EXPECT_EQ(Tempo()->NormalizedToValue(Tempo()->GetValue()), 172.0);
    EXPECT_EQ(ComboOf("arpOctaveComboBox")->GetSelectedIndex(), 3);
    EXPECT_EQ(Packed(), block);
    // Applying is not written back: only the engine's own change.
    EXPECT_EQ(mSetting.mChanges->TakeChanges().size(), 1u);
}

TEST_F(Arpeggiator, TheTempoTravelsInTwoSevenBitHalvesAndIsClamped)
{
    MakeEditor();
    struct SCase
    {
        std::uint8_t high;
        std::uint8_t low;
        double shown;
        std::uint8_t packedHigh;
        std::uint8_t packedLow;
    };
    const SCase cases[] = {{0x01, 0x00, 128, 0x01, 0x00}, {0x00, 0x7F, 127, 0x00, 0x7F}, {0x01, 0x70, 240, 0x01, 0x70},
                           {0x02, 0x2C, 240, 0x01, 0x70}, {0x00, 0x00, 30, 0x00, 0x1E}};
    for (const SCase& entry : cases)
    {
        EngineSets(kArpeggiator, {0, 0, 0, 0, 0, 2, entry.high, entry.low, 0});
        EXPECT_EQ(Tempo()->NormalizedToValue(Tempo()->GetValue()), entry.shown);
        const Bytes packed = Packed();
        EXPECT_EQ(packed[6], entry.packedHigh) << entry.shown;
        EXPECT_EQ(packed[7], entry.packedLow) << entry.shown;
    }
}

TEST_F(Arpeggiator, AUserChangeWritesTheWholeBlockIntoTheEngine)
{
    MakeEditor();
    EngineSets(kArpeggiator, {0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00});
    ComboOf("arpModeComboBox")->SetSelectedIndex(2);
    EXPECT_EQ(EngineBlock(), (Bytes{0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00}));
    Tempo()->SetValue(Tempo()->ValueToNormalized(200));
    EXPECT_EQ(EngineBlock(), (Bytes{0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x01, 0x48, 0x00}));
}

TEST_F(Arpeggiator, ClickingTheEnableButtonTogglesItAndOffersTheBlock)
{
    MakeEditor();
    EngineSets(kArpeggiator, {0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00});
    Click(WindowPoint(*Enable(), {5, 5}));
    EXPECT_EQ(Enable()->GetValue(), 0.0);
    EXPECT_EQ(EngineBlock()[0], 0x00);
    Click(WindowPoint(*Enable(), {5, 5}));
    EXPECT_EQ(EngineBlock()[0], 0x01);
    const RCPtr<LNotification> click = LNotification::Create(u"NID_LEFT_CLICK", LNotification::GetEmptyPayload());
    // A click from another control toggles nothing.
    Panel().OnEnableClicked(Get<LControl>("mainControl/viewDevice/arpeggiator/tempoNumericUpDown"), click);
    EXPECT_EQ(Enable()->GetValue(), 1.0);
}

TEST_F(Arpeggiator, AComboWithoutSelectionKeepsItsLastAppliedByte)
{
    MakeEditor();
    EngineSets(kArpeggiator, {0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x78, 0x00});
    ComboOf("arpModeComboBox")->SetSelectedIndex(-1);
    ComboOf("tapTempComoBox")->SetSelectedIndex(-1);
    const Bytes block = EngineBlock();
    EXPECT_EQ(block[1], 0x04);
    EXPECT_EQ(block[5], 0x03);
    for (std::uint8_t byte : block)
        EXPECT_LT(byte, 0x80);
}

TEST_F(Arpeggiator, AValueOfAnotherLengthIsRefusedAndChangesNothing)
{
    MakeEditor();
    const Bytes block = {0x01, 0x05, 0x07, 0x01, 0x01, 0x04, 0x01, 0x2C, 0x03};
    EngineSets(kArpeggiator, block);
    for (const Bytes& wrong : {Bytes(8, 0x00), Bytes(10, 0x00), Bytes{}})
        EXPECT_EQ(Panel().SetParamValueLocal(ParamDescriptor(kArpeggiator), Block(wrong), false), E_FAIL);
    EXPECT_EQ(Packed(), block);
}

// The skin is loaded once per test: one missing child per test.
class ArpeggiatorMissing : public EditPanels, public testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(ArpeggiatorMissing, IsANullPointerErrorAtItsLine)
{
    const auto& [name, line] = GetParam();
    try
    {
        Make(EditorSkin(true, name));
        ADD_FAILURE() << "no error for " << name;
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find(std::string("Can not find child ") + name), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(line), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Children, ArpeggiatorMissing,
                         testing::Values(std::pair{"noteRepeatTimeDivisionComboBox", "Line 44"},
                                         std::pair{"noteRepeatClockComboBox", "Line 48"},
                                         std::pair{"tapTempComoBox", "Line 56"},
                                         std::pair{"tempoNumericUpDown", "Line 61"},
                                         std::pair{"arpEnabledButton", "Line 67"},
                                         std::pair{"arpLatchComboBox", "Line 72"},
                                         std::pair{"arpOctaveComboBox", "Line 76"},
                                         std::pair{"arpModeComboBox", "Line 80"}));

} // namespace
