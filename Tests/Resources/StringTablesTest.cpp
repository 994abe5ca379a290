#include "ResourceTestSupport.h"

#include "ControlBase/FactoryTestSupport.h"
#include "ZVFramework/ControlBase/XmlParser.h"
#include "ZVFramework/Platform/ResourceModule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZVTest;

// Both documents

struct NoContent final : IXmlContentHandler
{
    void XMLStartElement(const String&, const XmlAttributes&) override {}
    void XMLEndElement(const String&) override {}
    void XMLCharacterData(const String&) override {}
};

TEST(StringDocuments, AreWellFormedUtf16WithAByteOrderMark)
{
    for (const char* name : {"APP_STRINGS", "FRAMEWORK_STRINGS"})
    {
        SCOPED_TRACE(name);
        const auto resource = Platform::ResourceModule::Executable().Find("ZVXML", name);
        ASSERT_TRUE(resource);
        const std::span<const char> bytes(reinterpret_cast<const char*>(resource->data()), resource->size());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
        NoContent handler;
        CXmlParser::Error error;
        EXPECT_TRUE(CXmlParser::Parse(bytes, handler, error)) << Utf8(error.Text) << " line " << error.Line;
    }
}

// Every table the controls and screens look up, with its number of keys.
struct TableSize
{
    const char* Id;
    std::size_t Keys;
};

const TableSize kTables[] = {
    {"|Kestrane", 39},
    {"Kestrane|mainControl", 3},
    {"Kestrane|dialogAbout", 1},
    {"Kestrane|toolTip", 1},
    {"Framework.PopupMenu|templateItem", 1},
    {"Kestrane.DialogAbout|labelProduct", 1},
    {"Kestrane.DialogAbout|labelCopyright", 1},
    {"Kestrane.DialogAbout|buttonOK", 1},
    {"Kestrane.MainControl|mainMenu", 19},
    {"Kestrane.MainControl.DeviceView|arpeggiatorLabel", 1},
    {"Kestrane.ProgramBankPanel|program1Label", 1},
    {"Kestrane.ProgramBankPanel|program2Label", 1},
    {"Kestrane.ProgramBankPanel|program3Label", 1},
    {"Kestrane.ProgramBankPanel|program4Label", 1},
    {"Kestrane.MidiChannel|midiChannelLabel", 1},
    {"Kestrane.MidiChannel|midiChannelComboBox", 16},
    {"Kestrane.Octave|octaveLabel", 1},
    {"Kestrane.Transpose|transposeLabel", 1},
    {"Kestrane.Arpeggiator|arpEnabledButton", 1},
    {"Kestrane.Arpeggiator|tempoLabel", 1},
    {"Kestrane.Arpeggiator|tapTempoLabel", 1},
    {"Kestrane.Arpeggiator|noteRepeatClockLabel", 1},
    {"Kestrane.Arpeggiator|noteRepeatTimeDivLabel", 1},
    {"Kestrane.Arpeggiator|arpModeLabel", 1},
    {"Kestrane.Arpeggiator|arpOctaveLabel", 1},
    {"Kestrane.Arpeggiator|arpLatchLabel", 1},
    {"Kestrane.Arpeggiator|noteRepeatTimeDivisionComboBox", 8},
    {"Kestrane.Arpeggiator|noteRepeatClockComboBox", 2},
    {"Kestrane.Arpeggiator|tapTempComoBox", 3},
    {"Kestrane.Arpeggiator|arpModeComboBox", 6},
    {"Kestrane.Arpeggiator|arpOctaveComboBox", 4},
    {"Kestrane.Arpeggiator|arpLatchComboBox", 2},
    {"Framework", 35},
};

class StringTables : public testing::Test
{
protected:
    RCPtr<LControlFactory> mFactory = LoadedFactory();
};

TEST_F(StringTables, EveryTableIsFoundUnderItsIdWithAllItsKeys)
{
    for (const auto& [id, keys] : kTables)
    {
        SCOPED_TRACE(id);
        const RCPtr<LStringTable> table = FindTable(*mFactory, id);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->GetEntries().size(), keys);
    }
}

// The texts users read, exactly: message boxes, dialog titles, labels and menu
// entries, with the system's own spellings ("vesion", "retreived", "Sucess").
struct Text
{
    const char* Table;
    const char* Key;
    const char* Expected;
};

class ExactTexts : public testing::TestWithParam<Text>
{
protected:
    static void SetUpTestSuite() { sFactory = LoadedFactory(); }
    static void TearDownTestSuite() { sFactory = nullptr; }
    static RCPtr<LControlFactory> sFactory;
};

RCPtr<LControlFactory> ExactTexts::sFactory;

TEST_P(ExactTexts, AreShownAsWritten)
{
    const Text& text = GetParam();
    EXPECT_EQ(TextOf(FindTable(*sFactory, text.Table), text.Key), text.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ExactTexts,
    testing::Values(
        Text{"|Kestrane", "STATUSBAR_IDLEMESSAGE", "Ready"},
        Text{"|Kestrane", "LOAD_PRESET_DIALOG_TITLE", "Select Program File"},
        Text{"|Kestrane", "SAVE_PRESET_DIALOG_TITLE", "Select Save Location"},
        Text{"|Kestrane", "CONTROL_PANEL_SETTINGS_FILTER_SEGMENT_1", "Veltra Editor (*."},
        Text{"|Kestrane", "CONTROL_PANEL_SETTINGS_FILTER_SEGMENT_2", "|All Files (*.*)|*.*"},
        Text{"|Kestrane", "SETTINGS_FILE_LOAD_CAPTION", "Program File Load"},
        Text{"|Kestrane", "SETTINGS_FILE_LOAD_NEWER_MESSAGE",
             "Program file is not compatible with this version of the program editor"},
        Text{"|Kestrane", "SETTINGS_FILE_LOAD_OLDER_MESSAGE",
             "Program file is not compatible with this vesion of the program editor"},
        Text{"|Kestrane", "SETTINGS_FILE_LOAD_WRONG_DEVICE_MESSAGE",
             "Program file is not compatible with this vesion of the program editor"},
        Text{"|Kestrane", "SETTINGS_FILE_LOAD_CORRUPT_MESSAGE",
             "Program file is not compatible with this vesion of the program editor"},
        Text{"|Kestrane", "SETTINGS_FILE_SAVE_CAPTION", "Program File Save"},
        Text{"|Kestrane", "SETTINGS_FILE_SAVE_FAILED_MESSAGE", "The program file could not be saved."},
        Text{"|Kestrane", "LABEL_GET_PRESET_SUCEESS_MSGBOX_CAPTION", "Retrieve Successful"},
        Text{"|Kestrane", "LABEL_GET_PRESET_SUCEESS_MSGBOX_TEXT",
             "The program has been successfully retreived."},
        Text{"|Kestrane", "LABEL_GET_PRESET_FAILED_MSGBOX_CAPTION", "Retrieve Program Error"},
        Text{"|Kestrane", "LABEL_GET_PRESET_FAILED_MIDI_ERROR_MSGBOX_TEXT",
             "Error retrieving program from device.  Connect controller and try again."},
        Text{"|Kestrane", "LABEL_SEND_PRESET_SUCEESS_MSGBOX_CAPTION", "Send Sucess"},
        Text{"|Kestrane", "LABEL_SEND_PRESET_SUCEESS_MSGBOX_TEXT",
             "Program has been sent sucessfully to the device."},
        Text{"|Kestrane", "LABEL_SEND_PRESET_FAILED_MSGBOX_CAPTION", "Send Program Error"},
        Text{"|Kestrane", "LABEL_SEND_PRESET_FAILED_MIDI_ERROR_MSGBOX_TEXT",
             "Error connecting to device. Verify your Havrel Veltra is connected to the computer and try "
             "again."},
        Text{"Kestrane|mainControl", "HARDWARE_CONFIG_ERROR_MESSAGE",
             "The hardware configuration could not be read. The application will now close."},
        Text{"Kestrane|mainControl", "HARDWARE_CONFIG_ERROR_TITLE", "Hardware Configuration Error"},
        Text{"Framework", "STARTUP_ERROR",
             "The application encountered problems during startup and will now close."},
        Text{"Framework", "STARTUP_ERROR_CAPTION", "Error"},
        Text{"Framework", "EXCEPTION_ID",
             "The application has encountered Error ID %d.  Please contact Zavora Technical Support."},
        Text{"Framework", "GL_ERROR_MESSAGE_GET_PROC_ADDRESS",
             R"(wglGetProcAddress(\"wglGetExtensionsStringARB\") failed with error %d: %s.)"}));

INSTANTIATE_TEST_SUITE_P(
    HotKeys, ExactTexts,
    testing::Values(Text{"|Kestrane", "GHK_WIN.NID_EDIT_COPY_REQ", "Ctrl+VKEY_C"},
                    Text{"|Kestrane", "GHK_WIN.NID_EDIT_CUT_REQ", "Ctrl+VKEY_X"},
                    Text{"|Kestrane", "GHK_WIN.NID_EDIT_PASTE_REQ", "Ctrl+VKEY_V"},
                    Text{"|Kestrane", "GHK.NID_EDIT_DELETE_REQ", "VKEY_DELETE"},
                    Text{"|Kestrane", "GHK_WIN.NID_MENU_FILE_LOAD_PRESET_FROM_FILE", "Ctrl+VKEY_O"},
                    Text{"|Kestrane", "GHK_WIN.NID_MENU_FILE_SAVE_PRESET_TO_FILE", "Ctrl+VKEY_S"},
                    Text{"|Kestrane", "GHK_MAC.NID_EDIT_COPY_REQ", "COMMAND+VKEY_C"}));

INSTANTIATE_TEST_SUITE_P(
    Labels, ExactTexts,
    testing::Values(Text{"Kestrane|mainControl", "LABEL", "Veltra Editor"},
                    Text{"Kestrane|dialogAbout", "LABEL", "About Havrel Professional Veltra Editor"},
                    Text{"Kestrane|toolTip", "LABEL", "Tooltip"},
                    Text{"Framework.PopupMenu|templateItem", "LABEL", "Context Menu"},
                    Text{"Kestrane.DialogAbout|labelCopyright", "LABEL",
                         "Copyright © 2024 Havrel. All rights reserved."},
                    Text{"Kestrane.DialogAbout|buttonOK", "LABEL", "OK"},
                    Text{"Kestrane.MainControl.DeviceView|arpeggiatorLabel", "LABEL", "ARPEGGIATOR"},
                    Text{"Kestrane.ProgramBankPanel|program1Label", "LABEL", "PROGRAM 1"},
                    Text{"Kestrane.ProgramBankPanel|program4Label", "LABEL", "PROGRAM 4"},
                    Text{"Kestrane.MidiChannel|midiChannelLabel", "LABEL", "MIDI CHANNEL"},
                    Text{"Kestrane.Octave|octaveLabel", "LABEL", "OCTAVE"},
                    Text{"Kestrane.Transpose|transposeLabel", "LABEL", "TRANSPOSE"},
                    Text{"Kestrane.Arpeggiator|arpEnabledButton", "LABEL", "ON / OFF"},
                    Text{"Kestrane.Arpeggiator|tempoLabel", "LABEL", "TEMPO"},
                    Text{"Kestrane.Arpeggiator|tapTempoLabel", "LABEL", "TEMPO TAPS"},
                    Text{"Kestrane.Arpeggiator|noteRepeatClockLabel", "LABEL", "CLOCK"},
                    Text{"Kestrane.Arpeggiator|noteRepeatTimeDivLabel", "LABEL", "TIME DIV"},
                    Text{"Kestrane.Arpeggiator|arpModeLabel", "LABEL", "MODE"},
                    Text{"Kestrane.Arpeggiator|arpOctaveLabel", "LABEL", "OCTAVE"},
                    Text{"Kestrane.Arpeggiator|arpLatchLabel", "LABEL", "LATCH"}));

INSTANTIATE_TEST_SUITE_P(
    Menus, ExactTexts,
    testing::Values(
        Text{"Kestrane.MainControl|mainMenu", "MENU_LABEL.00", "File"},
        Text{"Kestrane.MainControl|mainMenu", "MENU_LABEL.01", "Help"},
        Text{"Kestrane.MainControl|mainMenu", "TOOLTIP", ""},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.00.MENU_FILE_SEND_PRESET_TO_DEVICE.",
             "Send Program | Send this program to the controller."},
        Text{"Kestrane.MainControl|mainMenu",
             "CONTEXT_MENU0.MENU_FILE_SEND_PRESET_TO_DEVICE.0.NID_SEND_PRESET1_TO_DEVICE_REQ", "Program 1"},
        Text{"Kestrane.MainControl|mainMenu",
             "CONTEXT_MENU0.MENU_FILE_SEND_PRESET_TO_DEVICE.3.NID_SEND_PRESET4_TO_DEVICE_REQ", "Program 4"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.01.MENU_FILE_GET_PRESET_FROM_DEVICE.",
             "Get Program | Get Program from the controller"},
        Text{"Kestrane.MainControl|mainMenu",
             "CONTEXT_MENU0.MENU_FILE_GET_PRESET_FROM_DEVICE.0.NID_GET_PRESET1_FROM_DEVICE_REQ", "Program 1"},
        Text{"Kestrane.MainControl|mainMenu",
             "CONTEXT_MENU0.MENU_FILE_GET_PRESET_FROM_DEVICE.3.NID_GET_PRESET4_FROM_DEVICE_REQ", "Program 4"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.02.-", "-"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.03.NID_MENU_FILE_LOAD_PRESET_FROM_FILE",
             "Open Program | Open Program from disk."},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.04.NID_MENU_FILE_SAVE_PRESET_TO_FILE",
             "Save Program | Save Program to disk"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.05.-", "-"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU0.06.NID_MENU_FILE_EXIT_REQ",
             "Exit | Exit Veltra Editor"},
        Text{"Kestrane.MainControl|mainMenu", "CONTEXT_MENU1.00.NID_MENU_HELP_ABOUT_REQ",
             "About Veltra Editor | About Veltra Editor"}));

// A menu bar builds its menus only when it has one title per menu group.
TEST_F(StringTables, TheMenuBarHasOneTitlePerMenuGroup)
{
    const RCPtr<LStringTable> menu = FindTable(*mFactory, "Kestrane.MainControl|mainMenu");
    ASSERT_TRUE(menu);
    StringPairArray titles;
    menu->GetEntriesWithPrefix(Wide("MENU_LABEL."), titles);
    StringPairArray entries;
    menu->GetEntriesWithPrefix(Wide("CONTEXT_MENU"), entries);
    std::set<std::string> groups;
    for (std::uint32_t i = 0; i < entries.GetCount(); ++i)
    {
        const std::string key = Utf8(entries.GetAtConst(i)->first);
        groups.insert(key.substr(0, key.find('.')));
    }
    EXPECT_EQ(groups, (std::set<std::string>{"CONTEXT_MENU0", "CONTEXT_MENU1"}));
    EXPECT_EQ(titles.GetCount(), groups.size());
}

// The items of each drop-down list, in the order of their numbers: an item's
// index is the byte the program stores.
struct ItemList
{
    const char* Table;
    std::vector<std::string> Items;
};

class ItemLists : public testing::TestWithParam<ItemList>
{
};

TEST_P(ItemLists, ListTheirItemsInOrder)
{
    const auto factory = LoadedFactory();
    const RCPtr<LStringTable> table = FindTable(*factory, GetParam().Table);
    ASSERT_TRUE(table);
    StringPairArray items;
    table->GetEntriesWithPrefix(Wide("ITEM."), items);
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < items.GetCount(); ++i)
    {
        EXPECT_EQ(Utf8(items.GetAtConst(i)->first).substr(5), (i < 10 ? "0" : "") + std::to_string(i));
        texts.push_back(Utf8(items.GetAtConst(i)->second));
    }
    EXPECT_EQ(texts, GetParam().Items);
}

INSTANTIATE_TEST_SUITE_P(
    ComboBoxes, ItemLists,
    testing::Values(ItemList{"Kestrane.MidiChannel|midiChannelComboBox",
                             {"Channel 1", "Channel 2", "Channel 3", "Channel 4", "Channel 5", "Channel 6",
                              "Channel 7", "Channel 8", "Channel 9", "Channel 10", "Channel 11", "Channel 12",
                              "Channel 13", "Channel 14", "Channel 15", "Channel 16"}},
                    ItemList{"Kestrane.Arpeggiator|noteRepeatTimeDivisionComboBox",
                             {"1/4", "1/4 Triplet", "1/8", "1/8 Triplet", "1/16", "1/16 Triplet", "1/32",
                              "1/32 Triplet"}},
                    ItemList{"Kestrane.Arpeggiator|noteRepeatClockComboBox", {"Internal", "External"}},
                    ItemList{"Kestrane.Arpeggiator|tapTempComoBox", {"2", "3", "4"}},
                    ItemList{"Kestrane.Arpeggiator|arpModeComboBox",
                             {"Up", "Down", "Exclusive", "Inclusive", "Order", "Random"}},
                    ItemList{"Kestrane.Arpeggiator|arpOctaveComboBox", {"1", "2", "3", "4"}},
                    ItemList{"Kestrane.Arpeggiator|arpLatchComboBox", {"Off", "On"}}));

// The framework table in each of its locales. The shipped application
// document is English only, so a translated application document stands in
// for the one that would select the locale.
struct FrameworkLocale
{
    std::int32_t UserLcid;
    const char* DocumentLcid;
    const char* Cut;
    const char* StartupCaption;
};

class FrameworkLocales : public testing::TestWithParam<FrameworkLocale>
{
};

TEST_P(FrameworkLocales, AnswerEveryKeyInTheLocaleTheApplicationSettledOn)
{
    const FrameworkLocale& locale = GetParam();
    const TempFolder folder;
    const String application = folder.WriteUtf16(
        "StringTables.xml",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Zavora_StringTable_Definitions>"
                    "<Application Name=\"Kestrane\"><StringTable ID=\"|Kestrane\"><String "
                    "ID=\"STATUSBAR_IDLEMESSAGE\">"
                    "<Locale LCID=\"") +
            locale.DocumentLcid +
            "\">-</Locale></String></StringTable></Application></Zavora_StringTable_Definitions>");
    const auto factory = MakeRC<LControlFactory>(Wide("Veltra Editor"));
    ASSERT_EQ(factory->LoadStringTables(application, Wide("::FRAMEWORK_STRINGS"), locale.UserLcid), S_OK);
    const RCPtr<LStringTable> framework = FindTable(*factory, "Framework");
    ASSERT_TRUE(framework);
    EXPECT_EQ(framework->GetEntries().size(), 35u);
    for (const auto& [key, text] : framework->GetEntries())
        EXPECT_FALSE(text.IsEmpty()) << Utf8(key);
    EXPECT_EQ(TextOf(framework, "EDIT_CUT"), locale.Cut);
    EXPECT_EQ(TextOf(framework, "STARTUP_ERROR_CAPTION"), locale.StartupCaption);
    // The error text is a format with exactly one number in every language.
    const std::string exception = TextOf(framework, "EXCEPTION_ID");
    EXPECT_EQ(exception.find("%d"), exception.rfind("%d"));
    EXPECT_NE(exception.find("%d"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Translations, FrameworkLocales,
                         testing::Values(FrameworkLocale{0x0409, "0x0409", "Cut", "Error"},
                                         FrameworkLocale{0x0C0A, "0x000A", "Cortar", "Error"},
                                         FrameworkLocale{0x0407, "0x0007", "Ausschneiden", "Fehler"},
                                         FrameworkLocale{0x0411, "0x0011", "切り取り", "エラー"},
                                         FrameworkLocale{0x040C, "0x000C", "Couper", "Erreur"},
                                         FrameworkLocale{0x0410, "0x0010", "Taglia", "Errore"},
                                         FrameworkLocale{0x0412, "0x0012", "잘라내기", "오류"},
                                         FrameworkLocale{0x0404, "0x7c04", "剪下", "錯誤"},
                                         FrameworkLocale{0x0804, "0x0004", "剪切", "错误"}));

// With the shipped, English-only application document every user gets English
// framework texts, since the framework table follows the application's locale.
TEST(FrameworkLocale, FollowsTheShippedApplicationDocumentIntoEnglish)
{
    for (const std::int32_t lcid : {0x0407, 0x0411, 0x0C04})
    {
        const auto factory = LoadedFactory(lcid);
        EXPECT_EQ(factory->GetRequestedLcid(), 0x0009);
        EXPECT_EQ(TextOf(FindTable(*factory, "Framework"), "EDIT_CUT"), "Cut");
        EXPECT_EQ(TextOf(FindTable(*factory, "|Kestrane"), "STATUSBAR_IDLEMESSAGE"), "Ready");
    }
}

} // namespace
