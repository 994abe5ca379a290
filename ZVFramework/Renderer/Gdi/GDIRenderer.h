#pragma once
// The picture renderer (type 1), drawing through the drawing layer
// (ZVFramework/Platform/Drawing). Every frame is drawn into the front surface of
// the context's off-screen pair; at the end of the frame the dirty rectangles
// are copied to the context's window. Scaled and tiled pictures are kept,
// ready to be copied, in a picture cache of 256 entries that drops, at most once
// every 300000 ms of the application clock, what was not drawn since its
// previous purge. A picture is made from its own rectangle of its pixels alone,
// and an opaque rectangle drawn at its own size is the bitmap's pixels shown in
// place, so a picture's pixels must not change once it is drawn. Polyline paths
// are kept in a path cache of 256 entries.
// Text is measured and drawn with the drawing layer's text fonts, one kept per font.
// User-interface thread only; nothing is locked.

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Drawing/GraphicsPath.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderContextInfo.h"
#include "ZVFramework/Renderer/Renderer.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Storage/HashedList.h"
#include "ZVFramework/Utilities/Storage/PurgableObjectCache.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class CTextFont;

class LGDIRenderer final : public LRenderer
{
public:
    // One picture scaled or tiled to a destination size, drawn unscaled. It
    // holds the pixels it was made from, which it may show in place.
    class LCachedBitmap final : public virtual LRefCountedObject
    {
    public:
        LCachedBitmap(std::unique_ptr<const CDrawingImage> image, ConstRCPtr<LBitmapData> pixels)
            : mPixels(std::move(pixels)), mImage(std::move(image))
        {
        }
        const CDrawingImage& GetImage() const { return *mImage; }

    private:
        // The image may show the pixels: it goes first.
        ConstRCPtr<LBitmapData> mPixels;
        std::unique_ptr<const CDrawingImage> mImage;
    };

    // One polyline's path.
    class LGraphicsPath final : public virtual LRefCountedObject
    {
    public:
        CGraphicsPath& GetPath() { return mPath; }

    private:
        CGraphicsPath mPath;
    };

    // The picture cache's key: the same picture object at the same size. The
    // resize type is not part of it: the first draw at a size decides.
    template <unsigned Bits>
    struct CashableBitmapDescriptor
    {
        ConstRCPtr<LBitmap> bitmap;
        std::int32_t width = 0;
        std::int32_t height = 0;

        friend bool operator==(const CashableBitmapDescriptor& a, const CashableBitmapDescriptor& b)
        {
            return a.bitmap.Get() == b.bitmap.Get() && a.width == b.width && a.height == b.height;
        }
        // Bits 4 .. 4 + Bits - 1 of the picture's pixel handle: pictures cut
        // from one share a bucket.
        static std::uint32_t Hash(CashableBitmapDescriptor key)
        {
            return GetBits<Bits, 4>(LBitmap::GetHandle(key.bitmap));
        }
        static CashableBitmapDescriptor GetID(const CashableBitmapDescriptor& key) { return key; }
    };

    using BitmapKey = CashableBitmapDescriptor<8>;
    using PictureCache =
        PurgableObjectCache<LCachedBitmap, BitmapKey, BitmapKey, &BitmapKey::GetID, 8, &BitmapKey::Hash>;
    using PathCache = PurgableObjectCache<LGraphicsPath, PolylineT<float>, std::int32_t,
                                          &PolylineT<float>::GetHandle, 8, &GetBits<8, 4, std::int32_t>>;

    static constexpr std::int32_t kCacheCapacity = 256;
    static constexpr std::int32_t kPurgeInterval = 300000;
    // The screen resolution frames and text are laid out for.
    static constexpr std::int32_t kResolution = 96;
    // Font sizes are points at that resolution.
    static float PointsToPixels(float points) { return points * static_cast<float>(kResolution) / 72.0f; }

    // Reads the application clock (0 without an application) as the last purge.
    LGDIRenderer();
    ~LGDIRenderer() override;

    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override;
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font) override;

    std::int32_t GetRendererType() const override { return kRendererGdi; }
    ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;
    // The base start; then fresh surfaces when the size changed or the whole
    // viewport is dirty, and the surface's translation set to the state's origin
    // on the outermost frame.
    ZVRESULT RenderStart(const RCPtr<LRenderContextInfo>& context) override;
    // Raises, changing nothing, for a context that is not the current one;
    // otherwise copies the dirty rectangles (last first) of a window context to
    // its window, ends the frame and purges the picture cache when it is due.
    ZVRESULT RenderFinish(const RCPtr<LRenderContextInfo>& context) override;

    void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointT<std::int32_t>& position,
                  const Color& color) override;
    void DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth) override;
    void FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend) override;
    void DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset,
                           bool cache) override;
    void DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                  float lineWidth) override;
    void DrawLineList(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                      const PointT<float>& scale, bool cache) override;
    void DrawPolyline(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                      const PointT<float>& scale, bool cache) override;
    void DrawPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                     const PointT<float>& scale, bool cache) override;
    void FillPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                     const PointT<float>& scale, bool cache) override;
    // Raises without a current context, and for an unknown resize type when a
    // picture has to be built.
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                    std::int32_t resizeType) override;
    ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& position,
                               const RectT<std::int32_t>& sourceRect) override;
    ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                               const PointT<std::int32_t>& offset) override;

    // The surface's clip follows the state's.
    void SetClipRect(const RectT<double>& clip) override;
    // The surface's translation follows the state's origin.
    void Translate(const PointT<double>& offset) override;

    const PictureCache& GetPictureCache() const { return mPictureCache; }
    const PathCache& GetPathCache() const { return mPathCache; }

private:
    enum class PathKind
    {
        LineList,
        Polyline,
        Polygon,
    };

    // The front surface's graphics object; null outside a frame. Every drawing
    // and every clip and translation asks for it.
    CGraphics* GetGraphics() const
    {
        return mCurrentContext ? &mCurrentContext->GetFrontSurface().GetGraphics() : nullptr;
    }
    void DrawPath(PathKind kind, bool fill, const PolylineT<float>& polyline, const Color& color,
                  const PointT<float>& offset, const PointT<float>& scale, bool cache);
    std::unique_ptr<const CDrawingImage> BuildPicture(const LBitmap& bitmap, const LBitmapData& pixels,
                                                      const RectT<std::int32_t>& destination,
                                                      std::int32_t resizeType);
    void PurgeWhenDue();
    // The text font of a font at the renderer's resolution, made on first use and
    // kept with the renderer: fonts are interned and few.
    const CTextFont& GetTextFont(const ConstRCPtr<LFont>& font);

    RCPtr<LGDIRenderContextInfo> mCurrentContext;
    PictureCache mPictureCache{kCacheCapacity};
    PathCache mPathCache{kCacheCapacity};
    // By the fonts' unique identifiers.
    std::unordered_map<std::int32_t, std::unique_ptr<CTextFont>> mTextFonts;
    std::uint32_t mLastPurge;
};

} // namespace ZV
