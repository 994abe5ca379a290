#pragma once
// Trees of the framework's controls made from small skin documents through the
// real creators: the library's registration rows, and "Test.View", a bare
// scroll view.

#include "ControlBase/ControlTreeSupport.h"
#include "ZVFramework/Controls/ControlTypes.h"
#include "ZVFramework/Controls/Label.h"
#include "ZVFramework/Controls/Panel.h"
#include "ZVFramework/Controls/ScrollView.h"

namespace ZVTest
{

// The virtual key codes the control tests press.
inline constexpr std::uint32_t kVirtualEnter = 0x0D;
inline constexpr std::uint32_t kVirtualEscape = 0x1B;
inline constexpr std::uint32_t kVirtualLeft = 0x25;
inline constexpr std::uint32_t kVirtualUp = 0x26;
inline constexpr std::uint32_t kVirtualRight = 0x27;
inline constexpr std::uint32_t kVirtualDown = 0x28;

class ControlsTree : public ControlTree
{
protected:
    ControlsTree()
    {
        RegisterFrameworkControlTypes(*mFactory, GetViewControlTypes());
        mFactory->RegisterControlCreateFunction(String(u"Test.View"), &CreateControlInstance<LScrollView>);
    }

    template <class T>
    RCPtr<T> Get(const std::string& path) const
    {
        return RCPtr<T>(dynamic_cast<T*>(Find(path).Get()));
    }
};

// A <SubControl> of a class with its attributes, create parameters (the
// <CreateParam> elements), look list and children.
inline std::string Control(const std::string& type, const std::string& name, const std::string& attributes,
                           const std::string& children = "", const std::string& params = "",
                           const std::string& lookList = "")
{
    return "<SubControl Name=\"" + name + "\" Class=\"" + type + "\" " + attributes + ">" +
           (params.empty() ? "" : "<CreateParamList>" + params + "</CreateParamList>") + "<Skin Name=\"" + name +
           "\"" + (lookList.empty() ? "" : " LookList=\"" + lookList + "\"") + ">" + children + "</Skin></SubControl>";
}

inline std::string Param(const std::string& id, const std::string& value)
{
    return "<CreateParam ID=\"" + id + "\">" + value + "</CreateParam>";
}

} // namespace ZVTest
