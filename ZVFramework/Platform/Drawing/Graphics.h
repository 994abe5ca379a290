#pragma once
// Draws into a CDrawingImage without antialiasing, by the pixel convention of the
// system's picture renderer: pixel (i, j) stands at the whole coordinates (i, j),
// and a shape covers the pixels whose position lies inside it, left and top
// edges included, right and bottom edges excluded. A filled rectangle (x, y,
// w, h) of whole numbers therefore covers columns x .. x + w - 1, a one-pixel
// outline of it columns x .. x + w, and a one-pixel line from (0, 0) to (5, 0)
// columns 0 .. 4. Paths fill by the even-odd rule; text is drawn antialiased.
// The transform is always a translation; the clip is given in the current
// coordinates and stays where it is on the image when the translation changes.
// Colours are straight 0xAARRGGBB, blended over what is there. The graphics
// object draws on the image it was made for, which must outlive it; one thread
// at a time.

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Drawing/GraphicsPath.h"
#include "ZVFramework/Platform/Drawing/TextFont.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct _cairo;

namespace ZV
{

class CGraphics final
{
public:
    explicit CGraphics(CDrawingImage& target);
    ~CGraphics();
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    // Replaces the transform by a translation. Inline, as are SetClip's: the
    // renderer calls both on every push and pop of its state.
    void SetTranslation(const PointT<float>& origin) { mOrigin = origin; }
    const PointT<float>& GetTranslation() const { return mOrigin; }
    // Replaces the clip by the rectangle, in the current coordinates.
    void SetClip(const RectT<float>& rect)
    {
        mClip = PlacedClip{rect, mOrigin};
        mClipChanged = true;
    }
    void ResetClip();

    void FillRectangle(std::uint32_t argb, const RectT<float>& rect);
    void DrawRectangle(std::uint32_t argb, float lineWidth, const RectT<float>& rect);
    void DrawLine(std::uint32_t argb, float lineWidth, const PointT<float>& from, const PointT<float>& to);
    // The path's points multiplied by the scale; the line width is not scaled.
    void DrawPath(std::uint32_t argb, float lineWidth, const CGraphicsPath& path, const PointT<float>& scale);
    void FillPath(std::uint32_t argb, const CGraphicsPath& path, const PointT<float>& scale);

    // The source rectangle of the image, unscaled, with its corner at the position.
    void DrawImage(const CDrawingImage& image, const PointT<float>& position,
                   const RectT<std::int32_t>& source);
    // The source rectangle of the image scaled into the destination, interpolated
    // bilinearly; edge pixels are repeated, never mixed with transparency.
    void DrawImageStretched(const CDrawingImage& image, const RectT<float>& source,
                            const RectT<float>& destination);
    // Fills the destination with tiles of the source rectangle, the first tile at
    // the destination's corner.
    void FillWithTiles(const CDrawingImage& image, const RectT<std::int32_t>& source,
                       const RectT<float>& destination);
    // One line of text with the top-left corner of its line box at the position.
    void DrawString(const String& text, const CTextFont& font, const PointT<float>& position,
                    std::uint32_t argb);

    // Pending drawing lands in the image.
    void Flush();

    // The image is to be transparent black before anything is drawn: it is
    // cleared when first drawn on, except by an opaque fill that covers it all,
    // which leaves nothing of it to clear. Opaque fills wait, too, for the next
    // drawing under them that is not an opaque fill or an opaque picture at
    // whole pixels, and what those cover of them is never written: a control's background
    // under its picture costs nothing. Until then the image's pixels are stale;
    // Settle clears and fills them now, before other access to them (Flush and
    // the destructor write the fills).
    void ClearBeforeDrawing() { mClearPending = true; }
    void Settle();

private:
    enum class Placement
    {
        // Geometry: pixel centres sit at whole coordinates.
        Shapes,
        // Pictures and text: whole coordinates are pixel corners.
        Pixels,
    };

    // A clip rectangle with the translation it was given in.
    struct PlacedClip
    {
        RectT<float> rect;
        PointT<float> origin;
    };

    // An opaque fill not written yet: whole pixels of the image, clipped.
    struct PendingFill
    {
        RectT<std::int32_t> pixels;
        std::uint32_t argb;
    };
    // Beyond this many pieces the pending fills are written.
    static constexpr std::size_t kPendingFills = 32;

    // Cairo's clip follows the one last set, before anything is drawn: controls
    // set and restore clips far more often than they draw in them, so a clip is
    // turned into pixels only here.
    void ApplyClip();
    // An opaque fill of the pixels, written when something else is drawn.
    void AddPendingFill(const RectT<std::int32_t>& pixels, std::uint32_t argb);
    // The pixels are about to be replaced: the pending fills keep only what
    // lies outside them.
    void CutPendingFills(const RectT<std::int32_t>& pixels);
    void WritePendingFills();
    // Settles what drawing under the clip may touch: Cairo draws inside it.
    void SettleUnderClip();
    // The clip in whole pixels of the image (none for no clip), without Cairo.
    const std::optional<RectT<double>>& GetClipPixels();
    // Cuts the whole pixels to the clip; false when nothing is left.
    bool ClipToPixels(RectT<double>& pixels);
    // The drawing's clip and translation; pictures bring their own source.
    void Place(Placement placement);
    // And the colour as the source.
    void Prepare(Placement placement, std::uint32_t argb);
    void AddPath(const CGraphicsPath& path, const PointT<float>& scale);
    void Stroke(float lineWidth);

    CDrawingImage& mTarget;
    _cairo* mCairo;
    bool mClearPending = false;
    // In drawing order.
    std::vector<PendingFill> mPendingFills;
    // Where CutPendingFills builds the pieces. Each fill cuts the pending ones,
    // so they never overlap and may be written in any order.
    std::vector<PendingFill> mCutFills;
    PointT<float> mOrigin;
    // None for no clip.
    std::optional<PlacedClip> mClip;
    bool mClipChanged = false;
    // The clip last set, in whole pixels of the image; none for no clip.
    std::optional<RectT<double>> mClipPixels;
    // Cairo's clip, in whole pixels of the image; none for no clip.
    std::optional<RectT<double>> mAppliedClip;
};

} // namespace ZV
