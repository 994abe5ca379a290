#include "ZVFramework/Utilities/Graphics/Shapes.h"

#include <atomic>

namespace ZV
{

std::int32_t NextShapeHandle()
{
    // Steps of 16: the caches hash bits 4 to 11 of a handle, so consecutive shapes
    // land in different buckets. The counter wraps after 2^28 shapes.
    static std::atomic<std::uint32_t> next{16};
    return static_cast<std::int32_t>(next.fetch_add(16, std::memory_order_relaxed));
}

} // namespace ZV
