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

// An edge as the sum of a corner and a size, wrapping instead of overflowing;
// a wrapped edge makes a record that reads as impossible.
std::int32_t Edge(std::int32_t corner, std::int32_t size)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(corner) + static_cast<std::uint32_t>(size));
}

// A coordinate that some screen could have.
bool IsPossible(std::int32_t coordinate)
{
    return coordinate >= -WindowPlacement::kCoordinateLimit &&
           coordinate <= WindowPlacement::kCoordinateLimit;
}

} // namespace

std::array<std::uint8_t, WindowPlacement::kRecordSize> WindowPlacement::ToRecord() const
{
    std::array<std::uint8_t, kRecordSize> record{};
    std::uint8_t* out = record.data();
    for (std::int32_t value : {static_cast<std::int32_t>(kRecordSize), Flags, ShowCommand, MinPosition.x,
                               MinPosition.y, MaxPosition.x, MaxPosition.y, NormalRect.x, NormalRect.y,
                               Edge(NormalRect.x, NormalRect.width), Edge(NormalRect.y, NormalRect.height)})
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
    // Checked before any difference is taken, so that none can overflow.
    for (std::int32_t edge : {left, top, right, bottom})
    {
        if (!IsPossible(edge))
            return std::nullopt;
    }
    if (right <= left || bottom <= top)
        return std::nullopt;
    placement.NormalRect = {left, top, right - left, bottom - top};
    return placement;
}

} // namespace ZV::Platform
