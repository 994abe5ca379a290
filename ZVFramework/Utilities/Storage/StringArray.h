#pragma once
// An array of strings with text search. No lock; the owner guards it.

#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

template <class C, class O>
class StringArrayT : public Array<StringT<C, O>>
{
public:
    // The first index from start whose element shares text's buffer or equals
    // it (without case, letters compare in ASCII); -1 when none.
    std::int32_t Find(const StringT<C, O>& text, bool caseSensitive, std::uint32_t start) const
    {
        for (std::uint32_t i = start; i < this->GetCount(); ++i)
        {
            const StringT<C, O>& element = *this->GetAtConst(i);
            if (element.GetString() == text.GetString() ||
                (caseSensitive ? element == text : EqualWithoutCase(element.GetString(), text.GetString())))
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // The first index from start whose element contains text; without case both sides are
    // lower-cased first. -1 when none.
    std::int32_t FindContaining(const StringT<C, O>& text, bool caseSensitive,
                                std::uint32_t start) const requires WideChar<C>
    {
        const StringT<C, O> needle = caseSensitive ? text : text.ToLower();
        for (std::uint32_t i = start; i < this->GetCount(); ++i)
        {
            const StringT<C, O>& element = *this->GetAtConst(i);
            if ((caseSensitive ? element : element.ToLower()).Find(needle) >= 0)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // The last index whose element's characters are that very pointer; -1 when none.
    std::int32_t FindByData(const C* characters) const
    {
        for (std::int32_t i = static_cast<std::int32_t>(this->GetCount()) - 1; i >= 0; --i)
            if (this->GetAtConst(static_cast<std::uint32_t>(i))->GetString() == characters)
                return i;
        return -1;
    }

private:
    static C Lower(C c) { return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c; }
    static bool EqualWithoutCase(const C* a, const C* b)
    {
        for (; Lower(*a) == Lower(*b); ++a, ++b)
            if (*a == 0)
                return true;
        return false;
    }
};

using StringArray = StringArrayT<char16_t, char>;

} // namespace ZV
