#pragma once
// Growable byte buffers over the system allocator. G is the growth step (every
// capacity the buffer chooses is a multiple of G); S the shrink threshold (a size
// change reallocates only when the storage is too small or more than max(S, G-1)
// bytes would stay unused). A buffer has no lock: it is used under its owner's
// rules; a shared LBufferT is only read while shared.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Allocator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ZV
{

struct IBuffer
{
    virtual unsigned GetSize() const = 0;
    // Fresh storage for n bytes; the contents are kept only when the rounded
    // capacity does not change. Returns n.
    virtual unsigned Allocate(unsigned n) = 0;
    // Sets the bytes in use, keeping the contents. Returns n.
    virtual unsigned SetSize(unsigned n) = 0;
    virtual ZVRESULT FillBytes(int value, unsigned offset, int length) = 0;
    // Writes the low 16 bits of value count times from byte offset.
    virtual ZVRESULT Fill(int value, unsigned offset, int count) = 0;
    virtual unsigned GetCapacity() const = 0;
    virtual void* GetData() const = 0;

    // The byte at offset, or null at or past the end.
    void* GetPointer(unsigned offset) const
    {
        return offset < GetSize() ? static_cast<char*>(GetData()) + offset : nullptr;
    }

protected:
    ~IBuffer() = default;
};

namespace BufferDetail
{
// Rounds up to a multiple of the growth step; raises when that passes 32 bits.
unsigned RoundUp(unsigned n, unsigned step);
// Raises the allocation exception when a non-empty request got no memory.
void* Checked(void* block, unsigned size);
ZVRESULT FillBytes(IBuffer& buffer, int value, unsigned offset, int length);
ZVRESULT Fill(IBuffer& buffer, int value, unsigned offset, int count);
} // namespace BufferDetail

template <unsigned G, unsigned S, unsigned A, class TP, IAllocator* (*Allocator)()>
class BufferT : public virtual IBuffer
{
    static_assert(G > 0, "the growth step is at least one byte");

public:
    explicit BufferT(unsigned size = 0, unsigned capacity = 0, bool zeroFill = true)
    {
        if (capacity > size)
        {
            mBlock = BufferDetail::Checked(Allocator()->Alloc(capacity), capacity);
            mCapacity = capacity;
        }
        SetSize(size);
        if (zeroFill && size != 0)
            std::memset(mBlock, 0, size);
    }
    BufferT(const BufferT&) = delete;
    BufferT& operator=(const BufferT&) = delete;
    virtual ~BufferT() { Release(); }

    unsigned GetSize() const override { return mSize; }
    unsigned GetCapacity() const override { return mCapacity; }
    void* GetData() const override { return mBlock; }
    TP GetElements() const { return static_cast<TP>(mBlock); }

    unsigned Allocate(unsigned n) override
    {
        if (n == 0)
        {
            if (mCapacity != 0)
                Release();
            return mSize;
        }
        unsigned capacity = BufferDetail::RoundUp(n, G);
        if (capacity != mCapacity)
        {
            Release();
            mBlock = BufferDetail::Checked(Allocator()->Alloc(capacity), capacity);
            mCapacity = capacity;
        }
        mSize = n;
        return n;
    }

    unsigned SetSize(unsigned n) override
    {
        if (mCapacity == 0)
            return Allocate(n);
        if (mCapacity < n || mCapacity - n > std::max(S, G - 1))
        {
            unsigned capacity = BufferDetail::RoundUp(n, G);
            if (capacity == 0)
            {
                Release();
                return mSize;
            }
            // On failure the old block stays valid and the buffer unchanged.
            mBlock = BufferDetail::Checked(Allocator()->Realloc(mBlock, capacity), capacity);
            mCapacity = capacity;
        }
        mSize = n;
        return n;
    }

    ZVRESULT FillBytes(int value, unsigned offset, int length) override
    {
        return BufferDetail::FillBytes(*this, value, offset, length);
    }
    ZVRESULT Fill(int value, unsigned offset, int count) override
    {
        return BufferDetail::Fill(*this, value, offset, count);
    }

private:
    void Release()
    {
        if (mBlock)
            Allocator()->Free(mBlock);
        mBlock = nullptr;
        mSize = 0;
        mCapacity = 0;
    }

    // The data address always equals the block's start, so one field serves both.
    void* mBlock = nullptr;
    std::uint32_t mSize = 0;
    std::uint32_t mCapacity = 0;
};

// A buffer shared between owners through RCPtr (strings, variant payloads).
class LIBuffer : public virtual IBuffer, public virtual LRefCountedObject
{
public:
    // A new buffer of count bytes holding the bytes from offset (zeros past the end).
    virtual RCPtr<LIBuffer> CopyRange(unsigned count, unsigned offset) const = 0;
    RCPtr<LRefCountedObject> CreateCopy() const override = 0;
};

template <unsigned G, unsigned S, unsigned A, class TP, IAllocator* (*Allocator)()>
class LBufferT final : public BufferT<G, S, A, TP, Allocator>, public LIBuffer
{
public:
    LBufferT(unsigned size, unsigned capacity, bool zeroFill)
        : BufferT<G, S, A, TP, Allocator>(size, capacity, zeroFill)
    {
    }

    static RCPtr<LIBuffer> Create(unsigned size, unsigned capacity = 0, bool zeroFill = true)
    {
        return RCPtr<LIBuffer>(new LBufferT(size, capacity, zeroFill));
    }

    RCPtr<LIBuffer> CopyRange(unsigned count, unsigned offset) const override
    {
        RCPtr<LIBuffer> copy = Create(count, 0, true);
        if (offset < this->GetSize())
        {
            unsigned n = std::min(count, this->GetSize() - offset);
            if (n != 0)
                std::memcpy(copy->GetData(), static_cast<const char*>(this->GetData()) + offset, n);
        }
        return copy;
    }

    RCPtr<LRefCountedObject> CreateCopy() const override
    {
        RCPtr<LIBuffer> copy = Create(this->GetSize(), 0, false);
        if (this->GetSize() != 0)
            std::memcpy(copy->GetData(), this->GetData(), this->GetSize());
        return copy;
    }
};

// The instances the system uses by name.
using LStringBuffer = LBufferT<1, 128, 8, char*, &GetSystemAllocator>;
using LExactBuffer = LBufferT<1, 0, 8, char*, &GetSystemAllocator>;
using LStreamBuffer = LBufferT<512, 512, 8, char*, &GetSystemAllocator>;

} // namespace ZV
