#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "ZVFramework/Platform/Drawing/TextFont.h"
#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Renderer\\Gdi\\GDIRenderer";

std::uint32_t ApplicationMilliseconds()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
}

PointT<float> ToFloatPoint(const PointT<double>& point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

RectT<float> ToFloatRect(const RectT<std::int32_t>& rect)
{
    return {float(rect.x), float(rect.y), float(rect.width), float(rect.height)};
}

// A picture's source rectangle as the drawing takes it, each value held to
// -2^23 .. 2^23.
RectT<float> ClampedSourceRect(const RectT<std::int32_t>& rect)
{
    const auto clamp = [](std::int32_t value) { return float(std::clamp(value, -8388608, 8388608)); };
    return {clamp(rect.x), clamp(rect.y), clamp(rect.width), clamp(rect.height)};
}

bool IsUnitScale(const PointT<float>& scale)
{
    constexpr float kTolerance = 1.1920929e-6f;
    return std::fabs(scale.x - 1.0f) < kTolerance && std::fabs(scale.y - 1.0f) < kTolerance;
}

} // namespace

LGDIRenderer::LGDIRenderer() : mLastPurge(ApplicationMilliseconds()) {}

LGDIRenderer::~LGDIRenderer() = default;

ZVRESULT LGDIRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight,
                                      std::int32_t& ascent, std::int32_t& descent)
{
    if (!font)
        return E_INVALIDARG;
    // From the tables of the face that text of this font is measured and drawn
    // in, which a face that is not installed resolves to as well.
    const String& faceName = font->GetFaceName();
    const Platform::ResolvedFace& face = Platform::ResolveFace(
        ConvertToUtf8(faceName.GetString(), faceName.GetLength()).GetString(), font->GetStyle());
    const Platform::FontPixelMetrics metrics =
        Platform::ComputeFontPixelMetrics(face.Metrics, font->GetSize());
    lineHeight = metrics.LineHeight;
    ascent = metrics.Ascent;
    descent = metrics.Descent;
    return S_OK;
}

RectT<float>& LGDIRenderer::MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font)
{
    out = {};
    if (!font || text.GetLength() == 0 || text.GetString()[0] == 0)
        return out;
    std::int32_t lineHeight = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    GetFontMetrics(font, lineHeight, ascent, descent);
    const float right = GetTextFont(font).MeasureWidth(text);
    std::int32_t width = static_cast<std::int32_t>(right + 0.9999f);
    if (width > 0)
        width += 3;
    out = {0.0f, float(ascent), float(width), float(lineHeight)};
    return out;
}

ZVRESULT LGDIRenderer::InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                             bool offscreen, RCPtr<LRenderContextInfo>& out)
{
    out = RCPtr<LRenderContextInfo>(new LGDIRenderContextInfo(viewport, window, offscreen));
    return out ? S_OK : E_FAIL;
}

ZVRESULT LGDIRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context)
{
    LRenderer::RenderStart(context);
    // Contexts of other renderers are never mixed in; one would simply draw nothing.
    mCurrentContext = RCPtr<LGDIRenderContextInfo>(dynamic_cast<LGDIRenderContextInfo*>(context.Get()));
    if (!mCurrentContext)
        return S_OK;

    LGDIRenderContextInfo& current = *mCurrentContext;
    const RectT<std::int32_t>& viewport = current.GetViewport();
    const SizeT<std::int32_t> wanted{std::max(viewport.width, 1), std::max(viewport.height, 1)};
    const RectRegion& dirty = current.GetDirtyRegion();
    const bool wholeViewportDirty =
        dirty.GetCount() == 1 &&
        dirty.GetFirstPiece()->rect ==
            EdgeRect{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    // Fresh surfaces keep the memory of the old ones at the same size: a new
    // image every frame costs its allocation and page faults. The back
    // surface's pixels are never read before CopyRenderContext overwrites them
    // all, so they are not cleared (a window's back surface stays untouched memory).
    if (current.GetFrontSurface().GetSize() != wanted)
    {
        current.GetFrontSurface().CreateOrResize(viewport.width, viewport.height);
        current.GetBackSurface().CreateOrResize(viewport.width, viewport.height);
    }
    else if (wholeViewportDirty)
    {
        current.GetFrontSurface().Renew();
        current.GetBackSurface().RenewGraphics();
    }
    // A kept surface may carry the translation of an earlier frame: set, never add.
    const PointT<double>& origin = current.GetState().origin;
    if (GetContextDepth() == 1 && origin != PointT<double>{0, 0})
        current.GetFrontSurface().GetGraphics().SetTranslation(ToFloatPoint(origin));
    return S_OK;
}

ZVRESULT LGDIRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context)
{
    // A mismatch raises before anything is presented or cleared.
    CheckFinishMatches(context);
    if (mCurrentContext)
    {
        LGDIRendererOffscreenSurface& front = mCurrentContext->GetFrontSurface();
        front.GetGraphics().Flush();
        if (!mCurrentContext->IsOffscreen() && mCurrentContext->GetWindow())
        {
            std::vector<EdgeRect> pieces;
            for (const RegionPiece* piece = mCurrentContext->GetDirtyRegion().GetFirstPiece(); piece;
                 piece = piece->next)
                pieces.push_back(piece->rect);
            for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
                mCurrentContext->GetWindow()->PresentImageRect(
                    front.GetImage(),
                    {piece->left, piece->top, piece->right - piece->left, piece->bottom - piece->top});
        }
    }
    mCurrentContext = nullptr;
    LRenderer::RenderFinish(context);
    mCurrentContext = RCPtr<LGDIRenderContextInfo>(dynamic_cast<LGDIRenderContextInfo*>(GetCurrentContext()));
    PurgeWhenDue();
    return S_OK;
}

void LGDIRenderer::PurgeWhenDue()
{
    const std::uint32_t now = ApplicationMilliseconds();
    if (static_cast<std::int32_t>(now - mLastPurge) <= kPurgeInterval)
        return;
    mPictureCache.Purge(mPictureCache.GetMark());
    mPictureCache.SetMark(mPictureCache.GetClock());
    mLastPurge = now;
}

void LGDIRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font,
                            const PointT<std::int32_t>& position, const Color& color)
{
    CGraphics* graphics = GetGraphics();
    if (!graphics || !font)
        return;
    graphics->DrawString(text, GetTextFont(font), {float(position.x), float(position.y) - 1.0f},
                         color.GetARGB());
}

const CTextFont& LGDIRenderer::GetTextFont(const ConstRCPtr<LFont>& font)
{
    std::unique_ptr<CTextFont>& kept = mTextFonts[LFont::GetUniqueID(font)];
    if (!kept)
        kept = std::make_unique<CTextFont>(font->GetFaceName(), PointsToPixels(font->GetSize()),
                                           font->GetStyle());
    return *kept;
}

void LGDIRenderer::DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth)
{
    if (CGraphics* graphics = GetGraphics())
        graphics->DrawRectangle(color.GetARGB(), lineWidth, ToFloatRect(rect));
}

void LGDIRenderer::FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend)
{
    CGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    if (blend)
        graphics->FillRectangle(color.GetARGB(), ToFloatRect(rect));
    else
        mCurrentContext->GetFrontSurface().GetImage().WritePixels(rect, color.GetARGB());
}

void LGDIRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset, bool)
{
    if (!GetGraphics())
        return;
    Translate(offset);
    FillColorRects(list);
    Translate({-offset.x, -offset.y});
}

void LGDIRenderer::DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                            float lineWidth)
{
    if (CGraphics* graphics = GetGraphics())
        graphics->DrawLine(color.GetARGB(), lineWidth, from, to);
}

void LGDIRenderer::DrawLineList(const PolylineT<float>& polyline, const Color& color,
                                const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawPath(PathKind::LineList, false, polyline, color, offset, scale, cache);
}

void LGDIRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color,
                                const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawPath(PathKind::Polyline, false, polyline, color, offset, scale, cache);
}

void LGDIRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color,
                               const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawPath(PathKind::Polygon, false, polyline, color, offset, scale, cache);
}

void LGDIRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color,
                               const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawPath(PathKind::Polygon, true, polyline, color, offset, scale, cache);
}

void LGDIRenderer::DrawPath(PathKind kind, bool fill, const PolylineT<float>& polyline, const Color& color,
                            const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    CGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    // One cache for the whole family, keyed by the polyline alone: a kept path
    // serves every operation on the unchanged polyline.
    RCPtr<LGraphicsPath>* slot = mPathCache.GetSlot(polyline, false);
    if (polyline.IsModified())
    {
        polyline.SetModified(false);
        *slot = nullptr;
    }
    if (!*slot)
    {
        *slot = MakeRC<LGraphicsPath>();
        CGraphicsPath& path = (*slot)->GetPath();
        const PointT<float>* points = polyline.GetData();
        const std::uint32_t count = polyline.GetCount();
        switch (kind)
        {
        case PathKind::LineList:
            for (std::uint32_t i = 0; i + 1 < count; i += 2)
                path.AddSegment(points[i], points[i + 1]);
            break;
        case PathKind::Polyline:
            path.AddLines(points, count);
            break;
        case PathKind::Polygon:
            path.AddPolygon(points, count);
            break;
        }
    }
    const RCPtr<LGraphicsPath> path = *slot;
    const PointT<float> applied = IsUnitScale(scale) ? PointT<float>{1.0f, 1.0f} : scale;
    Translate({offset.x, offset.y});
    if (fill)
        graphics->FillPath(color.GetARGB(), path->GetPath(), applied);
    else
        graphics->DrawPath(color.GetARGB(), polyline.GetLineWidth(), path->GetPath(), applied);
    Translate({-double(offset.x), -double(offset.y)});
    if (!cache)
        *slot = nullptr;
}

void LGDIRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                              std::int32_t resizeType)
{
    CGraphics* graphics = GetGraphics();
    if (!graphics)
        Raise<std::runtime_error>({"ZV::LGDIRenderer::DrawBitmap", kSourcePath, 568});
    if (!bitmap || destination.width <= 0 || destination.height <= 0)
        return;
    RCPtr<LCachedBitmap>* slot =
        mPictureCache.GetSlot({bitmap, destination.width, destination.height}, false);
    if (!*slot)
    {
        ConstRCPtr<LBitmapData> pixels = bitmap->GetBitmapData();
        std::unique_ptr<const CDrawingImage> picture =
            BuildPicture(*bitmap, *pixels, destination, resizeType);
        *slot = MakeRC<LCachedBitmap>(std::move(picture), std::move(pixels));
    }
    graphics->DrawImage((*slot)->GetImage(), {float(destination.x), float(destination.y)},
                        {0, 0, destination.width, destination.height});
}

std::unique_ptr<const CDrawingImage> LGDIRenderer::BuildPicture(const LBitmap& bitmap,
                                                                const LBitmapData& pixels,
                                                                const RectT<std::int32_t>& destination,
                                                                std::int32_t resizeType)
{
    const RectT<std::int32_t>& rect = bitmap.GetSourceRect();
    const RectT<float> s = ClampedSourceRect(rect);
    const float width = float(destination.width);
    const float height = float(destination.height);
    if (s.width == width && s.height == height)
        resizeType = kResizeStretch;
    // A rectangle inside the pixels is drawn from an image of that rectangle
    // alone, and at its own size that image is the picture; one that reaches
    // outside is drawn, as given, from an image of all the pixels.
    const bool inside = s.x >= 0 && s.y >= 0 && s.width > 0 && s.height > 0 &&
                        s.x + s.width <= float(pixels.GetWidth()) &&
                        s.y + s.height <= float(pixels.GetHeight());
    std::unique_ptr<const CDrawingImage> source = CDrawingImage::ShowStraightPixels(
        pixels, inside ? rect : RectT<std::int32_t>{0, 0, pixels.GetWidth(), pixels.GetHeight()});
    if (inside && s.width == width && s.height == height)
        return source;
    // The rectangle in the source image.
    const RectT<std::int32_t> part = inside ? RectT<std::int32_t>{0, 0, rect.width, rect.height} : rect;

    // Most skin pictures cover their rectangle with opaque pixels: kept without
    // alpha, they are copied into frames instead of blended.
    const bool covers = resizeType != kResizeCenter || (s.width >= width && s.height >= height);
    auto picture = std::make_unique<CDrawingImage>(destination.width, destination.height,
                                                   source->IsOpaque() && inside && covers);
    CGraphics graphics(*picture);
    switch (resizeType)
    {
    case kResizeStretch:
        graphics.DrawImageStretched(*source, inside ? ToFloatRect(part) : s, {0, 0, width, height});
        break;
    case kResizeTile:
        if (s.width <= 0 || s.height <= 0)
            break;
        if (width / s.width < 3 && height / s.height < 3)
        {
            for (float x = 0; x < width; x += s.width)
                for (float y = 0; y < height; y += s.height)
                    graphics.DrawImage(*source, {x, y}, part);
        }
        else
            graphics.FillWithTiles(*source, part, {0, 0, width, height});
        break;
    case kResizeCenter:
        graphics.DrawImage(*source, {(width - s.width) * 0.5f, (height - s.height) * 0.5f}, part);
        break;
    default:
        Raise<std::invalid_argument>("Invalid ResizeType passed to DrawBitmap.",
                                     {"ZV::LGDIRenderer::DrawBitmap", kSourcePath, 559});
    }
    graphics.Flush();
    return picture;
}

ZVRESULT LGDIRenderer::DrawRenderContext(const RCPtr<LRenderContextInfo>& source,
                                         const PointT<std::int32_t>& position,
                                         const RectT<std::int32_t>& sourceRect)
{
    const auto* from = dynamic_cast<const LGDIRenderContextInfo*>(source.Get());
    CGraphics* graphics = GetGraphics();
    if (!from || !from->IsOffscreen() || !graphics)
        return E_INVALIDARG;
    from->GetFrontSurface().DrawTo(*graphics, position, sourceRect);
    return S_OK;
}

ZVRESULT LGDIRenderer::CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                                         const PointT<std::int32_t>& offset)
{
    auto* target = dynamic_cast<LGDIRenderContextInfo*>(context.Get());
    if (!target || !target->IsOffscreen())
        return E_INVALIDARG;
    target->SwapSurfaces();
    target->GetFrontSurface().GetImage().CopyShifted(target->GetBackSurface().GetImage(), offset);
    return S_OK;
}

void LGDIRenderer::SetClipRect(const RectT<double>& clip)
{
    LRenderer::SetClipRect(clip);
    if (CGraphics* graphics = GetGraphics())
        graphics->SetClip({float(clip.x), float(clip.y), float(clip.width), float(clip.height)});
}

void LGDIRenderer::Translate(const PointT<double>& offset)
{
    LRenderer::Translate(offset);
    if (CGraphics* graphics = GetGraphics())
        graphics->SetTranslation(ToFloatPoint(mCurrentContext->GetState().origin));
}

} // namespace ZV
