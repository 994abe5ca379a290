#include "ZVFramework/Utilities/Storage/String.h"

#include "ZVFramework/ObjectBase/RefCountedObject.h"

namespace ZV
{

String LRefCountedObject::ToString() const
{
    return {};
}

} // namespace ZV
