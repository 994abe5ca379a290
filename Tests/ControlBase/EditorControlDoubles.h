#pragma once
// Stand-ins for the controls that later layers bring: the editor's controls
// and screens behind the "Kestrane." type names (the tooltip and the popup
// menu are the real ones). Each is registered through one row of a table
// exactly as its real class will be, so replacing a double is replacing its row.

#include "ControlBase/ControlTreeSupport.h"
#include "ZVFramework/Controls/PopupMenu.h"
#include "ZVFramework/Controls/ToolTip.h"

#include <typeindex>

namespace ZVTest
{

using namespace ZV;

// One double class per editor class; Tag only tells them apart.
template <class Tag>
class EditorDouble final : public TraceControl
{
public:
    using TraceControl::TraceControl;
};

using MainControlDouble = EditorDouble<struct MainControlTag>;
using AboutDialogDouble = EditorDouble<struct AboutDialogTag>;
using DeviceViewDouble = EditorDouble<struct DeviceViewTag>;
using MidiChannelPanelDouble = EditorDouble<struct MidiChannelPanelTag>;
using OctavePanelDouble = EditorDouble<struct OctavePanelTag>;
using TransposePanelDouble = EditorDouble<struct TransposePanelTag>;
using ArpeggiatorPanelDouble = EditorDouble<struct ArpeggiatorPanelTag>;
using NoteSelectorDouble = EditorDouble<struct NoteSelectorTag>;
using PanelDouble = EditorDouble<struct PanelTag>;
using LabelDouble = EditorDouble<struct LabelTag>;

// The editor's types in registration order.
inline const ControlTypeRegistration kEditorControlTypes[] = {
    {u"Kestrane.MainControl", &CreateControlInstance<MainControlDouble>, 0},
    {u"Kestrane.DialogAbout", &CreateControlInstance<AboutDialogDouble>, 0},
    {u"Kestrane.MainControl.DeviceView", &CreateControlInstance<DeviceViewDouble>, 0},
    {u"Kestrane.MidiChannel", &CreateControlInstance<MidiChannelPanelDouble>, 0},
    {u"Kestrane.Octave", &CreateControlInstance<OctavePanelDouble>, 0},
    {u"Kestrane.Transpose", &CreateControlInstance<TransposePanelDouble>, 0},
    {u"Kestrane.TransposePanel", &CreateControlInstance<PanelDouble>, 0},
    {u"Kestrane.Arpeggiator", &CreateControlInstance<ArpeggiatorPanelDouble>, 0},
    {u"Kestrane.MidiNoteSelector", &CreateControlInstance<NoteSelectorDouble>, 0},
    {u"Kestrane.MainControl.DeviceView.ControllerBody", &CreateControlInstance<LabelDouble>, 0},
    {u"Kestrane.ProgramBankPanel", &CreateControlInstance<PanelDouble>, 0},
};

// The framework types the tests need: the real tooltip and popup menu that the control
// base makes, and the panel, whose create function serves both prefixes.
inline const ControlTypeRegistration kFrameworkControlTypes[] = {
    {u"Framework.Panel", &CreateControlInstance<PanelDouble>, 120},
    {u"Framework.ToolTip", &CreateControlInstance<LToolTip>, 121},
    {u"Framework.PopupMenu", &CreateControlInstance<LPopupMenu>, 122},
};

} // namespace ZVTest
