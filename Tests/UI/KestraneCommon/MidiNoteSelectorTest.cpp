// The MIDI note selector: the number names its note and octave from the labels' string tables, the
// selector and its number follow each other, and a missing child leaves an inert selector.
#include "Support/Controls/ControlTestKit.h"
#include "UI/KestraneCommon/MidiNoteSelector.h"
#include "UI/KestraneCommon/ScreenControlTypes.h"
#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/TextBox.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace ZV;
using namespace ZVTest;

constexpr const char* kNotes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

class NoteSelector : public ControlKit
{
protected:
    NoteSelector() { RegisterEditorControlTypes(*mFactory, GetScreenControlTypes()); }

    // The note table in key order; an octave table of octaveCount entries "O0".. .
    void LoadTables(int octaveCount)
    {
        std::string document = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Zavora_StringTable_Definitions>"
                               "<Application Name=\"Kestrane\">";
        const auto row = [&document](const std::string& table, const std::string& key, const std::string& text)
        {
            document += "<StringTable ID=\"Kestrane.MidiNoteSelector|" + table + "\"><String ID=\"" + key +
                        "\"><Locale LCID=\"0x0009\">" + text + "</Locale></String></StringTable>";
        };
        for (int n = 0; n < 12; ++n)
            row("noteNameLabel", "NOTE." + std::string(n < 10 ? "0" : "") + std::to_string(n), kNotes[n]);
        for (int n = 0; n < octaveCount; ++n)
            row("octaveNameLabel", "OCTAVE." + std::string(n < 10 ? "0" : "") + std::to_string(n), "O" + std::to_string(n));
        document += "</Application></Zavora_StringTable_Definitions>";
        const String application = mFolder.WriteUtf16("StringTables.xml", document);
        const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
        ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
    }
    void MakeSelector(const std::string& missing = "")
    {
        std::string children;
        if (missing != "noteNameLabel")
            children += Control("Framework.Label", "noteNameLabel", At(0, 0, 30, 20));
        if (missing != "octaveNameLabel")
            children += Control("Framework.Label", "octaveNameLabel", At(30, 0, 30, 20));
        if (missing != "numericUpDown")
            children += Control("Framework.NumericUpDown", "numericUpDown", At(60, 0, 40, 20),
                                Control("Framework.TextBox", "textBox", At(0, 0, 30, 20)) +
                                    Control("Framework.Button", "buttonUp", At(30, 0, 10, 10), "", "", "States14") +
                                    Control("Framework.Button", "buttonDown", At(30, 10, 10, 10), "", "", "States14"));
        Make(KitSkin(Control("Kestrane.MidiNoteSelector", "selector", At(0, 0, 120, 30), children)));
        mSelector = Get<LMidiNoteSelector>("selector");
        ASSERT_TRUE(mSelector);
    }
    std::string Text(const char* child) { return Get<LControl>(std::string("selector/") + child)->GetText().ToNarrow().GetString(); }
    RCPtr<LNumericUpDown> Number() { return Get<LNumericUpDown>("selector/numericUpDown"); }

    RCPtr<LMidiNoteSelector> mSelector;
};

TEST_F(NoteSelector, SixtyOneIsTheSecondNoteOfTheSixthOctave)
{
    LoadTables(11);
    MakeSelector();
    Record(mSelector, {u"NID_VALUE_CHANGE"});
    mSelector->SetValue(mSelector->ValueToNormalized(61));
    EXPECT_EQ(Number()->NormalizedToValue(Number()->GetValue()), 61.0);
    EXPECT_EQ(Text("noteNameLabel"), "C#");
    EXPECT_EQ(Text("octaveNameLabel"), "O5");
    EXPECT_FALSE(Take().empty());
}

TEST_F(NoteSelector, TheNumberMovesTheSelectorAndATooShortTableKeepsItsLabel)
{
    LoadTables(3);
    MakeSelector();
    EXPECT_EQ(Text("noteNameLabel"), "C");
    EXPECT_EQ(Text("octaveNameLabel"), "O0");
    Number()->SetValue(Number()->ValueToNormalized(127));
    EXPECT_EQ(mSelector->NormalizedToValue(mSelector->GetValue()), 127.0);
    EXPECT_EQ(Text("noteNameLabel"), "G");
    EXPECT_EQ(Text("octaveNameLabel"), "O0");
}

class NoteSelectorMissing : public NoteSelector, public testing::WithParamInterface<const char*>
{
};

TEST_P(NoteSelectorMissing, ChildLeavesAnInertSelector)
{
    LoadTables(11);
    MakeSelector(GetParam());
    EXPECT_EQ(mSelector->Initialize(), E_FAIL);
    mSelector->SetValue(0.5);
}

INSTANTIATE_TEST_SUITE_P(Children, NoteSelectorMissing,
                         testing::Values("noteNameLabel", "octaveNameLabel", "numericUpDown"));

} // namespace
