#include "ZVFramework/Platform/PngDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using ZV::Platform::DecodePng;

std::vector<std::byte> ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(ZV_PLATFORM_FIXTURES) + "/" + name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
    return {data, data + bytes.size()};
}

struct Picture
{
    const char* file;
    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint32_t> pixels;
};

void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.file;
}

class PngFormats : public testing::TestWithParam<Picture>
{
};

TEST_P(PngFormats, DecodeToTheStoredStraightArgbValues)
{
    const Picture& expected = GetParam();
    const auto picture = DecodePng(ReadFixture(expected.file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, expected.width);
    EXPECT_EQ(picture->Height, expected.height);
    EXPECT_EQ(picture->Pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PngFormats,
    testing::Values(
        // Transparent pixels keep their colour; nothing is premultiplied.
        Picture{"Rgba.png", 3, 2, {0xFF123456, 0x00ABCDEF, 0x80102030, 0xFFFFFFFF, 0x00000000, 0x7F00FF00}},
        // A gamma chunk changes nothing.
        Picture{"RgbGamma.png", 2, 1, {0xFF404040, 0xFF8090A0}},
        Picture{"PaletteTrns.png", 2, 2, {0x40010203, 0xFFC86432, 0xFFC86432, 0x40010203}},
        Picture{"Gray.png", 2, 1, {0xFF000000, 0xFF999999}}, Picture{"GrayAlpha16.png", 1, 1, {0x80FFFFFF}}));

TEST(PngDecoder, RefusesEveryTruncationOfAPicture)
{
    const std::vector<std::byte> whole = ReadFixture("Rgba.png");
    ASSERT_TRUE(DecodePng(whole));
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(DecodePng({whole.data(), length})) << length;
}

TEST(PngDecoder, RefusesCorruptPictures)
{
    const std::vector<std::byte> whole = ReadFixture("Rgba.png");
    // Offsets into the signature, the header's width, the header's checksum
    // and the compressed data.
    for (const std::size_t offset : {std::size_t{1}, std::size_t{16}, std::size_t{30}, std::size_t{45}})
    {
        std::vector<std::byte> corrupt = whole;
        corrupt[offset] ^= std::byte{0x5A};
        EXPECT_FALSE(DecodePng(corrupt)) << offset;
    }
    const std::string text = "not a picture at all";
    EXPECT_FALSE(DecodePng(std::as_bytes(std::span(text))));
}

TEST(PngDecoder, RefusesAPictureLargerThanTheLimitBeforeReadingIt)
{
    EXPECT_FALSE(DecodePng(ReadFixture("Oversized.png")));
}

} // namespace
