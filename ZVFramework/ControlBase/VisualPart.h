#pragma once
// The drawable form of one skin part: a picture drawn stretched, tiled or
// centred, or a plain colour filling its target. A part knows nothing of its
// position: the look moves the renderer's origin and clip onto it first. It
// also answers which colour it shows at a point, for hit testing.
// One part is shared by every look that shows its skin part; the part
// descriptor caches it through a back reference, so the cache alone never
// keeps it alive. Immutable after construction except for its owner.
// User-interface thread only.

#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <cstdint>

namespace ZV
{

class LRenderer;
class LVisualPartDescriptor;

class LVisualPart final : public virtual LRefCountedObject
{
public:
    // Where nothing is shown: white with alpha 0.
    static constexpr std::uint32_t kNoColor = 0x00FFFFFF;

    // The resize type is a BitmapResizeType. A colorizer turns the part into a coloured picture when it comes
    // with a picture or a mask, or is a gradient (gradients that change colour, and a picture together with a
    // mask, raise the picture's Domain Errors). Only a solid colorizer alone leaves a colour part, whose size
    // is the given one.
    LVisualPart(const String& name, const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType,
                const ConstRCPtr<LColorizer>& colorizer, const SizeT<std::int32_t>& size,
                float colorizerAlphaMod, const ConstRCPtr<LBitmap>& mask);
    ~LVisualPart() override;

    // A picture part of the picture's own size; null without a picture.
    static RCPtr<LVisualPart> Create(const String& name, const ConstRCPtr<LBitmap>& bitmap,
                                     std::int32_t resizeType, const ConstRCPtr<LColorizer>& colorizer,
                                     float colorizerAlphaMod, const ConstRCPtr<LBitmap>& mask);

    // Draws into (0, 0, target size rounded) of the renderer's current origin.
    // Returns 0; raises for a part with neither picture nor colorizer.
    std::int32_t Draw(LRenderer& renderer, const SizeT<float>& target) const;

    // 0xAARRGGBB at a point of the natural size; kNoColor outside it.
    std::uint32_t GetColorAtPoint(const PointT<std::int32_t>& point) const;
    // 0xAARRGGBB shown at a point of a target of that size, by the resize rule.
    std::uint32_t GetColorAtPoint(const PointT<float>& point, const SizeT<float>& target) const;

    // Takes a counted reference to the descriptor that caches this part and
    // counts that cache's reference as a back reference.
    void SetOwner(const RCPtr<LVisualPartDescriptor>& owner);
    // Once only the cache's reference would remain: empties the cache.
    ZVRESULT ReleaseBackReferences() override;

    const String& GetName() const { return mName; }
    const ConstRCPtr<LBitmap>& GetBitmap() const { return mBitmap; }
    const SizeT<std::int32_t>& GetSize() const { return mSize; }
    std::int32_t GetResizeType() const { return mResizeType; }
    const ConstRCPtr<LColorizer>& GetColorizer() const { return mColorizer; }
    float GetColorizerAlphaMod() const { return mColorizerAlphaMod; }
    const ConstRCPtr<LBitmap>& GetMask() const { return mMask; }
    const RCPtr<LVisualPartDescriptor>& GetOwner() const { return mOwner; }

private:
    // The colorizer's colour with its alpha scaled.
    Color GetFillColor() const;
    std::uint32_t GetStretchedColor(const PointT<float>& point, const SizeT<float>& natural,
                                    const SizeT<float>& target) const;

    String mName;
    ConstRCPtr<LBitmap> mBitmap;
    SizeT<std::int32_t> mSize;
    std::int32_t mResizeType;
    ConstRCPtr<LColorizer> mColorizer;
    float mColorizerAlphaMod;
    ConstRCPtr<LBitmap> mMask;
    RCPtr<LVisualPartDescriptor> mOwner;
};

} // namespace ZV
