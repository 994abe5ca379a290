#include "UI/PlaceholderControls.h"

#include "ZVFramework/ControlBase/ControlCreators.h"

namespace
{

constexpr const char16_t* kPlaceholderTypes[] = {
    u"Kestrane.MainControl.DeviceView.ControllerBody",
    u"Kestrane.ProgramBankPanel",
    u"Kestrane.TransposePanel",
};

} // namespace

void RegisterPlaceholderControlTypes(ZV::LControlFactory& factory)
{
    // The first registration of a name wins, so a real class registered earlier stays.
    for (const char16_t* typeName : kPlaceholderTypes)
        factory.RegisterControlCreateFunction(typeName, &ZV::CreateControlInstance<ZV::LControl>);
}
