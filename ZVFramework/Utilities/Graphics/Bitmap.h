#pragma once
// LBitmap is the system's picture: 32-bit pixels stored straight (not
// premultiplied) as 0xAARRGGBB, decoded from a PNG resource of type "GDIPLUS"
// ("::" names) or a PNG file, or made in memory. A picture that holds pixels
// owns them for its whole life; a sub-picture shows a rectangle of its root's
// pixels and keeps the root alive. Pictures loaded by name are shared through
// a process-wide cache whose reference is a back reference, so the cache never
// keeps a picture alive on its own: the last outside release removes it.
// LBitmapData is a view of a picture's pixels that keeps the picture alive.
// Every access is bounds-checked against the pixels. The cache has no lock:
// pictures are loaded, cut, coloured and released on the user-interface thread.
// Only LoadAhead runs elsewhere: it makes pictures that no other thread sees
// until they reach the user-interface thread through a future.

#include "ZVFramework/Utilities/Graphics/Colorizer.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/PixelBuffer.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace ZV
{

class LBitmapData;

class LBitmap final : public virtual LRefCountedObject
{
public:
    // A picture without pixels and with an empty rectangle.
    LBitmap();
    // Loads the named picture; one that cannot be read or decoded has no pixels.
    LBitmap(const String& name, const String& cacheKey);
    ~LBitmap() override;

    // The cached picture of that name, loaded on first use; empty when it
    // cannot be loaded, and then nothing is cached. Resource names are keyed
    // upper-cased, file names by their resolved path.
    static ConstRCPtr<LBitmap> GetCachedBitmap(const String& name);

    // Pictures loaded before anyone asks for them.
    using LoadedAhead = std::vector<RCPtr<LBitmap>>;
    // Loads the named pictures as a request to the cache would, without
    // touching the cache: any thread. A picture that cannot be loaded is left
    // out, so its request loads it again and fails there as it always did.
    // Nothing once 'wanted' turns false (looked at before each picture).
    static LoadedAhead LoadAhead(const std::vector<String>& names, const std::atomic<bool>& wanted);
    // Hands pictures being loaded ahead (LoadAhead on another thread) to the
    // cache: a request for one of the names that finds nothing cached takes
    // its picture instead of decoding it again, once the loading has ended. No
    // request waits for it: one that comes earlier decodes the picture itself.
    // Drops what an earlier call handed over. User-interface thread.
    static void ExpectLoadedAhead(const std::vector<String>& names, std::future<LoadedAhead> pictures);
    // Drops what was handed over and not asked for, and gives back a loading
    // that has not ended yet, for the caller to wait for when waiting costs
    // nothing (an empty future otherwise). User-interface thread.
    static std::future<LoadedAhead> StopExpectingLoadedAhead();
    // Identifies the pixels a picture shows: a picture and its sub-pictures
    // share one handle, never reused by other pixels. 0 without pixels.
    static std::uint64_t GetHandle(const ConstRCPtr<LBitmap>& picture);

    // Blends the pixels of the picture's rectangle, in place, toward a solid
    // colorizer's colour (its alpha times the modifier is the weight); every
    // alpha byte stays. Raises for an empty picture or colorizer, for a
    // gradient, and when the rectangle's pixels cannot be locked.
    static void ApplyColorizer(const RCPtr<LBitmap>& picture, const ConstRCPtr<LColorizer>& colorizer,
                               float alphaModifier);
    // A picture of that size filled by the colorizer; raises for a size that is
    // not positive and for a gradient. Empty without a colorizer.
    static RCPtr<LBitmap> CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                                const SizeT<std::int32_t>& size);
    // Raises for a size that is not positive.
    static RCPtr<LBitmap> CreateFilledBitmap(const SizeT<std::int32_t>& size, const Color& color);
    // Gradient fills are not available: always raises.
    [[noreturn]] static void CreateGradientFilledBitmap(const SizeT<std::int32_t>& size,
                                                        const LColorizer& gradient, bool radial);
    // The picture of a colourised skin part: a coloured copy of the image or
    // of the mask, or a filled picture when neither is given. Raises when both
    // are given. The given pictures are not changed.
    static RCPtr<LBitmap> CreateColorizedPartBitmap(const ConstRCPtr<LColorizer>& colorizer,
                                                    float alphaModifier, const SizeT<std::int32_t>& size,
                                                    const ConstRCPtr<LBitmap>& image,
                                                    const ConstRCPtr<LBitmap>& mask);

    // A sub-picture at (x, y) of this picture, sharing the root's pixels; a
    // width or height that is not positive gives the whole picture.
    RCPtr<LBitmap> CreateSubBitmap(std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height) const;
    // An independent picture holding a copy of this picture's pixels; without
    // pixels when the rectangle lies outside them.
    RCPtr<LBitmap> CloneArea() const;
    // The pixel at (x, y) of this picture's rectangle; all zero outside it.
    Color GetPixel(std::int32_t x, std::int32_t y) const;
    // A view of all the pixels of the root picture.
    ConstRCPtr<LBitmapData> GetBitmapData() const;

    // In the root picture's pixel coordinates.
    const RectT<std::int32_t>& GetSourceRect() const { return mSource; }
    const ConstRCPtr<LBitmap>& GetParent() const { return mParent; }
    const String& GetName() const { return mName; }
    const String& GetCacheKey() const { return mCacheKey; }
    // Of the root picture: S_OK, or the failure of its last refused access
    // (E_INVALIDARG outside the pixels, E_FAIL without pixels).
    ZVRESULT GetLastStatus() const;

    ZVRESULT ReleaseBackReferences() override;

private:
    friend class LBitmapData;
    struct Pixels;

    // Rows of 0xAARRGGBB values, Stride bytes apart.
    struct PixelLock
    {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t Stride = 0;
        std::uint8_t* Scan0 = nullptr;
    };

    explicit LBitmap(std::unique_ptr<Pixels> pixels);

    const LBitmap& GetPixelHolder() const { return mParent ? *mParent : *this; }
    // The pixels of this picture's rectangle; false (and the status stored)
    // when the root has none or the rectangle is not inside them.
    bool LockSourceRect(PixelLock& lock) const;
    void SetLastStatus(ZVRESULT status) const;

    RectT<std::int32_t> mSource;
    ConstRCPtr<LBitmap> mParent;
    String mName;
    String mCacheKey;
    // Null for a sub-picture and for a picture that could not be loaded.
    std::unique_ptr<Pixels> mPixels;
};

// A view of the pixels of a picture's rectangle, in place: rows of 0xAARRGGBB
// values (blue, green, red, alpha in memory). It holds the picture, so the
// pixels stay valid while the view lives. Same thread rule as the picture.
class LBitmapData final : public IPixelBuffer<std::int32_t>, public virtual LRefCountedObject
{
public:
    // Locks the pixels of the picture's rectangle; when they cannot be locked
    // the view is empty: size 0, no addresses.
    explicit LBitmapData(const ConstRCPtr<LBitmap>& picture);

    std::int32_t GetWidth() const override { return mLock.Width; }
    std::int32_t GetHeight() const override { return mLock.Height; }
    std::int32_t GetStride() const override { return mLock.Stride; }
    const std::uint8_t* GetPixelAddress(std::int32_t x, std::int32_t y) const override;
    std::uint8_t* GetPixelAddress(std::int32_t x, std::int32_t y) override;

private:
    ConstRCPtr<LBitmap> mPicture;
    LBitmap::PixelLock mLock;
};

} // namespace ZV
