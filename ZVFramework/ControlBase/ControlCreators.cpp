#include "ZVFramework/ControlBase/ControlCreators.h"

namespace ZV
{

void RegisterFrameworkControlTypes(LControlFactory& factory, std::span<const ControlTypeRegistration> types)
{
    for (const ControlTypeRegistration& type : types)
        CheckResult(factory.RegisterControlCreateFunction(String(type.TypeName), type.Create),
                    {"ZV::LFrameworkApp::RunApplicationStartup", "Application\\FrameworkApp", type.Line});
}

void RegisterEditorControlTypes(LControlFactory& factory, std::span<const ControlTypeRegistration> types)
{
    for (const ControlTypeRegistration& type : types)
        factory.RegisterControlCreateFunction(String(type.TypeName), type.Create);
}

} // namespace ZV
