#include "ZVFramework/Platform/Drawing/Graphics.h"

#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace ZV
{

namespace
{

void SetSourceArgb(cairo_t* cairo, std::uint32_t argb)
{
    const auto channel = [argb](int shift) { return static_cast<double>(argb >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0), channel(24));
}

// The pixels a rectangle covers under the top-left rule, moved by the origin:
// those whose whole coordinates p have left <= p < right (and so for rows), as
// edges of whole pixels. Held to the image, so that huge rectangles (the "no
// clip" one) stay within the range Cairo computes in; empty when none.
struct PixelBox
{
    double left;
    double top;
    double width;
    double height;
};

PixelBox CoveredPixels(const RectT<float>& rect, const PointT<float>& origin, const CDrawingImage& image)
{
    const auto first = [](double edge, double limit) { return std::clamp(std::ceil(edge), 0.0, limit); };
    const double width = image.GetWidth();
    const double height = image.GetHeight();
    const double left = first(double(rect.x) + origin.x, width);
    const double top = first(double(rect.y) + origin.y, height);
    const double right = first(double(rect.x) + rect.width + origin.x, width);
    const double bottom = first(double(rect.y) + rect.height + origin.y, height);
    return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

} // namespace

CGraphics::CGraphics(CDrawingImage& target) : mTarget(target), mCairo(cairo_create(target.GetSurface()))
{
    cairo_set_antialias(mCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(mCairo, CAIRO_FILL_RULE_EVEN_ODD);
}

CGraphics::~CGraphics()
{
    WritePendingFills();
    cairo_destroy(mCairo);
}

void CGraphics::ResetClip()
{
    mClip.reset();
    mClipChanged = true;
}

const std::optional<RectT<double>>& CGraphics::GetClipPixels()
{
    if (mClipChanged)
    {
        mClipChanged = false;
        // Whole pixels: the clip keeps the pixels a fill of the rectangle would cover.
        mClipPixels.reset();
        if (mClip)
        {
            const PixelBox box = CoveredPixels(mClip->rect, mClip->origin, mTarget);
            mClipPixels = RectT<double>{box.left, box.top, box.width, box.height};
        }
    }
    return mClipPixels;
}

void CGraphics::ApplyClip()
{
    const std::optional<RectT<double>>& pixels = GetClipPixels();
    if (pixels == mAppliedClip)
        return;
    cairo_reset_clip(mCairo);
    if (pixels)
    {
        cairo_identity_matrix(mCairo);
        cairo_rectangle(mCairo, pixels->x, pixels->y, pixels->width, pixels->height);
        cairo_clip(mCairo);
    }
    mAppliedClip = pixels;
}

bool CGraphics::ClipToPixels(RectT<double>& pixels)
{
    const std::optional<RectT<double>>& clip = GetClipPixels();
    return !clip || RectT<double>::Intersect(pixels, pixels, *clip);
}

void CGraphics::Place(Placement placement)
{
    SettleUnderClip();
    ApplyClip();
    const double shift = placement == Placement::Shapes ? 0.5 : 0.0;
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, mOrigin.x + shift, mOrigin.y + shift);
    cairo_set_matrix(mCairo, &matrix);
}

void CGraphics::Prepare(Placement placement, std::uint32_t argb)
{
    Place(placement);
    SetSourceArgb(mCairo, argb);
}

void CGraphics::FillRectangle(std::uint32_t argb, const RectT<float>& rect)
{
    const PixelBox box = CoveredPixels(rect, mOrigin, mTarget);
    if (box.width == 0 || box.height == 0)
        return;
    const std::optional<RectT<double>>& clip = GetClipPixels();
    const bool opaque = argb >> 24 == 0xFF;
    if (mClearPending)
    {
        // An opaque colour replaces whatever is under it.
        const RectT<double> whole{0, 0, double(mTarget.GetWidth()), double(mTarget.GetHeight())};
        const bool coversAll = opaque && RectT<double>{box.left, box.top, box.width, box.height} == whole &&
                               (!clip || *clip == whole);
        if (coversAll)
            mClearPending = false;
        else
            Settle();
    }
    if (opaque && !mTarget.IsOpaque())
    {
        // The pixels Cairo's fill would set to the colour, set in place: most
        // fills are opaque, and Cairo's path and compositing machinery costs
        // far more than writing them.
        RectT<double> pixels{box.left, box.top, box.width, box.height};
        if (ClipToPixels(pixels))
            AddPendingFill(pixels.ToIntRect(), argb);
        return;
    }
    SettleUnderClip();
    ApplyClip();
    SetSourceArgb(mCairo, argb);
    cairo_identity_matrix(mCairo);
    cairo_rectangle(mCairo, box.left, box.top, box.width, box.height);
    cairo_fill(mCairo);
}

void CGraphics::DrawRectangle(std::uint32_t argb, float lineWidth, const RectT<float>& rect)
{
    Prepare(Placement::Shapes, argb);
    cairo_rectangle(mCairo, rect.x, rect.y, rect.width, rect.height);
    Stroke(lineWidth);
}

void CGraphics::DrawLine(std::uint32_t argb, float lineWidth, const PointT<float>& from,
                         const PointT<float>& to)
{
    Prepare(Placement::Shapes, argb);
    cairo_move_to(mCairo, from.x, from.y);
    cairo_line_to(mCairo, to.x, to.y);
    Stroke(lineWidth);
}

void CGraphics::DrawPath(std::uint32_t argb, float lineWidth, const CGraphicsPath& path,
                         const PointT<float>& scale)
{
    Prepare(Placement::Shapes, argb);
    AddPath(path, scale);
    Stroke(lineWidth);
}

void CGraphics::FillPath(std::uint32_t argb, const CGraphicsPath& path, const PointT<float>& scale)
{
    Prepare(Placement::Shapes, argb);
    AddPath(path, scale);
    cairo_fill(mCairo);
}

void CGraphics::AddPath(const CGraphicsPath& path, const PointT<float>& scale)
{
    for (const CGraphicsPath::Figure& figure : path.GetFigures())
    {
        for (std::uint32_t i = 0; i < figure.count; ++i)
        {
            const PointT<float>& point = path.GetPoint(figure.first + i);
            const double x = double(point.x) * scale.x;
            const double y = double(point.y) * scale.y;
            if (i == 0)
                cairo_move_to(mCairo, x, y);
            else
                cairo_line_to(mCairo, x, y);
        }
        if (figure.closed)
            cairo_close_path(mCairo);
    }
}

void CGraphics::Stroke(float lineWidth)
{
    // A width below one pixel still draws the thinnest visible line.
    cairo_set_line_width(mCairo, std::max(lineWidth, 1.0f));
    cairo_stroke(mCairo);
}

void CGraphics::DrawImage(const CDrawingImage& image, const PointT<float>& position,
                          const RectT<std::int32_t>& source)
{
    // An opaque picture at whole pixels replaces the pixels under it: copied in
    // place, as Cairo would copy it.
    const double left = double(mOrigin.x) + position.x;
    const double top = double(mOrigin.y) + position.y;
    if (image.IsOpaque() && !mTarget.IsOpaque() && source.width > 0 && source.height > 0 &&
        std::floor(left) == left && std::floor(top) == top && std::fabs(left) < 1e9 && std::fabs(top) < 1e9)
    {
        if (mClearPending)
            Settle();
        // The picture's pixels, where the image has them, inside the target and the clip.
        const PointT<std::int32_t> offset{RoundToInt32(left) - source.x, RoundToInt32(top) - source.y};
        RectT<double> pixels{left, top, double(source.width), double(source.height)};
        if (RectT<double>::Intersect(
                pixels, pixels,
                {double(offset.x), double(offset.y), double(image.GetWidth()), double(image.GetHeight())}) &&
            RectT<double>::Intersect(pixels, pixels,
                                     {0, 0, double(mTarget.GetWidth()), double(mTarget.GetHeight())}) &&
            ClipToPixels(pixels))
        {
            const RectT<std::int32_t> replaced = pixels.ToIntRect();
            CutPendingFills(replaced);
            mTarget.CopyOpaquePixels(image, replaced, offset);
        }
        return;
    }
    Place(Placement::Pixels);
    const double x = position.x;
    const double y = position.y;
    cairo_set_source_surface(mCairo, image.GetSurface(), x - source.x, y - source.y);
    cairo_pattern_set_filter(cairo_get_source(mCairo), CAIRO_FILTER_NEAREST);
    cairo_rectangle(mCairo, x, y, source.width, source.height);
    cairo_fill(mCairo);
}

void CGraphics::DrawImageStretched(const CDrawingImage& image, const RectT<float>& source,
                                   const RectT<float>& destination)
{
    if (source.width <= 0 || source.height <= 0 || destination.width <= 0 || destination.height <= 0)
        return;
    Place(Placement::Pixels);
    cairo_surface_t* part = cairo_surface_create_for_rectangle(image.GetSurface(), source.x, source.y,
                                                               source.width, source.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, source.width / destination.width, source.height / destination.height);
    cairo_matrix_translate(&matrix, -destination.x, -destination.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(mCairo, pattern);
    cairo_rectangle(mCairo, destination.x, destination.y, destination.width, destination.height);
    cairo_fill(mCairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

void CGraphics::FillWithTiles(const CDrawingImage& image, const RectT<std::int32_t>& source,
                              const RectT<float>& destination)
{
    if (source.width <= 0 || source.height <= 0)
        return;
    Place(Placement::Pixels);
    cairo_surface_t* part = cairo_surface_create_for_rectangle(image.GetSurface(), source.x, source.y,
                                                               source.width, source.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, -destination.x, -destination.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(mCairo, pattern);
    cairo_rectangle(mCairo, destination.x, destination.y, destination.width, destination.height);
    cairo_fill(mCairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

void CGraphics::DrawString(const String& text, const CTextFont& font, const PointT<float>& position,
                           std::uint32_t argb)
{
    Prepare(Placement::Pixels, argb);
    PangoLayout* layout = font.LayOut(text);
    cairo_move_to(mCairo, position.x, position.y);
    pango_cairo_show_layout(mCairo, layout);
    cairo_new_path(mCairo);
}

void CGraphics::Settle()
{
    if (mClearPending)
    {
        mClearPending = false;
        mTarget.WritePixels({0, 0, mTarget.GetWidth(), mTarget.GetHeight()}, 0);
    }
    WritePendingFills();
}

void CGraphics::SettleUnderClip()
{
    if (mClearPending)
        Settle();
    const std::optional<RectT<double>>& clip = GetClipPixels();
    if (!clip)
    {
        WritePendingFills();
        return;
    }
    // The pending fills never overlap: those outside the clip may wait longer.
    const RectT<std::int32_t> area = clip->ToIntRect();
    for (const PendingFill& fill : mPendingFills)
    {
        RectT<std::int32_t> under;
        if (RectT<std::int32_t>::Intersect(under, fill.pixels, area))
            mTarget.WritePixels(under, fill.argb);
    }
    CutPendingFills(area);
}

void CGraphics::AddPendingFill(const RectT<std::int32_t>& pixels, std::uint32_t argb)
{
    CutPendingFills(pixels);
    mPendingFills.push_back({pixels, argb});
    if (mPendingFills.size() > kPendingFills)
        WritePendingFills();
}

void CGraphics::CutPendingFills(const RectT<std::int32_t>& pixels)
{
    if (mPendingFills.empty())
        return;
    const EdgeRect cut{pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height};
    mCutFills.clear();
    for (const PendingFill& fill : mPendingFills)
    {
        const RectT<std::int32_t>& r = fill.pixels;
        const EdgeRect piece{r.x, r.y, r.x + r.width, r.y + r.height};
        if (cut.right <= piece.left || cut.left >= piece.right || cut.bottom <= piece.top ||
            cut.top >= piece.bottom)
        {
            mCutFills.push_back(fill);
            continue;
        }
        // What lies around the replaced pixels.
        SplitAround(
            piece, cut,
            [&](const EdgeRect& part) {
                mCutFills.push_back(
                    {{part.left, part.top, part.right - part.left, part.bottom - part.top}, fill.argb});
            });
    }
    // Too many pieces: the fills are written whole instead, before what replaces them.
    if (mCutFills.size() > kPendingFills)
        WritePendingFills();
    else
        mPendingFills.swap(mCutFills);
}

void CGraphics::WritePendingFills()
{
    for (const PendingFill& fill : mPendingFills)
        mTarget.WritePixels(fill.pixels, fill.argb);
    mPendingFills.clear();
}

void CGraphics::Flush()
{
    WritePendingFills();
    cairo_surface_flush(mTarget.GetSurface());
}

} // namespace ZV
