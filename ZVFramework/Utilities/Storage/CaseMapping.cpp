#include "ZVFramework/Utilities/Storage/CaseMapping.h"

#include <algorithm>
#include <iterator>

namespace ZV::CaseMapping
{

namespace
{

// Every stride-th code point from first to last maps to itself plus delta.
struct CaseRange
{
    char16_t first;
    char16_t last;
    int stride;
    int delta;
};

#include "ZVFramework/Utilities/Storage/CaseTable.inc"

template <std::size_t N>
char16_t Map(const CaseRange (&table)[N], char16_t c)
{
    auto after = std::upper_bound(std::begin(table), std::end(table), c,
                                  [](char16_t value, const CaseRange& range) { return value < range.first; });
    if (after == std::begin(table))
        return c;
    const CaseRange& range = *std::prev(after);
    if (c > range.last || (c - range.first) % range.stride != 0)
        return c;
    return static_cast<char16_t>(c + range.delta);
}

} // namespace

char16_t ToLower(char16_t c)
{
    return Map(kToLower, c);
}

char16_t ToUpper(char16_t c)
{
    return Map(kToUpper, c);
}

} // namespace ZV::CaseMapping
