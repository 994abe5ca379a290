#include "ZVFramework/Utilities/Storage/Allocator.h"

#include <cstdlib>

namespace ZV
{

void* SystemAllocator::Alloc(unsigned size)
{
    return std::malloc(size);
}

void* SystemAllocator::Calloc(unsigned count, unsigned size)
{
    return std::calloc(count, size);
}

void* SystemAllocator::Realloc(void* block, unsigned size)
{
    if (size == 0)
    {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

void SystemAllocator::Free(void* block)
{
    std::free(block);
}

IAllocator* GetSystemAllocator()
{
    static SystemAllocator allocator;
    return &allocator;
}

} // namespace ZV
