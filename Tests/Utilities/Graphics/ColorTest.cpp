#include "ZVFramework/Utilities/Graphics/Color.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace
{

using ZV::Color;
constexpr float kStep = 0.003921569f;

TEST(Color, TheByteFactorIsTheFloatNearestOneOver255)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(kStep), 0x3B808081u);
}

TEST(Color, SetArgbMultipliesEveryByteByTheFactor)
{
    int differsFromDivision = 0;
    for (std::uint32_t byte = 0; byte < 256; ++byte)
    {
        Color color;
        color.SetARGB(byte << 24 | byte << 16 | byte << 8 | byte);
        const float expected = static_cast<float>(byte) * kStep;
        EXPECT_EQ(color.a, expected);
        EXPECT_EQ(color.r, expected);
        EXPECT_EQ(color.g, expected);
        EXPECT_EQ(color.b, expected);
        differsFromDivision += color.a != static_cast<float>(byte) / 255.0f;
    }
    EXPECT_GT(differsFromDivision, 0);
}

TEST(Color, SetArgbPlacesTheChannels)
{
    Color color;
    color.SetARGB(0x80FF0001);
    EXPECT_EQ(color.a, 128 * kStep);
    EXPECT_EQ(color.r, 255 * kStep);
    EXPECT_EQ(color.g, 0.0f);
    EXPECT_EQ(color.b, 1 * kStep);
}

TEST(Color, GetArgbReturnsWhatSetArgbWasGivenForEveryByteInEveryChannel)
{
    for (std::uint32_t byte = 0; byte < 256; ++byte)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            const std::uint32_t value = byte << shift | (0x5Au << ((shift + 8) % 32));
            EXPECT_EQ(Color().SetARGB(value).GetARGB(), value);
        }
    }
}

TEST(Color, GetArgbRoundsHalfAwayFromZeroAndClamps)
{
    EXPECT_EQ((Color{0.5f, 0, 0, 0}.GetARGB()), 0x00800000u);
    EXPECT_EQ((Color{-0.5f, 2.0f, 1.0f, -1.0f}.GetARGB()), 0x0000FFFFu);
    EXPECT_EQ((Color{0, 0, 0, 100.0f}.GetARGB()), 0xFF000000u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ((Color{nan, inf, -inf, 1.0f}.GetARGB()), 0xFF00FF00u);
}

struct ParseCase
{
    const char* text;
    std::uint32_t expected; // starting from 0x11223344
};

TEST(Color, ParseReadsTwoSixOrEightDigitsAndIgnoresOtherLengths)
{
    const ParseCase cases[] = {
        {"80", 0x80223344},         {"0x80", 0x80223344},       {"aabbcc", 0x11AABBCC},
        {"0XAABBCC", 0x11AABBCC},   {"0x8000FF7f", 0x8000FF7F}, {"8000FF7F", 0x8000FF7F},
        {"0X8000ff7f", 0x8000FF7F}, {"zz", 0x00223344}, // no digits: the channel becomes 0
        {"12zz5678", 0x00000012},                       // the number ends at the first non-digit
        {"-1", 0x00223344},                             // a sign is no digit
        {"", 0x11223344},           {"0x", 0x11223344},         {"123", 0x11223344},
        {"1234", 0x11223344},       {"12345", 0x11223344},      {"1234567", 0x11223344},
        {"123456789", 0x11223344},  {"0x123", 0x11223344},      {nullptr, 0x11223344},
    };
    for (const auto& c : cases)
    {
        Color color;
        color.SetARGB(0x11223344);
        EXPECT_EQ(color.Parse(c.text).GetARGB(), c.expected) << (c.text ? c.text : "null");
    }
}

TEST(Color, ParseOfTwoDigitsSetsOnlyAlpha)
{
    Color color{0.25f, 0.5f, 0.75f, 1.0f};
    color.Parse("80");
    EXPECT_EQ(color, (Color{0.25f, 0.5f, 0.75f, 128 * kStep}));
}

} // namespace
