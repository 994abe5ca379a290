#pragma once
// The copy-on-write string of both widths. StringT<char16_t, char> is the system
// string (UTF-16); StringT<char, char16_t> its UTF-8 twin. The text lives in a
// reference-counted LStringBuffer that copies share until one of them changes
// it. Lock hands out a private writable area inside the string's own buffer and
// Unlock turns it back into a shared text. Strings sharing one buffer may live
// on different threads; one string object is used by one thread at a time.

#include "ZVFramework/ObjectBase/StringFwd.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"
#include "ZVFramework/Utilities/Storage/StringFormat.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

namespace ZV
{

template <class C>
concept WideChar = std::is_same_v<C, char16_t>;

template <class C, class O>
class StringArrayT;

template <class C, class O>
class StringT
{
public:
    using CharType = C;
    using OtherType = O;
    // A maximum length that means "up to the terminating NUL".
    static constexpr unsigned kUpToNul = 0x7ffffffe;

    StringT();
    StringT(const StringT& other);
    StringT(const C* text);
    StringT(const C* text, unsigned maxLength);
    // c = 0 gives a private empty buffer; this is how the shared empty buffer is made.
    explicit StringT(C c);
    // Conversion from the other width; a bad sequence ends the text there.
    StringT(const O* text);
    StringT(const StringT<O, C>& other);
    virtual ~StringT() = default;

    StringT& operator=(const StringT& other);

    // Sets the text to at most maxLength characters, stopping at the NUL. A
    // locked string takes the text in place, growing its area when needed.
    void Assign(const C* text, unsigned maxLength = kUpToNul);
    // UTF-8 bytes, at most length of them (kUpToNul: up to the NUL).
    void AssignNarrow(const char* text, int length = kUpToNul) requires WideChar<C>;
    void Clear();

    int GetLength() const;
    bool IsEmpty() const { return GetString()[0] == 0; }
    // Valid until the string changes or dies.
    const C* GetString() const { return static_cast<const C*>(mBuffer->GetData()); }
    C operator[](int index) const { return GetString()[index]; }
    int ToInt() const requires WideChar<C>;
    double ToDouble() const requires WideChar<C>;

    StringT Mid(int start, int count) const;
    StringT Mid(int start) const { return Mid(start, GetLength() - start); }
    StringT Left(int n) const { return Mid(0, n); }
    StringT Right(int n) const { return Mid(-n, n); }
    StringT operator+(const StringT& other) const;
    StringT ToLower() const requires WideChar<C>;
    StringT ToUpper() const;
    StringT TrimLeft() const requires WideChar<C>;
    StringT TrimLeft(const StringT& set) const requires WideChar<C>;
    StringT TrimRight() const requires WideChar<C>;
    StringT Trim() const requires WideChar<C>;
    StringT<O, C> ToNarrow() const requires WideChar<C>;

    // printf-style formatting with the Windows wide conventions: %s takes a wide
    // text, %S a narrow (UTF-8) one, %c a wide character; "l" means 32 bits.
    template <class... Args>
    static StringT Format(const char16_t* format, const Args&... args) requires WideChar<C>
    {
        std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
        return StringT(FormatText(format, list).c_str());
    }

    void Append(const StringT& other);
    StringT& operator+=(const StringT& other)
    {
        Append(other);
        return *this;
    }
    void AppendChar(C c);
    // Appends one narrow (ASCII) character.
    void AppendChar(char c) requires WideChar<C>;
    // E_INVALIDARG and no change when n is past the end.
    ZVRESULT Insert(unsigned n, const StringT& other);
    ZVRESULT Insert(unsigned n, const C* text, unsigned count);
    ZVRESULT Insert(unsigned n, const char* text) requires WideChar<C>;
    void ReplaceAny(const C* set, C replacement) requires WideChar<C>;

    // A private writable area of n characters (0: the length + 1), the last one
    // NUL; null when the string is already locked.
    C* Lock(unsigned n);
    // Back to a shared text ending at the first NUL; S_FALSE when not locked.
    ZVRESULT Unlock();
    bool IsLocked() const { return !mBuffer->IsShareable(); }

    bool IsEqual(const C* text) const;
    bool operator==(const StringT& other) const;
    // Compares with UTF-8 text, converted first, exactly.
    bool operator==(const char* narrowText) const requires WideChar<C>;
    // Code-unit order, unsigned; a prefix orders first.
    bool operator<(const StringT& other) const;
    // Index of the first occurrence, -1 when absent; an empty needle is at 0.
    int Find(const StringT& needle) const;
    int Find(const StringT& needle, int start) const;
    int Find(C c, int start = 0) const;
    // Index of the last occurrence of an ASCII character, -1 when absent.
    int ReverseFind(char c) const;

    // The pieces between delimiters: consecutive delimiters give empty pieces, a
    // leading one a leading empty piece, a trailing one no trailing piece; a text
    // without delimiters (the empty text too) is one piece.
    template <class Array = StringArrayT<C, O>>
    Array Split(const StringT& delimiters) const requires WideChar<C>
    {
        Array pieces;
        Split(pieces, delimiters);
        return pieces;
    }
    // Replaces the array's elements by the pieces; returns their count.
    template <class Array>
    int Split(Array& pieces, const StringT& delimiters) const requires WideChar<C>
    {
        pieces.RemoveAll();
        ForEachPiece(delimiters, [&pieces](const StringT& piece) { pieces.Add(piece); });
        return static_cast<int>(pieces.GetCount());
    }

    // The buffer, for the size rules and the conversion routines.
    const RCPtr<LIBuffer>& GetBuffer() const { return mBuffer; }

private:
    friend ZVRESULT ConvertFromUtf8(StringT<char16_t, char>& target, const char* text, int length);
    friend ZVRESULT ConvertToUtf8(StringT<char, char16_t>& target, const char16_t* text, int length);

    static const RCPtr<LIBuffer>& EmptyBuffer();
    C* Data() const { return static_cast<C*>(mBuffer->GetData()); }
    unsigned Capacity() const { return mBuffer->GetSize() / sizeof(C); }
    void ShareEmpty() { mBuffer = EmptyBuffer(); }
    template <class Sink>
    void ForEachPiece(const StringT& delimiters, Sink sink) const
    {
        std::basic_string_view<C> rest(GetString());
        if (rest.find_first_of(delimiters.GetString()) == rest.npos)
        {
            sink(*this);
            return;
        }
        while (!rest.empty())
        {
            std::size_t k = std::min(rest.find_first_of(delimiters.GetString()), rest.size());
            sink(StringT(rest.data(), static_cast<unsigned>(k)));
            rest.remove_prefix(k < rest.size() ? k + 1 : k);
        }
    }
    // Makes the locked area hold at least n characters, keeping its contents.
    void ReserveLocked(unsigned n);
    // Maps every character in place (through a private buffer when shared).
    template <class Map>
    void ReplaceEach(Map map);

    RCPtr<LIBuffer> mBuffer;
};

template <class C, class O>
StringT<C, O> operator+(const C* text, const StringT<C, O>& string)
{
    return StringT<C, O>(text) + string;
}

template <class T>
String ConstRCPtr<T>::ToString() const
{
    return mPtr ? mPtr->ToString() : String();
}

// The text of a key: its own ToString (a smart pointer gives its object's text).
template <class K>
String ToString(const K& key)
{
    return key.ToString();
}

extern template class StringT<char16_t, char>;
extern template class StringT<char, char16_t>;

// The value read with decimals implied decimal places: (1234, 2) is "12.34",
// (5, 2) ".05", (-5, 2) "-.05".
String FixedPointToString(int value, int decimals);
String FixedPointToString(unsigned value, int decimals);
// "%lf" (six decimals) when decimals is negative, else that many decimals.
String DoubleToString(double value, int decimals);

} // namespace ZV
