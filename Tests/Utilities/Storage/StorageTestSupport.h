#pragma once
// What several storage tests read back: an array's elements and a string's code units, as standard
// containers that GoogleTest compares and prints.

#include "ZVFramework/Utilities/Storage/String.h"

#include <string>
#include <type_traits>
#include <vector>

namespace StorageTest
{

template <class A>
auto Contents(A& array)
{
    using Element = std::remove_cv_t<std::remove_reference_t<decltype(*array.GetData())>>;
    return std::vector<Element>(array.GetData(), array.GetData() + array.GetCount());
}

inline std::u16string Text(const ZV::String& s)
{
    return s.GetString();
}

} // namespace StorageTest
