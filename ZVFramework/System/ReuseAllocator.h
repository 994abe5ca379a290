#pragma once
// ZV::ReuseAllocator<T,N> keeps every block it ever handed out for objects of class
// T and gives freed blocks back out, most recently freed first, so a steady make-and-
// drop pattern stays off the general heap. N is the growth step of its two
// bookkeeping arrays. A request of another size (a class derived from T using T's
// allocation) goes to malloc and is recognised again by Free.
//
// Every block starts with a header of alignof(std::max_align_t) bytes whose last 4
// bytes hold the block's index, so the object after it is aligned for any type and
// Free finds its block without a search; storage of another size carries the same
// header with an index that names no block. With a lock (a leaf: nothing else is
// locked while it is held) any thread may allocate and free; without one, only a
// single thread may use the allocator.
//
// ZV::ReusePooled<T,N,Locked> gives class T its process-wide allocator through T's own
// operator new and delete; that allocator lives until the process ends.

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace ZV
{

template <class T, unsigned N>
class ReuseAllocator
{
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for std::max_align_t");

public:
    // Both arrays reserve one growth step; withLock makes the allocator safe for several threads.
    explicit ReuseAllocator(bool withLock) : mLock(withLock ? std::make_unique<Mutex>() : nullptr)
    {
        mBlocks.SetCount(1);
        mBlocks.SetCount(0);
        mFree.SetCount(1);
        mFree.SetCount(0);
    }
    // No object from the allocator may be alive any more.
    virtual ~ReuseAllocator()
    {
        for (std::uint32_t i = mBlocks.GetCount(); i != 0; --i)
            ::operator delete(mBlocks.GetData()[i - 1]);
        mBlocks.SetCount(0);
        mFree.SetCount(0);
    }
    ReuseAllocator(const ReuseAllocator&) = delete;
    ReuseAllocator& operator=(const ReuseAllocator&) = delete;

    // Storage for one T; another size comes from malloc (null when that fails). Kept
    // out of line: inlined into a class's operator new, GCC takes the header offset for
    // a pointer that operator delete could not free.
    [[gnu::noinline]] void* Allocate(std::size_t size)
    {
        if (size != sizeof(T))
            return AllocateForeign(size);
        Guard guard(mLock.get());
        std::uint32_t index = 0;
        if (mFree.GetCount() != 0)
            mFree.RemoveLast(index);
        else
            index = AddBlock();
        return static_cast<std::byte*>(mBlocks.GetData()[index]) + kHeader;
    }

    // Takes back storage from Allocate; null is ignored.
    void Free(void* address)
    {
        if (!address)
            return;
        std::byte* block = static_cast<std::byte*>(address) - kHeader;
        std::uint32_t index = ReadIndex(block);
        {
            Guard guard(mLock.get());
            if (index < mBlocks.GetCount() && mBlocks.GetData()[index] == block)
            {
                mFree.Add(index);
                return;
            }
        }
        std::free(block);
    }

    std::uint32_t GetBlockCount()
    {
        Guard guard(mLock.get());
        return mBlocks.GetCount();
    }
    std::uint32_t GetFreeCount()
    {
        Guard guard(mLock.get());
        return mFree.GetCount();
    }

private:
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static constexpr std::uint32_t kForeignIndex = 0xFFFFFFFF;

    // Locks the optional mutex for a scope.
    class Guard
    {
    public:
        explicit Guard(Mutex* lock) : mLock(lock)
        {
            if (mLock)
                mLock->Lock();
        }
        ~Guard()
        {
            if (mLock)
                mLock->Unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Mutex* mLock;
    };

    static std::uint32_t ReadIndex(const std::byte* block)
    {
        std::uint32_t index;
        std::memcpy(&index, block + kHeader - sizeof index, sizeof index);
        return index;
    }
    static void WriteIndex(std::byte* block, std::uint32_t index)
    {
        std::memcpy(block + kHeader - sizeof index, &index, sizeof index);
    }

    static void* AllocateForeign(std::size_t size)
    {
        if (size > SIZE_MAX - kHeader)
            return nullptr;
        auto* block = static_cast<std::byte*>(std::malloc(kHeader + size));
        if (!block)
            return nullptr;
        WriteIndex(block, kForeignIndex);
        return block + kHeader;
    }

    // Called under the lock; the block is allocated before the array grows, so a
    // failure leaves the allocator as it was.
    std::uint32_t AddBlock()
    {
        std::uint32_t index = mBlocks.GetCount();
        auto* block = static_cast<std::byte*>(::operator new(kHeader + sizeof(T)));
        if (mBlocks.Add(block) < 0)
        {
            ::operator delete(block);
            RaiseBadAlloc();
        }
        WriteIndex(block, index);
        return index;
    }

    ArrayBuffer<void*, N, 1600> mBlocks;
    ArrayBuffer<std::uint32_t, N, 1600> mFree;
    std::unique_ptr<Mutex> mLock;
};

template <class T, unsigned N, bool Locked>
class ReusePooled
{
public:
    // Never destroyed: a pool's thread that is still finishing while the process
    // exits (released on its own thread, or left running by a stop time-out) may
    // return its last blocks after static destruction has begun.
    static ReuseAllocator<T, N>& GetAllocator()
    {
        static auto* allocator = new ReuseAllocator<T, N>(Locked);
        return *allocator;
    }

    static void* operator new(std::size_t size)
    {
        void* storage = GetAllocator().Allocate(size);
        if (!storage)
            RaiseBadAlloc();
        return storage;
    }
    static void operator delete(void* storage) { GetAllocator().Free(storage); }
};

} // namespace ZV
