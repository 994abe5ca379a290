#include "ZVFramework/Utilities/Storage/Buffer.h"

#include <cstdint>
#include <limits>

namespace ZV::BufferDetail
{

unsigned RoundUp(unsigned n, unsigned step)
{
    std::uint64_t rounded = (std::uint64_t{n} + step - 1) / step * step;
    if (rounded > std::numeric_limits<std::uint32_t>::max())
        RaiseBadAlloc();
    return static_cast<unsigned>(rounded);
}

void* Checked(void* block, unsigned size)
{
    if (!block && size != 0)
        RaiseBadAlloc();
    return block;
}

// Range checks are written so that no unsigned sum can wrap.
ZVRESULT FillBytes(IBuffer& buffer, int value, unsigned offset, int length)
{
    unsigned size = buffer.GetSize();
    if (offset > size)
        return E_INVALIDARG;
    unsigned n = length < 0 ? size - offset : static_cast<unsigned>(length);
    if (n > size - offset)
        return E_INVALIDARG;
    if (n != 0)
        std::memset(buffer.GetPointer(offset), value & 0xFF, n);
    return S_OK;
}

ZVRESULT Fill(IBuffer& buffer, int value, unsigned offset, int count)
{
    unsigned size = buffer.GetSize();
    if (offset > size)
        return E_INVALIDARG;
    std::uint64_t units = count < 0 ? (size - offset) / 2 : static_cast<unsigned>(count);
    if (units * 2 > size - offset)
        return E_INVALIDARG;
    auto unit = static_cast<std::uint16_t>(value);
    auto* bytes = static_cast<char*>(buffer.GetData()) + offset;
    for (std::uint64_t i = 0; i < units; ++i)
        std::memcpy(bytes + i * 2, &unit, sizeof unit);
    return S_OK;
}

} // namespace ZV::BufferDetail
