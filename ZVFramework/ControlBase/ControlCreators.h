#pragma once
// The create functions the control factory finds by type name, and their
// registration. Every control class is made by CreateControlInstance<T>, the
// one creation sequence: construct with (parent, name), ApplyDescriptor,
// CreateChildren, Initialize, PostInitialize, then the Created flag. A class
// joins the program through one row of a registration table:
//     {u"Framework.Button", &CreateControlInstance<LButton>, 94},
// the framework's table passed to RegisterFrameworkControlTypes from the
// application's start-up, the editor's to RegisterEditorControlTypes after it.
// User-interface thread only.

#include "ZVFramework/ControlBase/ControlFactory.h"

#include <cstdint>
#include <span>

namespace ZV
{

// Results of the four creation steps are not examined; an exception stops the
// sequence and leaves the output untouched. A control whose parent refused its
// name (a sibling has it) is dropped: the output is left empty.
template <class T>
RCPtr<LControl>& CreateControlInstance(RCPtr<LControl>& output, const RCPtr<LControl>& parent,
                                       const ConstRCPtr<LControlDescriptor>& descriptor)
{
    RCPtr<LControl> control(new T(parent, descriptor->GetName()));
    if (control->GetParent() != parent)
    {
        output = nullptr;
        return output;
    }
    control->ApplyDescriptor(descriptor);
    control->CreateChildren(descriptor);
    control->Initialize();
    control->PostInitialize();
    control->SetCreated(true);
    output = control;
    return output;
}

// One row of a registration table: the skin's type name, its create function
// and, for a framework type, the line its failure is reported at.
struct ControlTypeRegistration
{
    const char16_t* TypeName;
    ControlCreateFunction Create;
    std::int32_t Line;
};

// Registers in table order; a failed registration raises a Failed Result
// from "ZV::LFrameworkApp::RunApplicationStartup" at the row's line.
void RegisterFrameworkControlTypes(LControlFactory& factory, std::span<const ControlTypeRegistration> types);
// Registers in table order without examining the results.
void RegisterEditorControlTypes(LControlFactory& factory, std::span<const ControlTypeRegistration> types);

} // namespace ZV
