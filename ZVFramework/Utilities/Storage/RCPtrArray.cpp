#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include "ZVFramework/ObjectBase/TypeName.h"

#include <string>

namespace ZV::RCPtrArrayDetail
{

void RaiseBadIndex(bool writable, const std::type_info& type, unsigned g, unsigned s)
{
    std::string name = writable ? "RCPtrArray" : "ConstRCPtrArray";
    std::string function = "ZV::" + name + "<" + TypeName(type) + "," + std::to_string(g) + "," +
                           std::to_string(s) + ">::RemoveItem";
    std::string path = "utilities\\Storage/" + name;
    Raise<std::out_of_range>({function.c_str(), path.c_str(), writable ? 175 : 216});
}

} // namespace ZV::RCPtrArrayDetail
