#pragma once
// The content of one skin-like 800 by 500 frame, shared by the renderer's and
// the plain Cairo benchmarks: pictures by each resize type, solid fills and a
// few dozen text runs.

#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZV::Bench
{

constexpr std::int32_t kFrameWidth = 800;
constexpr std::int32_t kFrameHeight = 500;

struct PictureItem
{
    ConstRCPtr<LBitmap> bitmap;
    RectT<std::int32_t> destination;
    std::int32_t resizeType;
};

struct FillItem
{
    RectT<std::int32_t> rect;
    std::uint32_t argb;
};

struct TextItem
{
    std::u16string text;
    PointT<std::int32_t> position;
    std::uint32_t argb;
};

struct SkinFrame
{
    std::vector<PictureItem> pictures;
    std::vector<FillItem> fills;
    std::vector<TextItem> texts;
    // Three small rectangles of a partial repaint (a button and two labels).
    std::vector<RectT<std::int32_t>> dirty;
};

SkinFrame MakeSkinFrame();

// Whether an item touches a rectangle.
bool Overlaps(const RectT<std::int32_t>& a, const RectT<std::int32_t>& b);

} // namespace ZV::Bench
