// The editor's combo boxes under the real pointer and keyboard: the whole program runs in this process
// on the test display against the simulated keyboard (VELTRA_MIDI=simulated), and xdotool moves the X
// pointer and presses keys through XTEST, so every event travels the way a person's does (X server,
// GDK, the main window). For each combo box every item is chosen by pointer and by keys, a program file
// is saved after each choice and its byte read back; every list is opened, hovered across row by row
// and closed with Escape. Each step waits for the event it caused to arrive, never for a time.
#include "Platform/ScopedVariable.h"
#include "Tests/Support/FakeFileChooser.h"
#include "Tests/Support/NoAccessibilityBridge.h"
#include "Tests/Support/ProgramDriver.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ListBox.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

namespace
{

using namespace ZV;
using Driver = Testing::CProgramDriver;
namespace fs = std::filesystem;

struct ComboCase
{
    const char* path;   // below the main control
    std::int32_t items; // in the skin's string table
    std::size_t offset; // of the byte in a program file
    std::uint8_t first; // the byte of the first item
};

// How a case reads in test names and failures: the combo box's path, not the struct's raw bytes.
void PrintTo(const ComboCase& combo, std::ostream* out)
{
    *out << combo.path << " (" << combo.items << " items, byte " << combo.offset << ")";
}

// The program file: a 12-byte header, then records of 24 bytes before their values; the channel's value
// is byte 36, the arpeggiator's nine bytes start at 111 (on, mode, time division, clock, latch, taps,
// tempo high and low, octave range).
const ComboCase kCombos[] = {
    {"viewDevice/midiChannel/midiChannelComboBox", 16, 36, 0},
    {"viewDevice/arpeggiator/arpModeComboBox", 6, 112, 0},
    {"viewDevice/arpeggiator/noteRepeatTimeDivisionComboBox", 8, 113, 0},
    {"viewDevice/arpeggiator/noteRepeatClockComboBox", 2, 114, 0},
    {"viewDevice/arpeggiator/arpLatchComboBox", 2, 115, 0},
    {"viewDevice/arpeggiator/tapTempComoBox", 3, 116, 2},
    {"viewDevice/arpeggiator/arpOctaveComboBox", 4, 119, 0},
};

class ComboBoxesUnderRealInput : public testing::TestWithParam<ComboCase>, protected Driver
{
protected:
    ComboBoxesUnderRealInput() { fs::create_directories(mFolder); }
    ~ComboBoxesUnderRealInput() override { fs::remove_all(mFolder); }

    RCPtr<LComboBox> Combo() const { return Find<LComboBox>(GetParam().path); }
    RCPtr<LListBox> List() const { return Combo() ? Combo()->GetListBox() : nullptr; }
    bool IsOpen() const { return Combo() && Combo()->IsDropDownOpen(); }
    static RCPtr<LControl> Focused() { return Window(0)->GetRootWindow()->GetFocusControl(); }
    static RCPtr<LControl> Hovered() { return Window(0)->GetRootWindow()->GetHoverControl(); }
    bool ListSelects(std::int32_t item) const
    {
        return IsOpen() &&
               List()->GetSelectedIndices() == std::vector<std::uint32_t>{static_cast<std::uint32_t>(item)};
    }
    // The pointer is on the item's row, which is the highlighted one.
    bool Hovers(std::int32_t item) const
    {
        return ListSelects(item) && Hovered() &&
               Hovered() == RCPtr<LControl>(List()->GetRowControl(List()->GetRowIndexOfItem(item)));
    }

    // xdotool on the test display; the caller's next step waits for what the input does.
    static void Xdotool(const std::string& arguments)
    {
        EXPECT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    // Moves the pointer to a point of the control (its own coordinates) on the screen.
    static void MoveTo(const LControl& control, double x, double y)
    {
        const PointT<std::int32_t> client = Window(0)->GetNative().GetClientOrigin();
        const PointT<double> origin = control.GetWindowOrigin();
        Xdotool("mousemove " + std::to_string(client.x + static_cast<int>(origin.x + x)) + " " +
                std::to_string(client.y + static_cast<int>(origin.y + y)));
    }
    // The row that shows the item, whole inside the list's client area (the list shows all its items).
    RCPtr<LControl> RowOf(std::int32_t item) const
    {
        const RCPtr<LListBox> list = List();
        const std::int32_t row = list->GetRowIndexOfItem(item);
        EXPECT_GE(row, 0) << "item " << item << " has no row";
        EXPECT_LT(row, list->CountFullyVisibleRows()) << "item " << item << " is cut off";
        return row >= 0 ? RCPtr<LControl>(list->GetRowControl(row)) : nullptr;
    }

    // Steps that choose the item with a click on the combo box and one on the row.
    void ChooseByPointer(std::int32_t item)
    {
        mSteps.push_back({"closed, to open for item " + std::to_string(item), [this] { return !IsOpen(); },
                          [this]
                          {
                              MoveTo(*Combo(), Combo()->GetRect().width / 2, Combo()->GetRect().height / 2);
                              Xdotool("click 1");
                          }});
        mSteps.push_back({"opened for item " + std::to_string(item), [this] { return IsOpen(); },
                          [this, item]
                          {
                              const RCPtr<LControl> row = RowOf(item);
                              if (row)
                                  MoveTo(*row, row->GetRect().width / 2, row->GetRect().height - 4);
                          }});
        mSteps.push_back({"hovering item " + std::to_string(item), [this, item] { return Hovers(item); },
                          [] { Xdotool("click 1"); }});
        SaveAndCheck(item);
    }

    // Steps that open the list with Enter, walk to the item with Up or Down and choose it with Enter.
    void ChooseByKeys(std::int32_t from, std::int32_t item)
    {
        mSteps.push_back({"closed and focused, to open for item " + std::to_string(item),
                          [this] { return !IsOpen() && Focused() == RCPtr<LControl>(Combo()); },
                          [] { Xdotool("key Return"); }});
        for (std::int32_t at = from; at != item; at += item > at ? 1 : -1)
            mSteps.push_back({"highlight on " + std::to_string(at), [this, at] { return ListSelects(at); },
                              [item, at] { Xdotool(item > at ? "key Down" : "key Up"); }});
        mSteps.push_back({"highlight on " + std::to_string(item), [this, item] { return ListSelects(item); },
                          [] { Xdotool("key Return"); }});
        SaveAndCheck(item);
    }

    // Once the list closed on the item: Ctrl+S saves the program into a new file, whose byte is checked.
    void SaveAndCheck(std::int32_t item)
    {
        // The save dialog adds the extension, as for a name a person types.
        const fs::path name = mFolder / ("choice" + std::to_string(mSaves++));
        const fs::path file = name.string() + ".veltra";
        mSteps.push_back({"chosen " + std::to_string(item),
                          [this, item] { return !IsOpen() && Combo()->GetSelectedIndex() == item; },
                          [this, name]
                          {
                              mChooser.Answers.push_back({name.string()});
                              Xdotool("key ctrl+s");
                          }});
        mSteps.push_back(
            {"saved " + file.filename().string(), [file] { return SizeOf(file) == 120; },
             [this, file, item]
             {
                 std::ifstream in(file, std::ios::binary);
                 const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
                 ASSERT_EQ(bytes.size(), 120u);
                 EXPECT_EQ(static_cast<std::uint8_t>(bytes[GetParam().offset]), GetParam().first + item)
                     << file;
             }});
    }

    static std::uintmax_t SizeOf(const fs::path& file)
    {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        return error ? 0 : size;
    }

    int Run()
    {
        mSteps.insert(mSteps.begin(), SStep{"started", [] { return Started(); }, [] {}});
        mSteps.push_back({"done", [] { return true; }, [] { CloseMainWindow(); }});
        std::string stuck;
        const int exitCode = Driver::Run(mProgram, std::move(mSteps), std::chrono::seconds(120), stuck);
        EXPECT_EQ(stuck, "") << "this step never became ready";
        return exitCode;
    }

    const fs::path mFolder =
        fs::temp_directory_path() / ("zv_editor_combo_boxes_" + std::to_string(getpid()));
    ScopedVariable mConfig{"XDG_CONFIG_HOME", (mFolder / "config").c_str()};
    ScopedVariable mData{"XDG_DATA_HOME", (mFolder / "data").c_str()};
    ScopedVariable mRuntime{"XDG_RUNTIME_DIR", mFolder.c_str()};
    ScopedVariable mMidi{"VELTRA_MIDI", "simulated"};
    Testing::CNoAccessibilityBridge mNoBridge;
    Testing::CRecordingMessageBoxes mBoxes;
    Testing::CFakeFileChooser mChooser;
    CEditorProgram mProgram{{&mBoxes, &mChooser}};
    std::vector<SStep> mSteps;
    int mSaves = 0;
};

// Every item by pointer from the last to the first (so that each click changes the choice), then by
// keys from the first to the last.
TEST_P(ComboBoxesUnderRealInput, EveryItemIsChosenByPointerAndByKeysAndSaved)
{
    const std::int32_t items = GetParam().items;
    for (std::int32_t item = items - 1; item >= 0; --item)
        ChooseByPointer(item);
    // A list opening under a resting pointer would highlight the row there: the pointer goes aside first.
    mSteps.push_back({"to move aside", [] { return true; }, [] { MoveTo(*RootControl(0), 100, 60); }});
    mSteps.push_back(
        {"aside", [this] { return Hovered() && Hovered()->GetParent() != RCPtr<LControl>(List()); }, [] {}});
    for (std::int32_t item = 0; item < items; ++item)
        ChooseByKeys(item == 0 ? 0 : item - 1, item);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(mBoxes.Boxes.empty()) << ::testing::PrintToString(mBoxes.Boxes);
}

// The list opens, the pointer crosses every row (each row hovered is the highlighted one and nothing
// scrolls), and Escape closes it with the old choice kept and the focus back on the combo box.
TEST_P(ComboBoxesUnderRealInput, HoveringAcrossAListAndEscapeKeepTheChoice)
{
    const std::int32_t items = GetParam().items;
    mSteps.push_back({"to open", [] { return true; },
                      [this]
                      {
                          MoveTo(*Combo(), Combo()->GetRect().width / 2, Combo()->GetRect().height / 2);
                          Xdotool("click 1");
                      }});
    for (std::int32_t item = 0; item < items; ++item)
        mSteps.push_back({"at item " + std::to_string(item),
                          [this, item] { return item == 0 ? IsOpen() : Hovers(item - 1); },
                          [this, item]
                          {
                              EXPECT_EQ(List()->GetScrollOffset().y, 0);
                              const RCPtr<LControl> row = RowOf(item);
                              if (row)
                                  MoveTo(*row, 10, row->GetRect().height - 3);
                          }});
    mSteps.push_back({"across", [this, items] { return Hovers(items - 1); },
                      [this]
                      {
                          EXPECT_EQ(List()->GetScrollOffset().y, 0);
                          EXPECT_EQ(Focused(), RCPtr<LControl>(List()));
                          Xdotool("key Escape");
                      }});
    mSteps.push_back({"closed", [this] { return !IsOpen(); },
                      [this]
                      {
                          EXPECT_EQ(Combo()->GetSelectedIndex(), 0);
                          EXPECT_EQ(Focused(), RCPtr<LControl>(Combo()));
                      }});
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(EditorSkin, ComboBoxesUnderRealInput, testing::ValuesIn(kCombos),
                         [](const testing::TestParamInfo<ComboCase>& info)
                         {
                             const std::string path = info.param.path;
                             return path.substr(path.rfind('/') + 1);
                         });

} // namespace
