#include "ZVFramework/Utilities/Storage/StringFormat.h"

#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ZV
{

namespace
{

// Widths and precisions, from the format text or from arguments, are held to this: a larger one would
// only allocate a field no reader needs.
constexpr int kMaximumFieldSize = 65536;

struct Conversion
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    // Integer width in bits; 0 means the default (32).
    int bits = 0;
    // 'h' or 'l' on %s and %c, 0 without one.
    char textWidth = 0;
    char16_t conversion = 0;
};

class ArgReader
{
public:
    explicit ArgReader(std::span<const FormatArg> args) : mArgs(args) {}
    FormatArg Next() { return mIndex < mArgs.size() ? mArgs[mIndex++] : FormatArg{}; }

private:
    std::span<const FormatArg> mArgs;
    std::size_t mIndex = 0;
};

std::uint64_t IntegerBits(const FormatArg& arg)
{
    if (arg.kind == FormatArg::Kind::Integer)
        return arg.bits;
    if (arg.kind != FormatArg::Kind::Floating || std::isnan(arg.floating))
        return 0;
    constexpr double limit = 9.2233720368547758e18;
    double clamped = std::clamp(arg.floating, -limit, std::nextafter(limit, 0.0));
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(clamped));
}

double FloatingValue(const FormatArg& arg)
{
    if (arg.kind == FormatArg::Kind::Floating)
        return arg.floating;
    if (arg.kind == FormatArg::Kind::Integer)
        return static_cast<double>(static_cast<std::int64_t>(arg.bits));
    return 0;
}

int StarValue(ArgReader& reader)
{
    auto bits = static_cast<std::uint32_t>(IntegerBits(reader.Next()));
    return static_cast<std::int32_t>(bits);
}

// Reads decimal digits, saturating instead of overflowing.
int ReadNumber(const char16_t*& p)
{
    int value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        value = value > (std::numeric_limits<int>::max() - 9) / 10 ? std::numeric_limits<int>::max()
                                                                   : value * 10 + (*p - u'0');
    return value;
}

void ReadFlags(const char16_t*& p, Conversion& conv)
{
    for (;; ++p)
    {
        switch (*p)
        {
        case u'-':
            conv.left = true;
            break;
        case u'+':
            conv.plus = true;
            break;
        case u' ':
            conv.space = true;
            break;
        case u'0':
            conv.zero = true;
            break;
        case u'#':
            conv.alternate = true;
            break;
        default:
            return;
        }
    }
}

void ReadWidthAndPrecision(const char16_t*& p, Conversion& conv, ArgReader& reader)
{
    if (*p == u'*')
    {
        ++p;
        int width = StarValue(reader);
        if (width < 0)
        {
            conv.left = true;
            width = width == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -width;
        }
        conv.width = width;
    }
    else
        conv.width = ReadNumber(p);
    conv.width = std::min(conv.width, kMaximumFieldSize);
    if (*p != u'.')
        return;
    ++p;
    if (*p == u'*')
    {
        ++p;
        int precision = StarValue(reader);
        conv.precision = precision < 0 ? -1 : precision;
    }
    else
        conv.precision = ReadNumber(p);
    conv.precision = std::min(conv.precision, kMaximumFieldSize);
}

bool StartsWith(const char16_t* p, const char16_t* prefix)
{
    for (; *prefix; ++p, ++prefix)
        if (*p != *prefix)
            return false;
    return true;
}

void ReadLength(const char16_t*& p, Conversion& conv)
{
    if (StartsWith(p, u"I64") || StartsWith(p, u"I32"))
    {
        conv.bits = p[1] == u'6' ? 64 : 32;
        p += 3;
    }
    else if (StartsWith(p, u"ll"))
    {
        conv.bits = 64;
        p += 2;
    }
    else if (*p == u'l' || *p == u'h')
    {
        conv.bits = *p == u'l' ? 32 : 16;
        conv.textWidth = static_cast<char>(*p);
        ++p;
    }
}

void Pad(std::u16string& out, int count, char16_t fill)
{
    if (count > 0)
        out.append(static_cast<std::size_t>(count), fill);
}

// Writes prefix (sign, "0x") and body into the field, padding as the flags say.
void WriteField(std::u16string& out, const Conversion& conv, std::u16string_view prefix,
                std::u16string_view body, bool zeroPadding)
{
    int fill = conv.width - static_cast<int>(std::min<std::size_t>(prefix.size() + body.size(), 1u << 30));
    if (conv.left)
    {
        out.append(prefix).append(body);
        Pad(out, fill, u' ');
        return;
    }
    if (zeroPadding)
    {
        out.append(prefix);
        Pad(out, fill, u'0');
        out.append(body);
        return;
    }
    Pad(out, fill, u' ');
    out.append(prefix).append(body);
}

std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string_view SignPrefix(const Conversion& conv, bool negative)
{
    if (negative)
        return u"-";
    if (conv.plus)
        return u"+";
    return conv.space ? u" " : u"";
}

void FormatInteger(std::u16string& out, const Conversion& conv, const FormatArg& arg)
{
    bool isSigned = conv.conversion == u'd' || conv.conversion == u'i';
    int bits = conv.bits == 0 ? 32 : conv.bits;
    std::uint64_t raw = IntegerBits(arg);
    if (bits < 64)
    {
        std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        raw &= mask;
        if (isSigned && (raw >> (bits - 1)) != 0)
            raw |= ~mask;
    }
    bool negative = isSigned && static_cast<std::int64_t>(raw) < 0;
    std::uint64_t magnitude = negative ? 0 - raw : raw;
    int base = conv.conversion == u'o' ? 8 : (conv.conversion == u'x' || conv.conversion == u'X') ? 16 : 10;

    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
    std::string text(digits, end);
    if (conv.conversion == u'X')
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    if (conv.precision == 0 && magnitude == 0)
        text.clear();
    if (conv.precision > static_cast<int>(text.size()))
        text.insert(0, static_cast<std::size_t>(conv.precision) - text.size(), '0');
    if (conv.alternate && base == 8 && (text.empty() || text[0] != '0'))
        text.insert(0, 1, '0');

    std::u16string_view prefix = isSigned ? SignPrefix(conv, negative) : u"";
    if (conv.alternate && base == 16 && magnitude != 0)
        prefix = conv.conversion == u'X' ? u"0X" : u"0x";
    WriteField(out, conv, prefix, Widen(text), conv.zero && conv.precision < 0);
}

std::string FixedText(double magnitude, int precision)
{
    std::string text(static_cast<std::size_t>(precision) + 320, '\0');
    char* end =
        std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, precision)
            .ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

std::string ScientificText(double magnitude, int precision)
{
    std::string text(static_cast<std::size_t>(precision) + 16, '\0');
    char* end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                              std::chars_format::scientific, precision)
                    .ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

// Removes trailing zeros of the fraction (and a bare point) before any exponent.
void StripFractionZeros(std::string& text)
{
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t exponent = std::min(text.find('e'), text.size());
    std::size_t last = exponent;
    while (last > point + 1 && text[last - 1] == '0')
        --last;
    if (last == point + 1)
        last = point;
    text.erase(last, exponent - last);
}

std::string GeneralText(double magnitude, int precision, bool alternate)
{
    int significant = precision == 0 ? 1 : precision;
    std::string scientific = ScientificText(magnitude, significant - 1);
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string text = (exponent < significant && exponent >= -4)
                           ? FixedText(magnitude, significant - 1 - exponent)
                           : scientific;
    if (!alternate)
        StripFractionZeros(text);
    else if (text.find('.') == std::string::npos)
        text.insert(std::min(text.find('e'), text.size()), 1, '.');
    return text;
}

void FormatFloating(std::u16string& out, const Conversion& conv, const FormatArg& arg)
{
    double value = FloatingValue(arg);
    bool upper = conv.conversion == u'E' || conv.conversion == u'G';
    std::u16string_view sign = SignPrefix(conv, std::signbit(value));
    double magnitude = std::fabs(value);
    int precision = conv.precision < 0 ? 6 : conv.precision;
    std::string text;
    if (!std::isfinite(magnitude))
        text = std::isnan(magnitude) ? "nan" : "inf";
    else if (conv.conversion == u'f')
        text = FixedText(magnitude, precision);
    else if (conv.conversion == u'e' || conv.conversion == u'E')
        text = ScientificText(magnitude, precision);
    else
        text = GeneralText(magnitude, precision, conv.alternate);
    if (conv.alternate && precision == 0 && conv.conversion != u'g' && conv.conversion != u'G' &&
        std::isfinite(magnitude))
        text.insert(std::min(text.find('e'), text.size()), 1, '.');
    if (upper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    WriteField(out, conv, sign, Widen(text), conv.zero && std::isfinite(magnitude));
}

std::u16string DecodeUtf8(const char* text)
{
    std::size_t length = std::strlen(text);
    std::u16string units(length, u'\0');
    const char* source = text;
    char16_t* target = units.data();
    Utf8ToUtf16(&source, text + length, &target, units.data() + units.size(), LenientConversion);
    units.resize(static_cast<std::size_t>(target - units.data()));
    return units;
}

void FormatString(std::u16string& out, const Conversion& conv, const FormatArg& arg)
{
    std::u16string text;
    if (arg.kind == FormatArg::Kind::WideText && arg.wide)
        text = arg.wide;
    else if (arg.kind == FormatArg::Kind::NarrowText && arg.narrow)
        text = DecodeUtf8(arg.narrow);
    else
        text = u"(null)";
    if (conv.precision >= 0 && static_cast<std::size_t>(conv.precision) < text.size())
        text.resize(static_cast<std::size_t>(conv.precision));
    WriteField(out, conv, u"", text, false);
}

void FormatCharacter(std::u16string& out, const Conversion& conv, const FormatArg& arg)
{
    auto bits = IntegerBits(arg);
    char16_t c =
        conv.textWidth == 'h' ? static_cast<char16_t>(bits & 0xFF) : static_cast<char16_t>(bits & 0xFFFF);
    WriteField(out, conv, u"", std::u16string_view(&c, 1), false);
}

// Formats one conversion; returns false for a conversion the engine does not know.
bool FormatConversion(std::u16string& out, const Conversion& conv, ArgReader& reader)
{
    switch (conv.conversion)
    {
    case u'd':
    case u'i':
    case u'u':
    case u'x':
    case u'X':
    case u'o':
        FormatInteger(out, conv, reader.Next());
        return true;
    case u'f':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
        FormatFloating(out, conv, reader.Next());
        return true;
    case u's':
    case u'S':
        FormatString(out, conv, reader.Next());
        return true;
    case u'c':
        FormatCharacter(out, conv, reader.Next());
        return true;
    default:
        return false;
    }
}

} // namespace

std::u16string FormatText(const char16_t* format, std::span<const FormatArg> args)
{
    std::u16string out;
    if (!format)
        return out;
    ArgReader reader(args);
    for (const char16_t* p = format; *p;)
    {
        if (*p != u'%')
        {
            out.push_back(*p++);
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%')
        {
            out.push_back(*p++);
            continue;
        }
        Conversion conv;
        ReadFlags(p, conv);
        ReadWidthAndPrecision(p, conv, reader);
        ReadLength(p, conv);
        conv.conversion = *p;
        if (*p && FormatConversion(out, conv, reader))
        {
            ++p;
            continue;
        }
        // An unknown or unfinished conversion is copied as written.
        if (*p)
            ++p;
        out.append(start, p);
    }
    return out;
}

} // namespace ZV
