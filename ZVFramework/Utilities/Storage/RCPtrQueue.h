#pragma once
// A first-in first-out ring of smart pointers that keeps one slot free: the
// number of queued items is (write - read) modulo the slot count, and a full ring
// grows by exactly one slot, keeping arrival order. The ring never shrinks.
// When built with a mutex, Enqueue, Dequeue and GetCount take it, so any thread
// may enqueue; Dequeue tests the count before it takes the mutex for the removal,
// so a guarded queue has a single consumer.

#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <typeinfo>

namespace ZV
{

namespace RCPtrQueueDetail
{
// Raises the "Runtime Error" of Dequeue on an empty queue.
[[noreturn]] void RaiseEmpty(const std::type_info& type, unsigned slots);
} // namespace RCPtrQueueDetail

template <class T, unsigned N>
class RCPtrQueue
{
public:
    RCPtrQueue(Mutex* mutex, std::uint32_t slots) : mRing(slots), mMutex(mutex) {}
    RCPtrQueue(const RCPtrQueue&) = delete;
    RCPtrQueue& operator=(const RCPtrQueue&) = delete;

    ZVRESULT Enqueue(const RCPtr<T>& value)
    {
        Guard guard(mMutex);
        std::int32_t slots = static_cast<std::int32_t>(mRing.GetCount());
        if (slots == 0)
        {
            mRing.SetCount(2);
            mWrite = mRead = 0;
            slots = 2;
        }
        if (Queued(slots) == slots - 1)
        {
            // Open one slot before the unread part and move that part up by one.
            if (mRead < mWrite)
                ++mWrite;
            mRing.InsertItem(static_cast<std::uint32_t>(mRead), mRing.GetNull());
            ++slots;
            mRead = (mRead + 1) % slots;
        }
        std::int32_t slot = mWrite;
        mWrite = (mWrite + 1) % slots;
        *mRing.GetAt(static_cast<std::uint32_t>(slot)) = value;
        return S_OK;
    }

    // The oldest value; raises "Runtime Error" when the queue is empty.
    RCPtr<T> Dequeue()
    {
        if (GetCount() == 0)
            RCPtrQueueDetail::RaiseEmpty(typeid(T), N);
        Guard guard(mMutex);
        RCPtr<T> result = std::move(*mRing.GetAt(static_cast<std::uint32_t>(mRead)));
        mRead = (mRead + 1) % static_cast<std::int32_t>(mRing.GetCount());
        return result;
    }

    std::uint32_t GetCount() const
    {
        Guard guard(mMutex);
        std::int32_t slots = static_cast<std::int32_t>(mRing.GetCount());
        return slots == 0 ? 0 : static_cast<std::uint32_t>(Queued(slots));
    }

    std::uint32_t GetSlotCount() const
    {
        Guard guard(mMutex);
        return mRing.GetCount();
    }

private:
    // Holds the queue's mutex, when it has one, for a scope.
    class Guard
    {
    public:
        explicit Guard(Mutex* mutex) : mMutex(mutex)
        {
            if (mMutex)
                mMutex->Lock();
        }
        ~Guard()
        {
            if (mMutex)
                mMutex->Unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Mutex* mMutex;
    };

    std::int32_t Queued(std::int32_t slots) const
    {
        std::int32_t queued = mWrite - mRead;
        return queued < 0 ? queued + slots : queued;
    }

    RCPtrArray<T, N, N> mRing;
    std::int32_t mWrite = 0;
    std::int32_t mRead = 0;
    Mutex* mMutex;
};

} // namespace ZV
