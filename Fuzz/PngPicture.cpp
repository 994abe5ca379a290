// A picture file as a skin folder or a resource holds it, decoded; what decodes has the size it claims.
// The chunks' check sums are made right before decoding, so that mutations reach past the check into
// the chunks' contents.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/PngDecoder.h"

#include <cstdint>
#include <span>
#include <vector>

using namespace ZV::Platform;

namespace
{

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t LoadBigEndian(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

// Chunks after the 8-byte signature: length, type, data, then the CRC of type and data.
void FixCheckSums(std::vector<std::uint8_t>& file)
{
    std::size_t at = 8;
    while (at + 12 <= file.size())
    {
        const std::size_t length = LoadBigEndian(&file[at]);
        if (length > file.size() - at - 12)
            return;
        const std::uint32_t crc = Crc32(&file[at + 4], length + 4);
        for (int i = 0; i < 4; ++i)
            file[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += length + 12;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file(data, data + size);
    FixCheckSums(file);
    const auto picture = DecodePng(std::as_bytes(std::span(file)));
    if (picture)
        ZVFuzz::Require(picture->Width >= 1 && picture->Height >= 1 && picture->Width <= kMaxPictureSide &&
                        picture->Height <= kMaxPictureSide &&
                        picture->Pixels.size() == std::size_t(picture->Width) * std::size_t(picture->Height));
    return 0;
}
