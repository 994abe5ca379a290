#include "ZVFramework/Utilities/Graphics/Color.h"

#include <cstring>

namespace ZV
{

namespace
{

// The float nearest to 1/255 (bit pattern 0x3B808081). Multiplying by it, rather
// than dividing by 255, gives the channel values that skins and pictures expect.
constexpr float kByteToChannel = 0.003921569f;

float ByteToChannel(std::uint32_t value, int shift)
{
    return static_cast<float>((value >> shift) & 0xFF) * kByteToChannel;
}

std::uint32_t ChannelToByte(float channel, int shift)
{
    const float x = channel * 255.0f;
    const double rounded = x > 0 ? x + 0.5 : x - 0.5;
    // Written so that NaN lands on 0, like every value below the range.
    std::uint32_t byte = 0;
    if (rounded >= 255.0)
        byte = 255;
    else if (rounded >= 1.0)
        byte = static_cast<std::uint32_t>(rounded);
    return byte << shift;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The leading hexadecimal digits of the text; 0 when there are none.
std::uint32_t ReadHex(const char* text)
{
    std::uint32_t value = 0;
    for (int digit = 0; (digit = HexDigitValue(*text)) >= 0; ++text)
        value = value << 4 | static_cast<std::uint32_t>(digit);
    return value;
}

} // namespace

Color& Color::SetARGB(std::uint32_t argb)
{
    a = ByteToChannel(argb, 24);
    r = ByteToChannel(argb, 16);
    g = ByteToChannel(argb, 8);
    b = ByteToChannel(argb, 0);
    return *this;
}

Color& Color::Parse(const char* text)
{
    if (!text)
        return *this;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    switch (std::strlen(text))
    {
    case 2:
        a = ByteToChannel(ReadHex(text), 0);
        break;
    case 6:
    {
        const std::uint32_t value = ReadHex(text);
        r = ByteToChannel(value, 16);
        g = ByteToChannel(value, 8);
        b = ByteToChannel(value, 0);
        break;
    }
    case 8:
        SetARGB(ReadHex(text));
        break;
    default:
        break;
    }
    return *this;
}

std::uint32_t Color::GetARGB() const
{
    return ChannelToByte(a, 24) | ChannelToByte(r, 16) | ChannelToByte(g, 8) | ChannelToByte(b, 0);
}

} // namespace ZV
