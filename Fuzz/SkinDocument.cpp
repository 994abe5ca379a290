// A skin document as a skin folder holds it: loaded into a fresh factory, its descriptor tree walked
// and looked up by name, and the factory with its tree released.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <cstdint>
#include <vector>

using namespace ZV;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ZVFuzz::ScratchFile file("Skins.xml");
    const RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(String(u"Kestrane"));
    factory->LoadSkins(String(file.Write(data, size).c_str()));

    String fontName;
    float fontSize = 0;
    std::int32_t fontStyle = 0;
    const auto& sets = factory->GetSkinSets();
    for (std::uint32_t i = 0; i < sets.GetCount(); ++i)
    {
        factory->SetCurrentSkinIndex(static_cast<std::int32_t>(i));
        factory->GetSkinFont(fontName, fontSize, fontStyle);
        // Without recursion, so that a deep document is walked as far as it was loaded.
        std::vector<const LControlDescriptor*> open{sets.GetAtConst(i)->Get()};
        while (!open.empty())
        {
            const LControlDescriptor* descriptor = open.back();
            open.pop_back();
            (void)factory->FindSkinDescriptor(descriptor->GetName());
            const auto& children = descriptor->GetSubControls();
            for (std::uint32_t k = 0; k < children.GetCount(); ++k)
                open.push_back(children.GetAtConst(k)->Get());
        }
    }
    return 0;
}
