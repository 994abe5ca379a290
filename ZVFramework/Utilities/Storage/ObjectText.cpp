#include "ZVFramework/ObjectBase/RefCountedObject.h"
#include "ZVFramework/ObjectBase/TypeName.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

String LRefCountedObject::ToString() const
{
    std::string text =
        "LRefCountedObject::ToString() not overridden. Returning TypeName: " + TypeName(typeid(*this));
    return String(text.c_str());
}

} // namespace ZV
