#pragma once
// A window's placement as the system stores it: the 44-byte record (length,
// flags, show command, minimised and maximised positions, restored frame
// rectangle as left, top, right, bottom; little-endian 32-bit fields) that the
// main window saves as "WP" and the next start applies. A value.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace ZV::Platform
{

struct WindowPlacement
{
    static constexpr std::size_t kRecordSize = 44;
    static constexpr std::int32_t kShowNormal = 1;
    static constexpr std::int32_t kShowMinimized = 2;
    static constexpr std::int32_t kShowMaximized = 3;
    // Screen coordinates of a possible window lie within this distance of 0;
    // sums and differences of two of them cannot overflow.
    static constexpr std::int32_t kCoordinateLimit = 1 << 24;

    std::int32_t Flags = 0;
    std::int32_t ShowCommand = kShowNormal;
    PointT<std::int32_t> MinPosition{-1, -1};
    PointT<std::int32_t> MaxPosition{-1, -1};
    // The restored frame: x, y, width, height.
    RectT<std::int32_t> NormalRect;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;

    std::array<std::uint8_t, kRecordSize> ToRecord() const;
    // The placement of a record of exactly 44 bytes whose length field says 44
    // and whose restored rectangle is possible (each edge within the coordinate
    // limit, right of left and below top); nothing for any other bytes.
    static std::optional<WindowPlacement> FromRecord(std::span<const std::uint8_t> record);
};

} // namespace ZV::Platform
