#include "ZVFramework/Platform/Window/WindowPlacement.h"

namespace ZV::Platform
{

namespace
{

void Put(std::uint8_t*& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift != 32; shift += 8)
        *out++ = static_cast<std::uint8_t>(bits >> shift);
}

std::int32_t Get(const std::uint8_t*& in)
{
    std::uint32_t bits = 0;
    for (int shift = 0; shift != 32; shift += 8)
        bits |= static_cast<std::uint32_t>(*in++) << shift;
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::array<std::uint8_t, WindowPlacement::kRecordSize> WindowPlacement::ToRecord() const
{
    std::array<std::uint8_t, kRecordSize> record{};
    std::uint8_t* out = record.data();
    for (std::int32_t value : {static_cast<std::int32_t>(kRecordSize), Flags, ShowCommand, MinPosition.x,
                               MinPosition.y, MaxPosition.x, MaxPosition.y, NormalRect.x, NormalRect.y,
                               NormalRect.x + NormalRect.width, NormalRect.y + NormalRect.height})
        Put(out, value);
    return record;
}

std::optional<WindowPlacement> WindowPlacement::FromRecord(std::span<const std::uint8_t> record)
{
    if (record.size() != kRecordSize)
        return std::nullopt;
    const std::uint8_t* in = record.data();
    if (Get(in) != static_cast<std::int32_t>(kRecordSize))
        return std::nullopt;
    WindowPlacement placement;
    placement.Flags = Get(in);
    placement.ShowCommand = Get(in);
    placement.MinPosition = {Get(in), Get(in)};
    placement.MaxPosition = {Get(in), Get(in)};
    const std::int32_t left = Get(in);
    const std::int32_t top = Get(in);
    const std::int32_t right = Get(in);
    const std::int32_t bottom = Get(in);
    placement.NormalRect = {left, top, right - left, bottom - top};
    return placement;
}

} // namespace ZV::Platform
