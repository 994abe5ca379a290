#pragma once
// Sorting of an array range in place and of an index list over an array.
// Both raise "Out of Range" when the range passes the array's end.

#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace ZV::ArrayUtils
{

namespace Detail
{
// Raises "Out of Range" unless start + count lies within count elements.
void CheckRange(std::uint32_t start, std::uint32_t count, std::uint32_t size, const char* function, int line);
} // namespace Detail

// Sorts elements start .. start + count - 1 with less; equal elements keep their order.
template <class T, class Less>
void Sort(IArray<T>& array, std::uint32_t start, std::uint32_t count, Less less)
{
    if (count < 2)
        return;
    Detail::CheckRange(start, count, array.GetCount(), "ZV::ArrayUtils::Sort", 254);
    T* first = array.GetData() + start;
    std::stable_sort(first, first + count, less);
}

// Fills indexes with start .. start + count - 1 and sorts them with less, a
// predicate on two indexes into array.
template <class T, class Less>
void SortIndecies(IArray<std::uint32_t>& indexes, const IIterable<T>& array, std::uint32_t start,
                  std::uint32_t count, Less less)
{
    Detail::CheckRange(start, count, array.GetCount(), "ZV::ArrayUtils::SortIndecies", 266);
    indexes.SetCount(count);
    if (count == 0)
        return;
    std::uint32_t* first = indexes.GetData();
    std::iota(first, first + count, start);
    if (count >= 2)
        std::stable_sort(first, first + count, less);
}

} // namespace ZV::ArrayUtils
