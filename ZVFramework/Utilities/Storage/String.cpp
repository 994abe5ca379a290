#include "ZVFramework/Utilities/Storage/String.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/ObjectBase/ObjectText.h"
#include "ZVFramework/Utilities/Storage/CaseMapping.h"
#include "ZVFramework/Utilities/Storage/NumberReader.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ZV
{

namespace
{

template <class C>
struct Names;
template <>
struct Names<char16_t>
{
    static constexpr const char* lock = "ZV::StringT<wchar_t,char>::Lock";
};
template <>
struct Names<char>
{
    static constexpr const char* lock = "ZV::StringT<char,wchar_t>::Lock";
};

// The length of text up to its NUL, but at most maxLength.
template <class C>
unsigned BoundedLength(const C* text, unsigned maxLength)
{
    unsigned n = 0;
    while (n < maxLength && text[n] != 0)
        ++n;
    return n;
}

constexpr char16_t kBlanks[] = u" \t\r\n";

} // namespace

template <class C, class O>
const RCPtr<LIBuffer>& StringT<C, O>::EmptyBuffer()
{
    // Never destroyed: a thread still running while the process exits may make strings.
    static const auto* empty = new StringT{C(0)};
    return empty->mBuffer;
}

template <class C, class O>
StringT<C, O>::StringT() : mBuffer(EmptyBuffer())
{
}

template <class C, class O>
StringT<C, O>::StringT(const StringT& other) : mBuffer(other.IsLocked() ? EmptyBuffer() : other.mBuffer)
{
    // A locked buffer is private: the copy takes the text instead.
    if (other.IsLocked())
        Assign(other.GetString());
}

template <class C, class O>
StringT<C, O>::StringT(const C* text) : StringT(text, kUpToNul)
{
}

template <class C, class O>
StringT<C, O>::StringT(const C* text, unsigned maxLength) : mBuffer(EmptyBuffer())
{
    Assign(text, maxLength);
}

template <class C, class O>
StringT<C, O>::StringT(C c) : mBuffer(LStringBuffer::Create(c == 0 ? sizeof(C) : 2 * sizeof(C)))
{
    Data()[0] = c;
}

template <class C, class O>
StringT<C, O>::StringT(const O* text)
{
    if constexpr (WideChar<C>)
        ConvertFromUtf8(*this, text, -1);
    else
        ConvertToUtf8(*this, text, -1);
}

template <class C, class O>
StringT<C, O>::StringT(const StringT<O, C>& other) : StringT(other.GetString())
{
}

template <class C, class O>
StringT<C, O>& StringT<C, O>::operator=(const StringT& other)
{
    if (this == &other)
        return *this;
    if (!IsLocked() && !other.IsLocked())
        mBuffer = other.mBuffer;
    else
        Assign(other.GetString());
    return *this;
}

template <class C, class O>
void StringT<C, O>::ReserveLocked(unsigned n)
{
    if (Capacity() >= n)
        return;
    if (std::uint64_t{n} * sizeof(C) > 0xFFFFFFFFu)
        RaiseBadAlloc();
    mBuffer->SetSize(n * sizeof(C));
    Data()[n - 1] = 0;
}

template <class C, class O>
void StringT<C, O>::Assign(const C* text, unsigned maxLength)
{
    if (!text || text[0] == 0 || maxLength == 0)
    {
        Clear();
        return;
    }
    unsigned n = BoundedLength(text, maxLength);
    if (IsLocked())
    {
        // A text taken from this very buffer always fits, so growing never moves the source.
        ReserveLocked(n + 1);
        std::memmove(Data(), text, n * sizeof(C));
        Data()[n] = 0;
        return;
    }
    RCPtr<LIBuffer> buffer = LStringBuffer::Create((n + 1) * sizeof(C), 0, false);
    auto* units = static_cast<C*>(buffer->GetData());
    std::memcpy(units, text, n * sizeof(C));
    units[n] = 0;
    mBuffer = std::move(buffer);
}

template <class C, class O>
void StringT<C, O>::Clear()
{
    if (IsLocked())
        Data()[0] = 0;
    else
        ShareEmpty();
}

template <class C, class O>
int StringT<C, O>::GetLength() const
{
    if (!IsLocked())
        return static_cast<int>(Capacity()) - 1;
    return static_cast<int>(BoundedLength(GetString(), Capacity()));
}

template <class C, class O>
StringT<C, O> StringT<C, O>::Mid(int start, int count) const
{
    std::int64_t length = GetLength();
    std::int64_t from = start;
    std::int64_t n = count;
    if (from < 0)
    {
        from += length;
        if (from < 0)
        {
            n += from;
            from = 0;
        }
    }
    // A negative count, given or left after the cut, gives the empty string.
    if (from >= length || n <= 0)
        return StringT();
    n = std::min(n, length - from);
    return StringT(GetString() + from, static_cast<unsigned>(n));
}

template <class C, class O>
StringT<C, O> StringT<C, O>::operator+(const StringT& other) const
{
    StringT result(*this);
    result.Append(other);
    return result;
}

template <class C, class O>
StringT<C, O> StringT<C, O>::ToUpper() const
{
    StringT result(*this);
    if constexpr (WideChar<C>)
        result.ReplaceEach(&CaseMapping::ToUpper);
    else
        result.ReplaceEach([](char c)
                           { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return result;
}

template <class C, class O>
template <class Map>
void StringT<C, O>::ReplaceEach(Map map)
{
    int length = GetLength();
    if (length == 0)
        return;
    bool locked = IsLocked();
    C* units = locked ? Data() : Lock(0);
    for (int i = 0; i < length; ++i)
        units[i] = map(units[i]);
    if (!locked)
        Unlock();
}

template <class C, class O>
void StringT<C, O>::Append(const StringT& other)
{
    int added = other.GetLength();
    if (added == 0)
        return;
    unsigned length = static_cast<unsigned>(GetLength());
    unsigned total = length + static_cast<unsigned>(added);
    if (IsLocked())
    {
        ReserveLocked(total + 1);
        Data()[total] = 0;
        std::memmove(Data() + length, other.GetString(), static_cast<unsigned>(added) * sizeof(C));
        return;
    }
    C* units = Lock(total + 1);
    std::memmove(units + length, other.GetString(), static_cast<unsigned>(added) * sizeof(C));
    Unlock();
}

template <class C, class O>
void StringT<C, O>::AppendChar(C c)
{
    Insert(static_cast<unsigned>(GetLength()), &c, 1);
}

template <class C, class O>
ZVRESULT StringT<C, O>::Insert(unsigned n, const StringT& other)
{
    unsigned length = static_cast<unsigned>(GetLength());
    if (n > length)
        return E_INVALIDARG;
    if (n == length)
        Append(other);
    else
        *this = Left(static_cast<int>(n)) + other + Mid(static_cast<int>(n));
    return S_OK;
}

template <class C, class O>
ZVRESULT StringT<C, O>::Insert(unsigned n, const C* text, unsigned count)
{
    return Insert(n, StringT(text, count));
}

template <class C, class O>
C* StringT<C, O>::Lock(unsigned n)
{
    if (IsLocked())
        return nullptr;
    if (n == 0)
        n = static_cast<unsigned>(GetLength()) + 1;
    if (std::uint64_t{n} * sizeof(C) > 0xFFFFFFFFu)
        RaiseBadAlloc();
    if (mBuffer->GetReferenceCount() > 1)
    {
        RCPtr<LIBuffer> copy = mBuffer->CopyRange(n * sizeof(C), 0);
        if (!copy)
            Raise<std::runtime_error>({Names<C>::lock, "utilities\\Storage/StringT", 760});
        mBuffer = std::move(copy);
    }
    mBuffer->SetUnshareable(true);
    mBuffer->SetSize(n * sizeof(C));
    Data()[n - 1] = 0;
    return Data();
}

template <class C, class O>
ZVRESULT StringT<C, O>::Unlock()
{
    if (!IsLocked())
        return S_FALSE;
    unsigned length = BoundedLength(GetString(), Capacity());
    if (length == 0)
    {
        ShareEmpty();
        return S_OK;
    }
    // A writer that filled the whole area without a NUL still gets a terminated text.
    mBuffer->SetUnshareable(false);
    mBuffer->SetSize((length + 1) * sizeof(C));
    Data()[length] = 0;
    return S_OK;
}

template <class C, class O>
bool StringT<C, O>::IsEqual(const C* text) const
{
    if (!text || text[0] == 0)
        return IsEmpty();
    // One pass to the first difference: map keys and names are compared often and mostly differ early.
    const C* own = GetString();
    while (*own != 0 && *own == *text)
    {
        ++own;
        ++text;
    }
    return *own == *text;
}

template <class C, class O>
bool StringT<C, O>::operator==(const StringT& other) const
{
    return mBuffer.Get() == other.mBuffer.Get() || IsEqual(other.GetString());
}

template <class C, class O>
bool StringT<C, O>::operator<(const StringT& other) const
{
    const C* own = GetString();
    const C* theirs = other.GetString();
    if (own == theirs)
        return false;
    // As IsEqual, one pass; characters order as the standard strings order them (UTF-8 bytes unsigned),
    // and the end of a text (0) is below every character, so a prefix comes first.
    while (*own != 0 && *own == *theirs)
    {
        ++own;
        ++theirs;
    }
    return std::char_traits<C>::lt(*own, *theirs);
}

template <class C, class O>
int StringT<C, O>::Find(const StringT& needle) const
{
    std::size_t at = std::basic_string_view<C>(GetString()).find(needle.GetString());
    return at == std::basic_string_view<C>::npos ? -1 : static_cast<int>(at);
}

template <class C, class O>
int StringT<C, O>::Find(const StringT& needle, int start) const
{
    // The search runs in Mid(start); a negative start counts from the end as Mid does.
    int length = GetLength();
    int from = start < 0 ? std::max(start + length, 0) : start;
    int at = Mid(start).Find(needle);
    return at < 0 ? -1 : from + at;
}

template <class C, class O>
int StringT<C, O>::Find(C c, int start) const
{
    std::size_t at =
        std::basic_string_view<C>(GetString()).find(c, static_cast<std::size_t>(std::max(start, 0)));
    return at == std::basic_string_view<C>::npos ? -1 : static_cast<int>(at);
}

template <class C, class O>
int StringT<C, O>::ReverseFind(char c) const
{
    // A byte outside ASCII is no character on its own.
    if (c == 0 || static_cast<unsigned char>(c) >= 0x80)
        return -1;
    std::size_t at = std::basic_string_view<C>(GetString()).rfind(static_cast<C>(c));
    return at == std::basic_string_view<C>::npos ? -1 : static_cast<int>(at);
}

// The narrow twin is instantiated before the wide-only members are defined, so that only the
// members it has are instantiated for it.
template class StringT<char, char16_t>;

template <class C, class O>
void StringT<C, O>::AssignNarrow(const char* text, int length) requires WideChar<C>
{
    if (!text || length == 0 || text[0] == 0)
    {
        Clear();
        return;
    }
    StringT<char, char16_t> bytes(text, static_cast<unsigned>(length));
    if (IsLocked())
    {
        Assign(StringT(bytes).GetString());
        return;
    }
    ConvertFromUtf8(*this, bytes.GetString(), -1);
    if (IsEmpty())
        ShareEmpty();
}

template <class C, class O>
int StringT<C, O>::ToInt() const requires WideChar<C>
{
    return ReadInt(GetString());
}

template <class C, class O>
double StringT<C, O>::ToDouble() const requires WideChar<C>
{
    return ReadDouble(GetString());
}

template <class C, class O>
StringT<C, O> StringT<C, O>::ToLower() const requires WideChar<C>
{
    StringT result(*this);
    result.ReplaceEach(&CaseMapping::ToLower);
    return result;
}

template <class C, class O>
StringT<C, O> StringT<C, O>::TrimLeft() const requires WideChar<C>
{
    return TrimLeft(kBlanks);
}

template <class C, class O>
StringT<C, O> StringT<C, O>::TrimLeft(const StringT& set) const requires WideChar<C>
{
    std::basic_string_view<C> text(GetString());
    std::size_t k = text.find_first_not_of(set.GetString());
    return k == std::basic_string_view<C>::npos ? *this : Mid(static_cast<int>(k));
}

template <class C, class O>
StringT<C, O> StringT<C, O>::TrimRight() const requires WideChar<C>
{
    std::basic_string_view<C> text(GetString());
    std::size_t k = text.find_last_not_of(kBlanks);
    return k == std::basic_string_view<C>::npos ? StringT() : Left(static_cast<int>(k + 1));
}

template <class C, class O>
StringT<C, O> StringT<C, O>::Trim() const requires WideChar<C>
{
    return TrimRight().TrimLeft();
}

template <class C, class O>
StringT<O, C> StringT<C, O>::ToNarrow() const requires WideChar<C>
{
    return StringT<O, C>(*this);
}

template <class C, class O>
void StringT<C, O>::AppendChar(char c) requires WideChar<C>
{
    const char text[2] = {c, 0};
    Append(StringT(text));
}

template <class C, class O>
ZVRESULT StringT<C, O>::Insert(unsigned n, const char* text) requires WideChar<C>
{
    return Insert(n, StringT(text));
}

template <class C, class O>
void StringT<C, O>::ReplaceAny(const C* set, C replacement) requires WideChar<C>
{
    if (replacement == 0 || !set || set[0] == 0)
        return;
    std::basic_string_view<C> members(set);
    ReplaceEach([members, replacement](C c) { return members.find(c) == members.npos ? c : replacement; });
}

template <class C, class O>
bool StringT<C, O>::operator==(const char* narrowText) const requires WideChar<C>
{
    return IsEqual(StringT(narrowText).GetString());
}

template class StringT<char16_t, char>;

namespace
{

// Installed with the string code itself: what asks an object for its default text holds a string.
[[maybe_unused]] const bool kObjectTextMakerInstalled =
    (SetObjectTextMaker([](const std::string& text) { return String(text.c_str()); }), true);

} // namespace

namespace
{

// Splits the digits of a magnitude around the implied point; the sign goes in front.
String PlaceDecimalPoint(bool negative, String digits, int decimals)
{
    if (decimals <= 0)
        return negative ? u"-" + digits : digits;
    while (digits.GetLength() < decimals)
        digits = u"0" + digits;
    int k = digits.GetLength() - decimals;
    String text = digits.Left(k) + u"." + digits.Mid(k);
    return negative ? u"-" + text : text;
}

} // namespace

String FixedPointToString(int value, int decimals)
{
    std::int64_t wide = value;
    return PlaceDecimalPoint(wide < 0, String::Format(u"%I64d", wide < 0 ? -wide : wide), decimals);
}

String FixedPointToString(unsigned value, int decimals)
{
    return PlaceDecimalPoint(false, String::Format(u"%u", value), decimals);
}

String DoubleToString(double value, int decimals)
{
    if (decimals < 0)
        return String::Format(u"%lf", value);
    return String::Format(String::Format(u"%%.%dlf", decimals).GetString(), value);
}

} // namespace ZV
