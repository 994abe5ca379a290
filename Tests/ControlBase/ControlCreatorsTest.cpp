#include "ControlBase/EditorControlDoubles.h"

#include <stdexcept>

namespace
{

using namespace ZV;
using namespace ZVTest;

class Creators : public ControlTree
{
protected:
    Creators()
    {
        RegisterFrameworkControlTypes(*mFactory, kFrameworkControlTypes);
        RegisterEditorControlTypes(*mFactory, kEditorControlTypes);
    }

    // Makes a control of the type under the parent through the factory.
    RCPtr<LControl> Create(const char16_t* typeName, const char16_t* name, const RCPtr<LControl>& parent)
    {
        const auto descriptor = MakeRC<LControlDescriptor>(String(typeName), String(name), nullptr);
        descriptor->SetLayoutDescriptor(LLayoutDescriptor::Create());
        RCPtr<LControl> control;
        mFactory->CreateControl(control, descriptor, parent);
        return control;
    }
};

TEST_F(Creators, EveryRegisteredTypeMakesItsClassThroughTheWholeSequence)
{
    const std::pair<const char16_t*, std::type_index> expected[] = {
        {u"Kestrane.MainControl", typeid(MainControlDouble)},
        {u"Kestrane.DialogAbout", typeid(AboutDialogDouble)},
        {u"Kestrane.MainControl.DeviceView", typeid(DeviceViewDouble)},
        {u"Kestrane.MidiChannel", typeid(MidiChannelPanelDouble)},
        {u"Kestrane.Octave", typeid(OctavePanelDouble)},
        {u"Kestrane.Transpose", typeid(TransposePanelDouble)},
        {u"Kestrane.TransposePanel", typeid(PanelDouble)},
        {u"Kestrane.Arpeggiator", typeid(ArpeggiatorPanelDouble)},
        {u"Kestrane.MidiNoteSelector", typeid(NoteSelectorDouble)},
        {u"Kestrane.MainControl.DeviceView.ControllerBody", typeid(LabelDouble)},
        {u"Kestrane.ProgramBankPanel", typeid(PanelDouble)},
        {u"Framework.Panel", typeid(PanelDouble)},
        {u"Framework.ToolTip", typeid(LToolTip)},
        {u"Framework.PopupMenu", typeid(LPopupMenu)},
    };
    const RCPtr<LControl> parent = MakeRC<TraceControl>(nullptr, String(u"parent"));
    int n = 0;
    for (const auto& [typeName, type] : expected)
    {
        const std::string name = "c" + std::to_string(n++);
        TraceControl::Log().clear();
        const RCPtr<LControl> control = Create(typeName, String(name.c_str()).GetString(), parent);
        ASSERT_NE(control, nullptr) << Narrow(String(typeName));
        const LControl& made = *control;
        EXPECT_EQ(std::type_index(typeid(made)), type) << Narrow(String(typeName));
        EXPECT_TRUE(control->IsCreated());
        EXPECT_EQ(control->GetParent(), parent);
        EXPECT_NE(control->GetHandler(), nullptr) << "Initialize ran";
    }
    ControlCreateFunction panel = nullptr;
    ControlCreateFunction other = nullptr;
    mFactory->GetControlCreateFunction(String(u"Framework.Panel"), panel);
    mFactory->GetControlCreateFunction(String(u"Kestrane.ProgramBankPanel"), other);
    EXPECT_EQ(panel, other);
}

TEST_F(Creators, TheCreatedFlagIsSetOnlyAfterPostInitialize)
{
    const RCPtr<LControl> control = Create(u"Kestrane.Octave", u"octave", nullptr);
    EXPECT_EQ(TraceControl::Log(), (std::vector<std::string>{"octave apply", "octave children",
                                                             "octave initialize", "octave post"}));
    EXPECT_TRUE(control->IsCreated());
}

TEST_F(Creators, AControlWhoseNameIsTakenIsDropped)
{
    const RCPtr<LControl> parent = MakeRC<TraceControl>(nullptr, String(u"parent"));
    const RCPtr<LControl> first = Create(u"Kestrane.Octave", u"x", parent);
    RCPtr<LControl> second = first;
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Kestrane.Octave"), String(u"x"), nullptr);
    mFactory->CreateControl(second, descriptor, parent);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(parent->GetChildren().GetCount(), 1u);
    EXPECT_EQ(parent->FindChild(String(u"x")), first);
}

class FailingControl final : public TraceControl
{
public:
    using TraceControl::TraceControl;
    ZVRESULT Initialize() override { throw std::runtime_error("initialise failed"); }
};

TEST_F(Creators, AStepThatRaisesLeavesTheOutputAsItWas)
{
    const RCPtr<LControl> before = MakeRC<TraceControl>(nullptr, String(u"before"));
    RCPtr<LControl> output = before;
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Test.Failing"), String(u"f"), nullptr);
    EXPECT_THROW(CreateControlInstance<FailingControl>(output, nullptr, descriptor), std::runtime_error);
    EXPECT_EQ(output, before);
}

TEST_F(Creators, AFrameworkTypeAlreadyRegisteredKeepsItsFirstFunction)
{
    const ControlTypeRegistration again[] = {{u"Framework.Panel", &CreateControlInstance<LabelDouble>, 120}};
    RegisterFrameworkControlTypes(*mFactory, again);
    const RCPtr<LControl> control = Create(u"Framework.Panel", u"p", nullptr);
    const LControl& made = *control;
    EXPECT_EQ(std::type_index(typeid(made)), std::type_index(typeid(PanelDouble)));
}

} // namespace
