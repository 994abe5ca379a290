#include "ZVFramework/Utilities/Storage/NumberReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace ZV
{

namespace
{

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Skips white space and reads an optional sign; answers whether it was a minus.
bool ReadSign(const char16_t*& p)
{
    while (IsSpace(*p))
        ++p;
    bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    return negative;
}

// Appends a run of digits as ASCII; answers how many there were.
int CopyDigits(const char16_t*& p, std::string& out)
{
    int count = 0;
    for (; IsDigit(*p); ++p, ++count)
        out.push_back(static_cast<char>(*p));
    return count;
}

// The decimal position of the first significant digit: > 0 means at least 1.
std::int64_t DecimalMagnitude(const std::string& mantissa, std::int64_t exponent)
{
    std::size_t point = mantissa.find('.');
    std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string::npos)
        return std::numeric_limits<std::int64_t>::min();
    if (point == std::string::npos)
        point = mantissa.size();
    std::int64_t position = first < point ? static_cast<std::int64_t>(point - first)
                                          : -static_cast<std::int64_t>(first - point - 1);
    return position + exponent;
}

} // namespace

int ReadInt(const char16_t* text)
{
    if (!text)
        return 0;
    const char16_t* p = text;
    bool negative = ReadSign(p);
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (; IsDigit(*p); ++p)
        value = std::min(value * 10 + (*p - u'0'), limit);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

double ReadDouble(const char16_t* text)
{
    if (!text)
        return 0;
    const char16_t* p = text;
    bool negative = ReadSign(p);
    std::string mantissa;
    int digits = CopyDigits(p, mantissa);
    if (*p == u'.')
    {
        mantissa.push_back('.');
        ++p;
        digits += CopyDigits(p, mantissa);
    }
    if (digits == 0)
        return 0;
    std::int64_t exponent = 0;
    std::string number = mantissa;
    if (*p == u'e' || *p == u'E')
    {
        const char16_t* e = p + 1;
        bool negativeExponent = *e == u'-';
        if (*e == u'-' || *e == u'+')
            ++e;
        if (IsDigit(*e))
        {
            for (; IsDigit(*e); ++e)
                exponent = std::min<std::int64_t>(exponent * 10 + (*e - u'0'), 1'000'000'000);
            exponent = negativeExponent ? -exponent : exponent;
            number.push_back('e');
            number.append(std::to_string(exponent));
        }
    }
    double value = 0;
    std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range)
        value = DecimalMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace ZV
