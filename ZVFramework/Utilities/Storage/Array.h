#pragma once
// Elements held by value in a contiguous growable vector. Unlike the buffered
// arrays, element access is checked: a bad index raises the standard library's
// out_of_range. No lock; the owner guards it.

#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace ZV
{

template <class T>
class Array : public IArray<T>
{
public:
    Array() = default;
    Array(const Array&) = default;
    Array(Array&&) noexcept = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;

    std::uint32_t GetCount() const override { return static_cast<std::uint32_t>(mItems.size()); }
    T* GetData() override { return mItems.empty() ? nullptr : mItems.data(); }
    const T* GetDataConst() const override { return mItems.empty() ? nullptr : mItems.data(); }

    T* GetAt(std::uint32_t i) override
    {
        Check(i);
        return &mItems[i];
    }
    const T* GetAtConst(std::uint32_t i) const override
    {
        Check(i);
        return &mItems[i];
    }

    ZVRESULT SetCount(std::uint32_t n) override
    {
        mItems.resize(n);
        return Count();
    }
    ZVRESULT InsertItems(std::uint32_t i, std::uint32_t n) override
    {
        if (i > mItems.size())
            return E_INVALIDARG;
        mItems.insert(mItems.begin() + i, n, T());
        return Count();
    }
    ZVRESULT RemoveItems(std::uint32_t i, std::uint32_t n) override
    {
        if (i >= mItems.size() || n > mItems.size() - i)
            return E_INVALIDARG;
        mItems.erase(mItems.begin() + i, mItems.begin() + i + n);
        return Count();
    }
    ZVRESULT InsertItem(std::uint32_t i, const T& value) override
    {
        if (i > mItems.size())
            return E_INVALIDARG;
        mItems.insert(mItems.begin() + i, value);
        return static_cast<ZVRESULT>(i);
    }
    ZVRESULT RemoveItem(std::uint32_t i, T& out) override
    {
        out = *GetAt(i);
        return RemoveItems(i, 1);
    }
    ZVRESULT AppendAll(const IIterable<T>& other) override { return this->AppendCopies(other); }
    ZVRESULT Swap(std::uint32_t i, std::uint32_t j) override
    {
        if (i >= mItems.size() || j >= mItems.size())
            return E_INVALIDARG;
        std::swap(mItems[i], mItems[j]);
        return S_OK;
    }

private:
    ZVRESULT Count() const { return static_cast<ZVRESULT>(mItems.size()); }
    void Check(std::uint32_t i) const
    {
        if (i >= mItems.size())
            throw std::out_of_range("invalid vector<T> subscript");
    }

    std::vector<T> mItems;
};

} // namespace ZV
