#include "ZVFramework/Platform/PngDecoder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The peak memory of a child process that decodes the bytes and whether it decoded them, against this
// process's peak so far (which the child starts below), in KiB.
struct ChildDecode
{
    long ownPeak = 0;
    long childPeak = 0;
    bool decoded = false;
};

ChildDecode DecodeInChild(const std::vector<std::byte>& bytes)
{
    ChildDecode result;
    rusage own = {};
    getrusage(RUSAGE_SELF, &own);
    result.ownPeak = own.ru_maxrss;
    const pid_t child = fork();
    if (child == 0)
        _exit(DecodePng(bytes) ? 0 : 1);
    int status = 0;
    rusage usage = {};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status))
    {
        result.childPeak = usage.ru_maxrss;
        result.decoded = WEXITSTATUS(status) == 0;
    }
    return result;
}

TEST(PngDecoder, RefusesAHugePictureWhoseDataCannotHoldItBeforeAllocatingIt)
{
    // 69 bytes claiming 16384 x 16384 pixels, a gibibyte once decoded.
    const auto decode = DecodeInChild(ReadFixture("Unfillable.png"));
    ASSERT_GT(decode.childPeak, 0) << "the child did not end normally";
    EXPECT_FALSE(decode.decoded);
    EXPECT_LT(decode.childPeak, decode.ownPeak + 256 * 1024);
}

TEST(PngDecoder, DecodesAPictureCompressedAsFarAsDeflateGoes)
{
    // 2048 x 2048 black pixels at one bit each in 590 bytes, close to deflate's limit.
    const auto picture = DecodePng(ReadFixture("Compressed.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 2048);
    EXPECT_EQ(picture->Height, 2048);
    EXPECT_TRUE(std::all_of(picture->Pixels.begin(), picture->Pixels.end(),
                            [](std::uint32_t pixel) { return pixel == 0xFF000000; }));
}

} // namespace
