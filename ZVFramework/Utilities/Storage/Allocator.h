#pragma once
// The allocator interface and the one system allocator behind every buffer.

namespace ZV
{

struct IAllocator
{
    virtual void* Alloc(unsigned size) = 0;
    virtual void* Calloc(unsigned count, unsigned size) = 0;
    virtual void* Realloc(void* block, unsigned size) = 0;
    virtual void Free(void* block) = 0;

protected:
    ~IAllocator() = default;
};

// Forwards to the C heap. A request of 0 bytes to Realloc frees the block and
// answers null, whatever the C library would do.
class SystemAllocator final : public IAllocator
{
public:
    void* Alloc(unsigned size) override;
    void* Calloc(unsigned count, unsigned size) override;
    void* Realloc(void* block, unsigned size) override;
    void Free(void* block) override;
};

IAllocator* GetSystemAllocator();

} // namespace ZV
