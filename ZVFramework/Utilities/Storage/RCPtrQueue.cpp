#include "ZVFramework/Utilities/Storage/RCPtrQueue.h"

#include "ZVFramework/ObjectBase/TypeName.h"

#include <string>

namespace ZV::RCPtrQueueDetail
{

void RaiseEmpty(const std::type_info& type, unsigned slots)
{
    std::string function = "ZV::RCPtrQueue<" + TypeName(type) + "," + std::to_string(slots) + ">::Dequeue";
    Raise<std::runtime_error>({function.c_str(), "utilities\\Storage/RCPtrQueue", 104});
}

} // namespace ZV::RCPtrQueueDetail
