#include "ZVFramework/ControlBase/VisualPart.h"

#include "ZVFramework/ControlBase/VisualPartDescriptor.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "ControlBase\\VisualPart";
constexpr float kFloatEpsilon = 1.1920929e-7f; // 2^-23
constexpr float kSizeTolerance = 1.1920929e-6f;
constexpr float kFloatLimit = 8388608.0f;

float ClampToFloatRange(std::int32_t value)
{
    return std::clamp(static_cast<float>(value), -kFloatLimit, kFloatLimit);
}

// Rounds down; a value less than a relative 2^-23 below a whole number counts as that number.
std::int32_t SnapDown(float value)
{
    const float lifted = value >= 0 ? value + value * kFloatEpsilon : value - (value * kFloatEpsilon + 1);
    return static_cast<std::int32_t>(lifted);
}

bool ShowsSomething(std::uint32_t argb)
{
    return (argb >> 24) != 0;
}

} // namespace

LVisualPart::LVisualPart(const String& name, const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType,
                         const ConstRCPtr<LColorizer>& colorizer, const SizeT<std::int32_t>& size,
                         float colorizerAlphaMod, const ConstRCPtr<LBitmap>& mask)
    : mName(name), mBitmap(bitmap), mSize(size), mResizeType(resizeType), mColorizer(colorizer),
      mColorizerAlphaMod(colorizerAlphaMod), mMask(mask)
{
    if (bitmap)
        mSize = {bitmap->GetSourceRect().width, bitmap->GetSourceRect().height};
    if (colorizer && (bitmap || mask || colorizer->ColorType != 0))
        mBitmap = LBitmap::CreateColorizedPartBitmap(colorizer, colorizerAlphaMod, mSize, bitmap, mask);
}

LVisualPart::~LVisualPart() = default;

RCPtr<LVisualPart> LVisualPart::Create(const String& name, const ConstRCPtr<LBitmap>& bitmap,
                                       std::int32_t resizeType, const ConstRCPtr<LColorizer>& colorizer,
                                       float colorizerAlphaMod, const ConstRCPtr<LBitmap>& mask)
{
    if (!bitmap)
        return nullptr;
    const SizeT<std::int32_t> size{bitmap->GetSourceRect().width, bitmap->GetSourceRect().height};
    return MakeRC<LVisualPart>(name, bitmap, resizeType, colorizer, size, colorizerAlphaMod, mask);
}

std::int32_t LVisualPart::Draw(LRenderer& renderer, const SizeT<float>& target) const
{
    const std::int32_t width = RoundToInt32(target.width);
    const std::int32_t height = RoundToInt32(target.height);
    if (mBitmap)
    {
        renderer.DrawBitmap(mBitmap, {0, 0, width, height}, mResizeType);
        return 0;
    }
    if (!mColorizer)
        Raise<std::runtime_error>({"ZV::LVisualPart::Draw", kSourcePath, 218});
    const Color color = GetFillColor();
    if (!(color.a > 0.0f))
        return 0;
    RectT<std::int32_t> fill{0, 0, width, height};
    if (mResizeType == kResizeCenter)
        fill = {(width - mSize.width) / 2, (height - mSize.height) / 2, mSize.width, mSize.height};
    renderer.FillRect(fill, color, true);
    return 0;
}

std::uint32_t LVisualPart::GetColorAtPoint(const PointT<std::int32_t>& point) const
{
    if (point.x < 0 || point.x >= mSize.width || point.y < 0 || point.y >= mSize.height)
        return kNoColor;
    if (mBitmap)
        return mBitmap->GetPixel(point.x, point.y).GetARGB();
    if (!mColorizer)
        Raise<std::runtime_error>({"ZV::LVisualPart::GetColorAtPoint", kSourcePath, 91});
    if (mColorizer->ColorType == 1)
        Raise<std::runtime_error>({"ZV::LVisualPart::GetColorAtPoint", kSourcePath, 76});
    if (mColorizer->ColorType != 0)
        Raise<std::runtime_error>({"ZV::LVisualPart::GetColorAtPoint", kSourcePath, 81});
    return GetFillColor().GetARGB();
}

std::uint32_t LVisualPart::GetColorAtPoint(const PointT<float>& point, const SizeT<float>& target) const
{
    const SizeT<float> natural{ClampToFloatRange(mSize.width), ClampToFloatRange(mSize.height)};
    if (std::fabs(target.width - natural.width) < kSizeTolerance &&
        std::fabs(target.height - natural.height) < kSizeTolerance)
        return GetColorAtPoint(PointT<std::int32_t>{RoundToInt32(point.x), RoundToInt32(point.y)});
    if (point.x < 0 || point.x >= target.width || point.y < 0 || point.y >= target.height)
        return kNoColor;
    switch (mResizeType)
    {
    case kResizeTile:
    {
        const auto tileWidth = static_cast<std::int32_t>(natural.width + 0.5f);
        const auto tileHeight = static_cast<std::int32_t>(natural.height + 0.5f);
        // A colour part may have no size at all: nothing to repeat.
        if (tileWidth <= 0 || tileHeight <= 0)
            return kNoColor;
        return GetColorAtPoint(PointT<std::int32_t>{static_cast<std::int32_t>(point.x + 0.5f) % tileWidth,
                                                    static_cast<std::int32_t>(point.y + 0.5f) % tileHeight});
    }
    case kResizeCenter:
        return GetColorAtPoint(
            PointT<std::int32_t>{RoundToInt32(point.x - (target.width - natural.width) * 0.5f),
                                 RoundToInt32(point.y - (target.height - natural.height) * 0.5f)});
    case kResizeStretch:
        return GetStretchedColor(point, natural, target);
    default:
        Raise<std::runtime_error>({"ZV::LVisualPart::GetColorAtPoint", kSourcePath, 165});
    }
}

std::uint32_t LVisualPart::GetStretchedColor(const PointT<float>& point, const SizeT<float>& natural,
                                             const SizeT<float>& target) const
{
    const float scaleX = natural.width / target.width;
    const float scaleY = natural.height / target.height;
    if (target.width >= natural.width && target.height >= natural.height)
        return GetColorAtPoint(PointT<std::int32_t>{static_cast<std::int32_t>(scaleX * point.x),
                                                    static_cast<std::int32_t>(scaleY * point.y)});
    // Shrunk: the target pixel covers a box of whole source pixels; the first
    // one that shows anything, column by column, answers.
    const std::int32_t left = SnapDown(scaleX * point.x);
    const std::int32_t top = SnapDown(scaleY * point.y);
    const std::int32_t right = SnapDown(static_cast<float>(left) + std::max(scaleX, 1.0f));
    const std::int32_t bottom = SnapDown(static_cast<float>(top) + std::max(scaleY, 1.0f));
    for (std::int32_t x = left; x < right; ++x)
        for (std::int32_t y = top; y < bottom; ++y)
            if (const std::uint32_t color = GetColorAtPoint(PointT<std::int32_t>{x, y});
                ShowsSomething(color))
                return color;
    return kNoColor;
}

Color LVisualPart::GetFillColor() const
{
    Color color = mColorizer->Color;
    color.a *= mColorizerAlphaMod;
    return color;
}

void LVisualPart::SetOwner(const RCPtr<LVisualPartDescriptor>& owner)
{
    mOwner = owner;
    AdjustBackReferenceCount(1);
}

ZVRESULT LVisualPart::ReleaseBackReferences()
{
    if (GetBackReferenceCount() <= 0)
        return S_FALSE;
    if (mOwner)
        mOwner->ForgetVisualPart();
    AdjustBackReferenceCount(-1);
    return S_OK;
}

} // namespace ZV
