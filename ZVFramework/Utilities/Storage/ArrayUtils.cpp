#include "ZVFramework/Utilities/Storage/ArrayUtils.h"

#include "ZVFramework/ObjectBase/Exception.h"

namespace ZV::ArrayUtils::Detail
{

void CheckRange(std::uint32_t start, std::uint32_t count, std::uint32_t size, const char* function, int line)
{
    if (static_cast<std::uint64_t>(start) + count > size)
        Raise<std::out_of_range>({function, "utilities\\Storage/ArrayUtils", line});
}

} // namespace ZV::ArrayUtils::Detail
