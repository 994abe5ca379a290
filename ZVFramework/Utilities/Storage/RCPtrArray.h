#pragma once
// Arrays of smart pointers over a pointer buffer. Each slot is one object pointer
// that owns one reference (null allowed); a smart pointer is exactly one object
// pointer, so the slots are smart pointers in place, moving a slot moves its
// reference and zero bytes are null. RCPtrArray is the same storage seen as
// writable pointers. Element access is not checked; a bad removal raises
// "Out of Range". No lock; the owner guards the array.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <cstring>
#include <limits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ZV
{

namespace RCPtrArrayDetail
{
// Raises "Out of Range" from RemoveItem of ZV::RCPtrArray (writable) or ZV::ConstRCPtrArray.
[[noreturn]] void RaiseBadIndex(bool writable, const std::type_info& type, unsigned g, unsigned s);
} // namespace RCPtrArrayDetail

template <class T, unsigned G = 1, unsigned S = 0>
class ConstRCPtrArray : public IArray<ConstRCPtr<T>>
{
    static_assert(sizeof(RCPtr<T>) == sizeof(T*) && std::is_standard_layout_v<RCPtr<T>>,
                  "slots are smart pointers in place");

public:
    // count null elements, with room reserved for capacity elements. A count or capacity whose bytes do
    // not fit the 32-bit size raises the out-of-memory exception.
    explicit ConstRCPtrArray(std::uint32_t count = 0, std::uint32_t capacity = 0)
        : mBuffer(SlotBytes(count), capacity > count ? SlotBytes(capacity) : 0, true)
    {
    }
    ConstRCPtrArray(const ConstRCPtrArray&) = delete;
    ConstRCPtrArray& operator=(const ConstRCPtrArray&) = delete;
    ~ConstRCPtrArray() override { Resize(0, false); }

    // The null element, the value of an empty slot.
    static const RCPtr<T>& GetNull()
    {
        static const RCPtr<T> null;
        return null;
    }

    std::uint32_t GetCount() const override { return mBuffer.GetSize() / Slot; }
    ConstRCPtr<T>* GetData() override { return Slots<ConstRCPtr<T>>(); }
    const ConstRCPtr<T>* GetDataConst() const override { return Slots<ConstRCPtr<T>>(); }
    ZVRESULT SetCount(std::uint32_t n) override { return Resize(n, false); }
    ZVRESULT InsertItems(std::uint32_t i, std::uint32_t n) override { return Open(i, n); }
    ZVRESULT RemoveItems(std::uint32_t i, std::uint32_t n) override { return Remove(i, n, false); }
    ZVRESULT InsertItem(std::uint32_t i, const ConstRCPtr<T>& value) override { return Store(i, value); }
    ZVRESULT RemoveItem(std::uint32_t i, ConstRCPtr<T>& out) override { return TakeOut(i, out, false); }
    ZVRESULT AppendAll(const IIterable<ConstRCPtr<T>>& other) override { return this->AppendCopies(other); }
    ZVRESULT RemoveLast(ConstRCPtr<T>& out) override { return TakeLast(out, false); }
    ZVRESULT Swap(std::uint32_t i, std::uint32_t j) override
    {
        if (i >= GetCount() || j >= GetCount())
            return E_INVALIDARG;
        std::swap(Slots<ConstRCPtr<T>>()[i], Slots<ConstRCPtr<T>>()[j]);
        return S_OK;
    }

protected:
    static constexpr unsigned Slot = sizeof(void*);

    static std::uint32_t SlotBytes(std::uint32_t n)
    {
        if (n > std::numeric_limits<std::uint32_t>::max() / Slot)
            RaiseBadAlloc();
        return n * Slot;
    }

    template <class E>
    E* Slots() const
    {
        return reinterpret_cast<E*>(mBuffer.GetData());
    }

    ZVRESULT Resize(std::uint32_t n, bool writable)
    {
        std::uint32_t count = GetCount();
        if (n < count)
            return Remove(n, count - n, writable);
        if (n == count)
            return static_cast<ZVRESULT>(n);
        if (n > std::numeric_limits<std::uint32_t>::max() / Slot)
            return E_FAIL;
        mBuffer.SetSize(n * Slot);
        std::memset(static_cast<void*>(mBuffer.GetElements() + count), 0, (n - count) * Slot);
        return static_cast<ZVRESULT>(n);
    }

    ZVRESULT Open(std::uint32_t i, std::uint32_t n)
    {
        std::uint32_t count = GetCount();
        if (n == 0)
            return static_cast<ZVRESULT>(count);
        if (i > count)
            return E_INVALIDARG;
        if (static_cast<std::uint64_t>(count) + n > this->GetMaxCount())
            return E_FAIL;
        Resize(count + n, false);
        T** slots = mBuffer.GetElements();
        std::memmove(static_cast<void*>(slots + i + n), slots + i, (count - i) * Slot);
        std::memset(static_cast<void*>(slots + i), 0, n * Slot);
        return static_cast<ZVRESULT>(count + n);
    }

    // The removed references are released only once the array is whole again,
    // oldest first, because a release may run code that uses this array.
    ZVRESULT Remove(std::uint32_t i, std::uint32_t n, bool writable)
    {
        std::uint32_t count = GetCount();
        if (n == 0)
            return static_cast<ZVRESULT>(count);
        if (i >= count || n > count - i)
            RCPtrArrayDetail::RaiseBadIndex(writable, typeid(T), G, S);
        std::vector<ConstRCPtr<T>> removed;
        removed.reserve(n);
        ConstRCPtr<T>* slots = Slots<ConstRCPtr<T>>();
        for (std::uint32_t k = i; k != i + n; ++k)
            removed.push_back(std::move(slots[k]));
        Close(i, n);
        return static_cast<ZVRESULT>(GetCount());
    }

    template <class E>
    ZVRESULT Store(std::uint32_t i, const E& value)
    {
        E copy = value; // value may be a slot that the insertion moves
        ZVRESULT result = Open(i, 1);
        if (result < 0)
            return result;
        Slots<E>()[i] = std::move(copy);
        return static_cast<ZVRESULT>(i);
    }

    template <class E>
    ZVRESULT TakeOut(std::uint32_t i, E& out, bool writable)
    {
        if (i >= GetCount())
            RCPtrArrayDetail::RaiseBadIndex(writable, typeid(T), G, S);
        out = nullptr;
        out = std::move(Slots<E>()[i]);
        Close(i, 1);
        return static_cast<ZVRESULT>(GetCount());
    }

    template <class E>
    ZVRESULT TakeLast(E& out, bool writable)
    {
        out = nullptr;
        std::uint32_t count = GetCount();
        if (count == 0)
            return E_FAIL;
        out = std::move(Slots<E>()[count - 1]);
        return Resize(count - 1, writable);
    }

private:
    // Drops n emptied slots at i, moving the tail down.
    void Close(std::uint32_t i, std::uint32_t n)
    {
        std::uint32_t count = GetCount();
        T** slots = mBuffer.GetElements();
        std::memmove(static_cast<void*>(slots + i), slots + i + n, (count - i - n) * Slot);
        mBuffer.SetSize((count - n) * Slot);
    }

    BufferT<Slot * G, Slot * S, 8, T**, &GetSystemAllocator> mBuffer;
};

// The writable array's members hide the read-only view's overloads on purpose: through the
// writable array, elements are writable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
template <class T, unsigned G = 1, unsigned S = 0>
class RCPtrArray : public IArray<RCPtr<T>>, public ConstRCPtrArray<T, G, S>
{
    using Writable = IArray<RCPtr<T>>;
    using Base = ConstRCPtrArray<T, G, S>;

public:
    using Base::Base;
    // Both views sit on one storage: the destructor of the read-only part releases it.

    using Writable::Add;
    using Writable::Advance;
    using Writable::Assign;
    using Writable::Begin;
    using Writable::Dereference;
    using Writable::End;
    using Writable::GetAt;
    using Writable::GetAtConst;
    using Writable::GetEnd;
    using Writable::GetFirst;
    using Writable::GetMaxCount;
    using Writable::IndexOf;
    using Writable::RemoveAll;
    using Writable::operator==;
    // Two arrays of one type compare through an exact overload: with only the base's operator, the
    // comparison and its reversed form would be equally good candidates.
    bool operator==(const RCPtrArray& other) const { return Writable::operator==(other); }

    std::uint32_t GetCount() const override { return Base::GetCount(); }
    RCPtr<T>* GetData() override { return this->template Slots<RCPtr<T>>(); }
    const RCPtr<T>* GetDataConst() const override { return this->template Slots<RCPtr<T>>(); }
    ZVRESULT SetCount(std::uint32_t n) override { return this->Resize(n, true); }
    ZVRESULT InsertItems(std::uint32_t i, std::uint32_t n) override { return this->Open(i, n); }
    ZVRESULT RemoveItems(std::uint32_t i, std::uint32_t n) override { return this->Remove(i, n, true); }
    ZVRESULT InsertItem(std::uint32_t i, const RCPtr<T>& value) override { return this->Store(i, value); }
    ZVRESULT RemoveItem(std::uint32_t i, RCPtr<T>& out) override { return this->TakeOut(i, out, true); }
    ZVRESULT AppendAll(const IIterable<RCPtr<T>>& other) override { return Writable::AppendCopies(other); }
    ZVRESULT RemoveLast(RCPtr<T>& out) override { return this->TakeLast(out, true); }
    ZVRESULT Swap(std::uint32_t i, std::uint32_t j) override { return Base::Swap(i, j); }
};
#pragma GCC diagnostic pop

} // namespace ZV
