// Number texts as settings, skins and device lists hold them, read as the run-time readers do. The
// input's bytes are the text's characters. An integer agrees with a plain reading of its digits,
// saturated to 32 bits; a double read back from its own shortest text is the same double.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Utilities/Storage/NumberReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

int PlainInt(const std::u16string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), std::int64_t{1} << 31);
    value = negative ? -value : value;
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(data, data + size);
    text = text.substr(0, text.find(u'\0'));
    Require(ReadInt(text.c_str()) == PlainInt(text));

    const double value = ReadDouble(text.c_str());
    if (!std::isfinite(value))
        return 0;
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    const std::u16string again(shortest, written.ptr);
    Require(ReadDouble(again.c_str()) == value);
    return 0;
}
