#include "ZVFramework/Controls/ControlTypes.h"

#include "ZVFramework/Controls/Button.h"
#include "ZVFramework/Controls/CheckedComboBox.h"
#include "ZVFramework/Controls/CheckedListBox.h"
#include "ZVFramework/Controls/CheckedListBoxItem.h"
#include "ZVFramework/Controls/ComboBox.h"
#include "ZVFramework/Controls/ComboMenu.h"
#include "ZVFramework/Controls/ComboSlider.h"
#include "ZVFramework/Controls/FileDropper.h"
#include "ZVFramework/Controls/Knob.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/LevelMeter.h"
#include "ZVFramework/Controls/ListBox.h"
#include "ZVFramework/Controls/ListBoxItem.h"
#include "ZVFramework/Controls/MainMenu.h"
#include "ZVFramework/Controls/MultiColumnListBox.h"
#include "ZVFramework/Controls/NumericUpDown.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Controls/ProgressBar.h"
#include "ZVFramework/Controls/Scrollbar.h"
#include "ZVFramework/Controls/Slider.h"
#include "ZVFramework/Controls/Splitter.h"
#include "ZVFramework/Controls/StatusBar.h"
#include "ZVFramework/Controls/TabControl.h"
#include "ZVFramework/Controls/TextBox.h"
#include "ZVFramework/Controls/ToolTip.h"
#include "ZVFramework/Controls/TreeView.h"
#include "ZVFramework/Controls/TreeViewItem.h"

namespace ZV
{

namespace
{

const ControlTypeRegistration kViewControlTypes[] = {
    {u"Framework.Button", &CreateControlInstance<LButton>, 94},
    {u"Framework.OverlayButton", &CreateControlInstance<LListBoxItem>, 97},
    {u"Framework.ListBox", &CreateControlInstance<LListBox>, 99},
    {u"Framework.listboxNoScroll", &CreateControlInstance<LListBox>, 100},
    {u"Framework.ListBoxItem", &CreateControlInstance<LListBoxItem>, 101},
    {u"Framework.CheckedListBox", &CreateControlInstance<LCheckedListBox>, 102},
    {u"Framework.CheckedListBoxItem", &CreateControlInstance<LCheckedListBoxItem>, 103},
    {u"Framework.ListBoxWithIcons", &CreateControlInstance<LCheckedListBox>, 104},
    {u"Framework.listbox2ColumnSortable", &CreateControlInstance<LMultiColumnListBox>, 105},
    {u"Framework.ScrollBar", &CreateControlInstance<LScrollbar>, 106},
    {u"Framework.ScrollChannel", &CreateControlInstance<LPanel>, 107},
    {u"Framework.ComboBox", &CreateControlInstance<LComboBox>, 108},
    {u"Framework.ComboTextBox", &CreateControlInstance<LComboBox>, 109},
    {u"Framework.CheckedComboBox", &CreateControlInstance<LCheckedComboBox>, 110},
    {u"Framework.ComboBoxWithIcons", &CreateControlInstance<LCheckedComboBox>, 111},
    {u"Framework.ComboSlider", &CreateControlInstance<LComboSlider>, 112},
    {u"Framework.ComboSlider.DropDownPanel", &CreateControlInstance<LPanel>, 113},
    {u"Framework.Slider", &CreateControlInstance<LSlider>, 114},
    {u"Framework.Knob", &CreateControlInstance<LKnob>, 115},
    {u"Framework.TabControl", &CreateControlInstance<LTabControl>, 116},
    {u"Framework.Label", &CreateControlInstance<LLabel>, 117},
    {u"Framework.TextBox", &CreateControlInstance<LTextBox>, 118},
    {u"Framework.NumericUpDown", &CreateControlInstance<LNumericUpDown>, 119},
    {u"Framework.Panel", &CreateControlInstance<LPanel>, 120},
    {u"Framework.ToolTip", &CreateControlInstance<LToolTip>, 121},
    {u"Framework.PopupMenu", &CreateControlInstance<LPopupMenu>, 122},
    {u"Framework.MenuItem", &CreateControlInstance<LMenuListBoxItem>, 123},
    {u"Framework.ComboMenu", &CreateControlInstance<LComboMenu>, 124},
    {u"Framework.MainMenu", &CreateControlInstance<LMainMenu>, 125},
    {u"Framework.FileDropper", &CreateControlInstance<LFileDropper>, 126},
    {u"Framework.StatusBar", &CreateControlInstance<LStatusBar>, 127},
    {u"Framework.SplitterH", &CreateControlInstance<LSplitterH>, 128},
    {u"Framework.SplitterV", &CreateControlInstance<LSplitterV>, 129},
    {u"Framework.LevelMeter", &CreateControlInstance<LLevelMeter>, 130},
    {u"Framework.ProgressBar", &CreateControlInstance<LProgressBar>, 131},
    {u"Framework.TreeView", &CreateControlInstance<LTreeView>, 132},
    {u"Framework.TreeViewItem", &CreateControlInstance<LTreeViewItem>, 133},
};

} // namespace

std::span<const ControlTypeRegistration> GetViewControlTypes()
{
    return kViewControlTypes;
}

} // namespace ZV
