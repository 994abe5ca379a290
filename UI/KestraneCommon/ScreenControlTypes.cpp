#include "UI/KestraneCommon/ScreenControlTypes.h"

#include "UI/DriverCommon/MainControl.h"
#include "UI/KestraneCommon/AboutDlg.h"
#include "UI/KestraneCommon/ArpeggiatorEditPanel.h"
#include "UI/KestraneCommon/DeviceView.h"
#include "UI/KestraneCommon/MidiNoteSelector.h"
#include "UI/KestraneCommon/OneValueEditPanel.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/Panel.h"

std::span<const ZV::ControlTypeRegistration> GetScreenControlTypes()
{
    static constexpr ZV::ControlTypeRegistration kTypes[] = {
        {u"Kestrane.MainControl", &ZV::CreateControlInstance<ZV::LMainControl>, 0},
        {u"Kestrane.MainControl.DeviceView", &ZV::CreateControlInstance<LDeviceView>, 0},
        {u"Kestrane.DialogAbout", &ZV::CreateControlInstance<LAboutDlg>, 0},
        {u"Kestrane.Arpeggiator", &ZV::CreateControlInstance<LArpeggiatorEditPanel>, 0},
        {u"Kestrane.MidiChannel", &ZV::CreateControlInstance<LMidiChannelEditPanel>, 0},
        {u"Kestrane.MidiNoteSelector", &ZV::CreateControlInstance<LMidiNoteSelector>, 0},
        {u"Kestrane.Octave", &ZV::CreateControlInstance<LOctaveEditPanel>, 0},
        {u"Kestrane.Transpose", &ZV::CreateControlInstance<LTransposeEditPanel>, 0},
        // Plain containers and the drop lists' corner: the framework's panel and label under editor names.
        {u"Kestrane.TransposePanel", &ZV::CreateControlInstance<ZV::LPanel>, 0},
        {u"Kestrane.ProgramBankPanel", &ZV::CreateControlInstance<ZV::LPanel>, 0},
        {u"Kestrane.MainControl.DeviceView.ControllerBody", &ZV::CreateControlInstance<ZV::LLabel>, 0},
    };
    return kTypes;
}
