#include "ZVFramework/Utilities/Storage/Utf.h"

#include "ZVFramework/Utilities/Storage/String.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace ZV
{

namespace
{

constexpr std::uint32_t kHighSurrogateStart = 0xD800;
constexpr std::uint32_t kHighSurrogateEnd = 0xDBFF;
constexpr std::uint32_t kLowSurrogateStart = 0xDC00;
constexpr std::uint32_t kLowSurrogateEnd = 0xDFFF;
constexpr std::uint32_t kMaxLegalCodePoint = 0x10FFFF;
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

constexpr std::array<std::uint8_t, 256> MakeTrailingBytes()
{
    std::array<std::uint8_t, 256> table{};
    for (unsigned lead = 0; lead < 256; ++lead)
        table[lead] = lead < 0xC0   ? 0
                      : lead < 0xE0 ? 1
                      : lead < 0xF0 ? 2
                      : lead < 0xF8 ? 3
                      : lead < 0xFC ? 4
                                    : 5;
    return table;
}

constexpr std::array<std::uint8_t, 256> kTrailingBytes = MakeTrailingBytes();
constexpr std::uint32_t kOffsets[6] = {0x00000000, 0x00003080, 0x000E2080,
                                       0x03C82080, 0xFA082080, 0x82082080};
constexpr std::uint8_t kFirstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

int Utf8Length(std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return codePoint <= kMaxLegalCodePoint ? 4 : 3;
}

void WriteUtf8(std::uint32_t codePoint, int length, char* target)
{
    for (int i = length - 1; i > 0; --i)
    {
        target[i] = static_cast<char>((codePoint & 0x3F) | 0x80);
        codePoint >>= 6;
    }
    target[0] = static_cast<char>(codePoint | kFirstByteMark[length]);
}

template <class Unit>
std::size_t UnitLength(const Unit* text)
{
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// A new zero-filled buffer for the given number of units, refused past 32 bits.
RCPtr<LIBuffer> NewBuffer(std::uint64_t bytes)
{
    if (bytes > 0xFFFFFFFFu)
        RaiseBadAlloc();
    return LStringBuffer::Create(static_cast<unsigned>(bytes));
}

template <class Unit>
void TrimToText(LIBuffer& buffer)
{
    auto* units = static_cast<Unit*>(buffer.GetData());
    std::size_t capacity = buffer.GetSize() / sizeof(Unit);
    units[capacity - 1] = 0;
    buffer.SetSize(static_cast<unsigned>((UnitLength(units) + 1) * sizeof(Unit)));
}

} // namespace

bool IsLegalUtf8Sequence(const char* sequence, int length)
{
    if (length < 1 || length > 4)
        return false;
    auto byte = [sequence](int i) { return static_cast<std::uint8_t>(sequence[i]); };
    std::uint8_t lead = byte(0);
    if (length == 4 && (byte(3) < 0x80 || byte(3) > 0xBF))
        return false;
    if (length >= 3 && (byte(2) < 0x80 || byte(2) > 0xBF))
        return false;
    if (length >= 2)
    {
        std::uint8_t second = byte(1);
        // Every continuation byte is 80..BF; the leads below narrow that range further.
        if (second < 0x80 || second > 0xBF)
            return false;
        switch (lead)
        {
        case 0xE0:
            if (second < 0xA0)
                return false;
            break;
        case 0xED:
            if (second > 0x9F)
                return false;
            break;
        case 0xF0:
            if (second < 0x90)
                return false;
            break;
        case 0xF4:
            if (second > 0x8F)
                return false;
            break;
        default:
            break;
        }
    }
    if (lead >= 0x80 && lead < 0xC2)
        return false;
    return lead <= 0xF4;
}

ConversionResult Utf16ToUtf8(const char16_t** sourceCursor, const char16_t* sourceEnd, char** targetCursor,
                             char* targetEnd, ConversionFlags flags)
{
    const char16_t* source = *sourceCursor;
    char* target = *targetCursor;
    ConversionResult result = ConversionOK;
    while (source < sourceEnd)
    {
        const char16_t* start = source;
        std::uint32_t c = *source++;
        if (c >= kHighSurrogateStart && c <= kHighSurrogateEnd)
        {
            if (source == sourceEnd)
            {
                source = start;
                result = SourceExhausted;
                break;
            }
            std::uint32_t d = *source;
            if (d >= kLowSurrogateStart && d <= kLowSurrogateEnd)
            {
                c = ((c - kHighSurrogateStart) << 10) + (d - kLowSurrogateStart) + 0x10000;
                ++source;
            }
            else if (flags == StrictConversion)
            {
                source = start;
                result = SourceIllegal;
                break;
            }
        }
        else if (flags == StrictConversion && c >= kLowSurrogateStart && c <= kLowSurrogateEnd)
        {
            source = start;
            result = SourceIllegal;
            break;
        }
        int length = Utf8Length(c);
        if (c > kMaxLegalCodePoint)
            c = kReplacementCharacter;
        if (targetEnd - target < length)
        {
            source = start;
            result = TargetExhausted;
            break;
        }
        WriteUtf8(c, length, target);
        target += length;
    }
    *sourceCursor = source;
    *targetCursor = target;
    return result;
}

ConversionResult Utf8ToUtf16(const char** sourceCursor, const char* sourceEnd, char16_t** targetCursor,
                             char16_t* targetEnd, ConversionFlags flags)
{
    const char* source = *sourceCursor;
    char16_t* target = *targetCursor;
    ConversionResult result = ConversionOK;
    while (source < sourceEnd)
    {
        int trailing = kTrailingBytes[static_cast<std::uint8_t>(*source)];
        if (trailing >= sourceEnd - source)
        {
            result = SourceExhausted;
            break;
        }
        if (!IsLegalUtf8Sequence(source, trailing + 1))
        {
            result = SourceIllegal;
            break;
        }
        std::uint32_t c = 0;
        for (int i = 0; i <= trailing; ++i)
            c = (c << 6) + static_cast<std::uint8_t>(source[i]);
        c -= kOffsets[trailing];
        std::ptrdiff_t needed = c > 0xFFFF ? 2 : 1;
        if (targetEnd - target < needed)
        {
            result = TargetExhausted;
            break;
        }
        if (needed == 1)
            *target++ = static_cast<char16_t>(c);
        else
        {
            c -= 0x10000;
            *target++ = static_cast<char16_t>(kHighSurrogateStart + (c >> 10));
            *target++ = static_cast<char16_t>(kLowSurrogateStart + (c & 0x3FF));
        }
        source += trailing + 1;
    }
    *sourceCursor = source;
    *targetCursor = target;
    return result;
}

ZVRESULT ConvertFromUtf8(String& target, const char* text, int length)
{
    if (!text || *text == 0)
    {
        target.ShareEmpty();
        return S_OK;
    }
    std::size_t n = length < 0 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
    target.mBuffer = NewBuffer((std::uint64_t{n} + 1) * sizeof(char16_t));
    const char* source = text;
    auto* units = static_cast<char16_t*>(target.mBuffer->GetData());
    char16_t* cursor = units;
    ConversionResult result = Utf8ToUtf16(&source, text + n, &cursor, units + n + 1, LenientConversion);
    TrimToText<char16_t>(*target.mBuffer);
    return result == ConversionOK ? S_OK : E_FAIL;
}

ZVRESULT ConvertToUtf8(StringA& target, const char16_t* text, int length)
{
    if (!text || *text == 0)
    {
        target.ShareEmpty();
        return S_OK;
    }
    std::size_t n = length < 0 ? std::min<std::size_t>(UnitLength(text) + 1, 0xFFFFFFFEu)
                               : static_cast<std::size_t>(length);
    target.mBuffer = NewBuffer(std::uint64_t{n} * 4 + 1);
    const char16_t* source = text;
    auto* bytes = static_cast<char*>(target.mBuffer->GetData());
    char* cursor = bytes;
    ConversionResult result =
        Utf16ToUtf8(&source, text + n, &cursor, bytes + target.mBuffer->GetSize(), LenientConversion);
    TrimToText<char>(*target.mBuffer);
    return result == ConversionOK ? S_OK : E_FAIL;
}

String ConvertFromUtf8(const char* text, int length)
{
    String result;
    ConvertFromUtf8(result, text, length);
    return result;
}

StringA ConvertToUtf8(const char16_t* text, int length)
{
    StringA result;
    ConvertToUtf8(result, text, length);
    return result;
}

} // namespace ZV
