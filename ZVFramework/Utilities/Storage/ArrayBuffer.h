#pragma once
// Arrays of plain (trivially copyable) elements: ArrayBuffer keeps them in a byte
// buffer, ArrayBufferM keeps up to M of them inside the object first, and
// SimpleFixedArray holds at most N inside the object. Element access is not
// checked; added elements are zero. No lock; the owner guards them.

#include "ZVFramework/Utilities/Storage/Buffer.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace ZV
{

// The operations common to the plain arrays, built on GetCount, SetCount and GetData.
template <class T>
class PlainArray : public IArray<T>
{
    static_assert(std::is_trivially_copyable_v<T>, "plain arrays move their elements as bytes");

public:
    ZVRESULT InsertItems(std::uint32_t i, std::uint32_t n) override
    {
        std::uint32_t count = this->GetCount();
        if (i > count)
            return E_INVALIDARG;
        if (n == 0)
            return static_cast<ZVRESULT>(count);
        if (static_cast<std::uint64_t>(count) + n > this->GetMaxCount() ||
            this->SetCount(count + n) != static_cast<ZVRESULT>(count + n))
            return E_FAIL;
        T* data = this->GetData();
        std::memmove(data + i + n, data + i, (count - i) * sizeof(T));
        std::memset(static_cast<void*>(data + i), 0, n * sizeof(T));
        return static_cast<ZVRESULT>(count + n);
    }
    ZVRESULT RemoveItems(std::uint32_t i, std::uint32_t n) override
    {
        std::uint32_t count = this->GetCount();
        if (n == 0)
            return static_cast<ZVRESULT>(count);
        if (i > count || n > count - i)
            return E_INVALIDARG;
        T* data = this->GetData();
        std::memmove(data + i, data + i + n, (count - i - n) * sizeof(T));
        return this->SetCount(count - n);
    }
    // Returns the new count, not i.
    ZVRESULT InsertItem(std::uint32_t i, const T& value) override
    {
        T copy = value; // value may live in the storage that the insertion moves
        ZVRESULT result = InsertItems(i, 1);
        if (result >= 0)
            this->GetData()[i] = copy;
        return result;
    }
    ZVRESULT RemoveItem(std::uint32_t i, T& out) override
    {
        if (i >= this->GetCount())
            return E_INVALIDARG;
        out = this->GetData()[i];
        return RemoveItems(i, 1);
    }
    ZVRESULT AppendAll(const IIterable<T>& other) override { return this->AppendCopies(other); }
    ZVRESULT Swap(std::uint32_t i, std::uint32_t j) override
    {
        std::uint32_t count = this->GetCount();
        if (i >= count || j >= count)
            return E_INVALIDARG;
        std::swap(this->GetData()[i], this->GetData()[j]);
        return S_OK;
    }
};

// G is the capacity's growth step and S the unused elements tolerated before
// the buffer shrinks; the count is the buffer's size divided by the element size.
template <class T, unsigned G = 1, unsigned S = 0, unsigned U = 1, unsigned A = 8,
          IAllocator* (*Allocator)() = &GetSystemAllocator>
class ArrayBuffer : public PlainArray<T>
{
public:
    explicit ArrayBuffer(std::uint32_t count = 0) { ArrayBuffer::SetCount(count); }
    ArrayBuffer(const ArrayBuffer& other) : ArrayBuffer() { this->AppendAll(other); }
    ArrayBuffer& operator=(const ArrayBuffer& other)
    {
        this->Assign(other);
        return *this;
    }

    std::uint32_t GetCount() const override { return mBuffer.GetSize() / sizeof(T); }
    T* GetData() override { return mBuffer.GetElements(); }
    const T* GetDataConst() const override { return mBuffer.GetElements(); }

    // Works on the buffer alone (never through the virtual count), so that
    // ArrayBufferM can size its buffer with it.
    ZVRESULT SetCount(std::uint32_t n) override
    {
        std::uint32_t count = ArrayBuffer::GetCount();
        if (n > std::numeric_limits<std::uint32_t>::max() / sizeof(T))
            return E_FAIL;
        mBuffer.SetSize(n * sizeof(T));
        if (n > count)
            std::memset(static_cast<void*>(mBuffer.GetElements() + count), 0, (n - count) * sizeof(T));
        return static_cast<ZVRESULT>(ArrayBuffer::GetCount());
    }

private:
    BufferT<G * sizeof(T), S * sizeof(T), A, T*, Allocator> mBuffer;
};

// Up to M elements live inside the object (the inline count is then the count);
// more move into the buffer, and shrinking to M or fewer moves them back.
template <class T, unsigned M, unsigned G = 1, unsigned S = 0, unsigned U = 1, unsigned A = 8,
          IAllocator* (*Allocator)() = &GetSystemAllocator>
class ArrayBufferM : public ArrayBuffer<T, G, S, U, A, Allocator>
{
    using Buffered = ArrayBuffer<T, G, S, U, A, Allocator>;

public:
    ArrayBufferM() = default;
    ArrayBufferM(const ArrayBufferM& other) : ArrayBufferM() { this->AppendAll(other); }
    ArrayBufferM& operator=(const ArrayBufferM& other)
    {
        this->Assign(other);
        return *this;
    }

    std::uint32_t GetCount() const override
    {
        return mInlineCount != 0 ? mInlineCount : Buffered::GetCount();
    }
    T* GetData() override { return mInlineCount != 0 ? mInline : Buffered::GetData(); }
    const T* GetDataConst() const override { return mInlineCount != 0 ? mInline : Buffered::GetDataConst(); }

    ZVRESULT SetCount(std::uint32_t n) override
    {
        std::uint32_t count = GetCount();
        if (count <= M && n <= M)
        {
            if (n > count)
                std::memset(static_cast<void*>(mInline + count), 0, (n - count) * sizeof(T));
            mInlineCount = n;
        }
        else if (count <= M)
        {
            if (Buffered::SetCount(n) != static_cast<ZVRESULT>(n))
                return E_FAIL;
            std::memcpy(static_cast<void*>(Buffered::GetData()), mInline, count * sizeof(T));
            mInlineCount = 0;
        }
        else if (n > M)
            return Buffered::SetCount(n);
        else
        {
            std::memcpy(static_cast<void*>(mInline), Buffered::GetData(), n * sizeof(T));
            Buffered::SetCount(0);
            mInlineCount = n;
        }
        return static_cast<ZVRESULT>(GetCount());
    }

private:
    std::uint32_t mInlineCount = 0;
    T mInline[M] = {};
};

// At most N elements, all inside the object.
template <class T, unsigned N>
class SimpleFixedArray : public PlainArray<T>
{
public:
    std::uint32_t GetCount() const override { return mCount; }
    std::uint32_t GetMaxCount() const override { return N; }
    T* GetData() override { return mItems; }
    const T* GetDataConst() const override { return mItems; }

    ZVRESULT SetCount(std::uint32_t n) override
    {
        n = std::min<std::uint32_t>(n, N);
        if (n > mCount)
            std::memset(static_cast<void*>(mItems + mCount), 0, (n - mCount) * sizeof(T));
        mCount = n;
        return static_cast<ZVRESULT>(n);
    }

private:
    std::uint32_t mCount = 0;
    T mItems[N] = {};
};

} // namespace ZV
