#pragma once
// The one virtual interface of every list: any code can walk, copy or append any
// list without knowing its storage. A position is the address of an element;
// stepping and reading are asked of the container, so one iterator type serves
// every storage. Containers have no lock: their owners guard them.

#include "ZVFramework/ObjectBase/Result.h"

#include <algorithm>
#include <cstdint>

namespace ZV
{

// A container and a position in it. Container is const for read-only walks.
template <class Container, class Element>
class IterableIterator
{
public:
    IterableIterator(Container& container, const std::remove_const_t<Element>* position)
        : mContainer(&container), mPosition(position)
    {
    }

    Element& operator*() const { return *mContainer->Dereference(mPosition); }
    Element* operator->() const { return mContainer->Dereference(mPosition); }
    IterableIterator& operator++()
    {
        mPosition = mContainer->Advance(mPosition, 1);
        return *this;
    }
    bool operator==(const IterableIterator& other) const { return mPosition == other.mPosition; }
    const std::remove_const_t<Element>* GetPosition() const { return mPosition; }

private:
    Container* mContainer;
    const std::remove_const_t<Element>* mPosition;
};

template <class T>
class IIterable
{
public:
    using Iterator = IterableIterator<IIterable, T>;
    using ConstIterator = IterableIterator<const IIterable, const T>;

    virtual ~IIterable() = default;

    virtual std::uint32_t GetCount() const = 0;
    virtual std::uint32_t GetMaxCount() const { return 0x7FFFFFFF; }
    virtual ConstIterator Begin() const { return ConstIterator(*this, GetFirst()); }
    virtual Iterator Begin() { return Iterator(*this, GetFirst()); }
    virtual ConstIterator End() const { return ConstIterator(*this, GetEnd()); }
    virtual Iterator End() { return Iterator(*this, GetEnd()); }
    virtual const T* Dereference(const T* position) const { return position; }
    virtual T* Dereference(const T* position) { return const_cast<T*>(position); }
    // No bounds check: the caller tests i against GetCount.
    virtual T* GetAt(std::uint32_t i)
    {
        auto position = Begin();
        for (; i != 0; --i)
            ++position;
        return &*position;
    }
    virtual const T* GetAtConst(std::uint32_t i) const
    {
        auto position = Begin();
        for (; i != 0; --i)
            ++position;
        return &*position;
    }
    // Moves by n elements, never before the first nor past the end.
    virtual const T* Advance(const T* position, std::int32_t n) const = 0;
    // Null for an empty container, so that Begin equals End.
    virtual const T* GetFirst() const = 0;
    virtual const T* GetEnd() const = 0;
    // Each returns the new count, or a negative code.
    virtual ZVRESULT SetCount(std::uint32_t n) = 0;
    virtual ZVRESULT InsertItems(std::uint32_t i, std::uint32_t n) = 0;
    virtual ZVRESULT RemoveItems(std::uint32_t i, std::uint32_t n) = 0;
    virtual ZVRESULT RemoveAll() { return SetCount(0) == 0 ? S_OK : E_FAIL; }
    virtual ZVRESULT InsertItem(std::uint32_t i, const T& value) = 0;
    virtual ZVRESULT RemoveItem(std::uint32_t i, T& out) = 0;
    virtual ZVRESULT AppendAll(const IIterable& other) = 0;
    virtual ZVRESULT Add(const T& value) { return InsertItem(GetCount(), value); }
    virtual ZVRESULT RemoveLast(T& out) { return RemoveItem(GetCount() - 1, out); }
    virtual ZVRESULT Assign(const IIterable& other)
    {
        // Emptying first would lose the elements of a self-assignment.
        if (&other == this)
            return static_cast<ZVRESULT>(GetCount());
        SetCount(0);
        return AppendAll(other);
    }
    virtual ZVRESULT Swap(std::uint32_t i, std::uint32_t j) = 0;

    // Index of the first element equal to value, or -1.
    std::int32_t IndexOf(const T& value) const
    {
        std::int32_t index = 0;
        for (auto position = Begin(), end = End(); position != end; ++position, ++index)
            if (*position == value)
                return index;
        return -1;
    }

    // Same count and pairwise equal elements, in order.
    bool operator==(const IIterable& other) const
    {
        std::uint32_t count = GetCount();
        if (count != other.GetCount())
            return false;
        auto mine = Begin();
        auto theirs = other.Begin();
        for (; count != 0; --count, ++mine, ++theirs)
            if (!(*mine == *theirs))
                return false;
        return true;
    }
};

// An iterable over one contiguous block of elements.
template <class T>
class IArray : public IIterable<T>
{
public:
    virtual const T* GetDataConst() const = 0;
    virtual T* GetData() = 0;

    T* GetAt(std::uint32_t i) override { return GetData() + i; }
    const T* GetAtConst(std::uint32_t i) const override { return GetDataConst() + i; }
    const T* GetFirst() const override { return this->GetCount() != 0 ? GetDataConst() : nullptr; }
    const T* GetEnd() const override
    {
        return this->GetCount() != 0 ? GetDataConst() + this->GetCount() : nullptr;
    }
    const T* Advance(const T* position, std::int32_t n) const override
    {
        const T* first = GetFirst();
        if (!first)
            return nullptr;
        std::int64_t index = (position - first) + static_cast<std::int64_t>(n);
        return first + std::clamp<std::int64_t>(index, 0, this->GetCount());
    }

protected:
    // Grows by other's count and copies other's elements, walked with its own
    // iterator, into the new tail. Walking after the resize also serves self-appends.
    ZVRESULT AppendCopies(const IIterable<T>& other)
    {
        std::uint32_t n = other.GetCount();
        std::uint32_t count = this->GetCount();
        if (n == 0)
            return static_cast<ZVRESULT>(count);
        if (static_cast<std::uint64_t>(count) + n > this->GetMaxCount() ||
            this->SetCount(count + n) != static_cast<ZVRESULT>(count + n))
            return E_FAIL;
        T* out = GetData() + count;
        auto position = other.Begin();
        for (std::uint32_t k = 0; k != n; ++k, ++position)
            out[k] = *position;
        return static_cast<ZVRESULT>(count + n);
    }
};

} // namespace ZV
