// Texts in both encodings as files, documents and device names bring them. The input is read as UTF-8
// and, pair by pair, as UTF-16. A strict conversion succeeds exactly for well-formed text, checked
// against the standard's table of well-formed byte sequences, and converts back to the same units; the
// lenient string routines run on the same input.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

// Well-formed UTF-8 as the Unicode standard's table of byte sequences gives it.
bool IsWellFormedUtf8(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t i = 0;
    while (i < size)
    {
        const std::uint8_t lead = bytes[i];
        std::size_t trailing = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80)
            trailing = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            trailing = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            trailing = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            trailing = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;
        if (size - i - 1 < trailing)
            return false;
        for (std::size_t k = 1; k <= trailing; ++k)
        {
            const std::uint8_t limitLow = k == 1 ? low : 0x80;
            const std::uint8_t limitHigh = k == 1 ? high : 0xBF;
            if (bytes[i + k] < limitLow || bytes[i + k] > limitHigh)
                return false;
        }
        i += trailing + 1;
    }
    return true;
}

void CheckUtf8(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<char16_t> units(size + 1);
    const char* source = text;
    char16_t* target = units.data();
    const ConversionResult result =
        Utf8ToUtf16(&source, text + size, &target, units.data() + units.size(), StrictConversion);
    Require(source >= text && source <= text + size && target >= units.data() &&
            target <= units.data() + units.size());
    Require((result == ConversionOK) == IsWellFormedUtf8(data, size));
    if (result != ConversionOK)
        return;
    Require(source == text + size);
    std::vector<char> back(size + 1);
    const char16_t* from = units.data();
    char* to = back.data();
    Require(Utf16ToUtf8(&from, target, &to, back.data() + back.size(), StrictConversion) == ConversionOK);
    Require(std::equal(back.data(), to, text, text + size));
}

void CheckUtf16(const std::uint8_t* data, std::size_t size)
{
    std::vector<char16_t> units(size / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    for (const ConversionFlags flags : {StrictConversion, LenientConversion})
    {
        std::vector<char> bytes(units.size() * 3 + 1);
        const char16_t* source = units.data();
        char* target = bytes.data();
        const ConversionResult result =
            Utf16ToUtf8(&source, units.data() + units.size(), &target, bytes.data() + bytes.size(), flags);
        Require(source >= units.data() && source <= units.data() + units.size());
        Require(target >= bytes.data() && target <= bytes.data() + bytes.size());
        if (result != ConversionOK || flags == LenientConversion)
            continue;
        std::vector<char16_t> back(units.size() + 1);
        const char* from = bytes.data();
        char16_t* to = back.data();
        Require(Utf8ToUtf16(&from, target, &to, back.data() + back.size(), StrictConversion) == ConversionOK);
        Require(std::equal(back.data(), to, units.begin(), units.end()));
    }
}

void CheckStrings(const std::uint8_t* data, std::size_t size)
{
    const std::vector<char> text(data, data + size);
    String wide;
    ConvertFromUtf8(wide, text.data(), static_cast<int>(text.size()));
    std::vector<char> terminated(text);
    terminated.push_back(0);
    const String upToNul = ConvertFromUtf8(terminated.data());
    StringA narrow;
    ConvertToUtf8(narrow, wide.GetString(), -1);
    (void)upToNul.ToNarrow();
    for (int length = 1; length <= 4 && static_cast<std::size_t>(length) <= size; ++length)
        (void)IsLegalUtf8Sequence(text.data(), length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckUtf8(data, size);
    CheckUtf16(data, size);
    CheckStrings(data, size);
    return 0;
}
