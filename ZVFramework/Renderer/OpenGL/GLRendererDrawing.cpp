#include "ZVFramework/Platform/GL/GLLibrary.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

#include "ZVFramework/Renderer/OpenGL/GLPolygon.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <GL/gl.h>

#include <stdexcept>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Renderer\\OpenGL\\GLRenderer";

void SetColor(const Color& color)
{
    Platform::GL()->glColor4f(color.r, color.g, color.b, color.a);
}

RectT<double> Normalized(const RectT<std::int32_t>& rect)
{
    RectT<double> result{double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
    result.Normalize();
    return result;
}

void DrawPoints(GLenum mode, const PolylineT<float>& polyline)
{
    Platform::GL()->glEnableClientState(GL_VERTEX_ARRAY);
    Platform::GL()->glVertexPointer(2, GL_FLOAT, sizeof(PointT<float>), polyline.GetData());
    Platform::GL()->glDrawArrays(mode, 0, static_cast<GLsizei>(polyline.GetCount()));
    Platform::GL()->glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

void LGLRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font,
                           const PointT<std::int32_t>& position, const Color& color)
{
    if (!GetCurrentContext() || !mFontRenderer || text.GetLength() == 0)
        return;
    SetColor(color);
    Translate({double(position.x), double(position.y)});
    mFontRenderer->RenderText(text, font, mFontRenderer->GetSecondProcessor(), 0, 0.0f,
                              LGlyphProcessor::kDrawPass);
    Translate({-double(position.x), -double(position.y)});
}

void LGLRenderer::DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth)
{
    if (!GetCurrentContext())
        return;
    const RectT<double> r = Normalized(rect);
    Platform::GL()->glLineWidth(lineWidth);
    SetColor(color);
    Platform::GL()->glBegin(GL_LINE_STRIP);
    Platform::GL()->glVertex2d(r.x, r.y);
    Platform::GL()->glVertex2d(r.x + r.width, r.y);
    Platform::GL()->glVertex2d(r.x + r.width, r.y + r.height);
    Platform::GL()->glVertex2d(r.x, r.y + r.height);
    Platform::GL()->glVertex2d(r.x, r.y);
    Platform::GL()->glEnd();
}

void LGLRenderer::FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend)
{
    const LRenderContextInfo* context = GetCurrentContext();
    if (!context)
        return;
    const RectT<double> r = Normalized(rect);
    if (blend)
    {
        SetColor(color);
        Platform::GL()->glDisable(GL_TEXTURE_2D);
        Platform::GL()->glBegin(GL_QUADS);
        Platform::GL()->glVertex2d(r.x, r.y);
        Platform::GL()->glVertex2d(r.x + r.width, r.y);
        Platform::GL()->glVertex2d(r.x + r.width, r.y + r.height);
        Platform::GL()->glVertex2d(r.x, r.y + r.height);
        Platform::GL()->glEnd();
        return;
    }
    // The rectangle takes the colour itself: cleared to it, the clear colour restored.
    const PointT<double>& origin = context->GetState().origin;
    SetScissor({r.x + origin.x, r.y + origin.y, r.width, r.height});
    GLfloat clearColor[4] = {};
    Platform::GL()->glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    Platform::GL()->glClearColor(color.r, color.g, color.b, color.a);
    Platform::GL()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Platform::GL()->glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    SetScissorToClip();
}

void LGLRenderer::DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                           float lineWidth)
{
    if (!GetCurrentContext())
        return;
    Platform::GL()->glLineWidth(lineWidth);
    SetColor(color);
    Platform::GL()->glBegin(GL_LINES);
    Platform::GL()->glVertex2f(from.x, from.y);
    Platform::GL()->glVertex2f(to.x, to.y);
    Platform::GL()->glEnd();
}

void LGLRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset,
                                    bool cache)
{
    if (!GetCurrentContext())
        return;
    Platform::GL()->glPushMatrix();
    Platform::GL()->glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
    RCPtr<LGLDisplayList> compiling;
    if (cache)
    {
        const bool changed = list.IsModified();
        list.SetModified(false);
        RCPtr<LGLDisplayList>* slot = mColorRectCache.GetSlot(list, changed);
        if (slot && *slot)
        {
            (*slot)->Call(0, 1);
            Platform::GL()->glPopMatrix();
            return;
        }
        compiling = LGLDisplayList::Create(1);
        if (compiling->Begin(0) == S_OK && slot)
            *slot = compiling;
    }
    else
        mColorRectCache.Invalidate(list);
    FillColorRects(list);
    if (compiling)
    {
        compiling->End();
        compiling->Call(0, 1);
    }
    Platform::GL()->glPopMatrix();
}

void LGLRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color,
                               const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::LinePairs, polyline, color, offset, scale, cache);
}

void LGLRenderer::DrawLineList(const PolylineT<float>& polyline, const Color& color,
                               const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::LineStrip, polyline, color, offset, scale, cache);
}

void LGLRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color,
                              const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::Outline, polyline, color, offset, scale, cache);
}

void LGLRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color,
                              const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::Fill, polyline, color, offset, scale, cache);
}

LGLRenderer::DisplayListCache& LGLRenderer::CacheOf(ShapeKind kind)
{
    switch (kind)
    {
    case ShapeKind::LinePairs:
        return mLinePairsCache;
    case ShapeKind::LineStrip:
        return mLineStripCache;
    case ShapeKind::Outline:
        return mPolygonCache;
    case ShapeKind::Fill:
        break;
    }
    return mFillPolygonCache;
}

void LGLRenderer::DrawShape(ShapeKind kind, const PolylineT<float>& polyline, const Color& color,
                            const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    if (!GetCurrentContext())
        return;
    Platform::GL()->glPushMatrix();
    Platform::GL()->glTranslatef(offset.x, offset.y, 0);
    Platform::GL()->glScalef(scale.x, scale.y, 1);
    SetColor(color);
    if (kind == ShapeKind::Outline)
        Platform::GL()->glLineWidth(polyline.GetLineWidth());
    else
        Platform::GL()->glDisable(GL_TEXTURE_2D);

    // A polygon's outline and fill are cached apart; a change rebuilds both.
    DisplayListCache& own = CacheOf(kind);
    DisplayListCache* other = kind == ShapeKind::Outline ? &mFillPolygonCache
                              : kind == ShapeKind::Fill  ? &mPolygonCache
                                                         : nullptr;
    RCPtr<LGLDisplayList> compiling;
    if (cache)
    {
        const bool changed = polyline.IsModified();
        polyline.SetModified(false);
        if (changed && other)
            other->Invalidate(polyline);
        RCPtr<LGLDisplayList>* slot = own.GetSlot(polyline, changed);
        if (slot && *slot)
        {
            if (kind == ShapeKind::Outline)
                SetColor(color);
            (*slot)->Call(0, 1);
            Platform::GL()->glPopMatrix();
            return;
        }
        compiling = LGLDisplayList::Create(1);
        // A list that cannot be opened is not kept: the shape is drawn directly.
        if (compiling->Begin(0) == S_OK && slot)
            *slot = compiling;
    }
    else
    {
        own.Invalidate(polyline);
        if (other)
            other->Invalidate(polyline);
    }

    switch (kind)
    {
    case ShapeKind::LinePairs:
        Platform::GL()->glLineWidth(polyline.GetLineWidth());
        DrawPoints(GL_LINES, polyline);
        break;
    case ShapeKind::LineStrip:
        Platform::GL()->glLineWidth(polyline.GetLineWidth());
        DrawPoints(GL_LINE_STRIP, polyline);
        break;
    case ShapeKind::Outline:
        Platform::GL()->glBegin(GL_LINE_STRIP);
        for (std::uint32_t i = 0; i < polyline.GetCount(); ++i)
            Platform::GL()->glVertex2f(polyline.GetAt(i).x, polyline.GetAt(i).y);
        Platform::GL()->glEnd();
        break;
    case ShapeKind::Fill:
        CGLPolygon().Tessellate(polyline);
        break;
    }
    if (compiling)
    {
        compiling->End();
        compiling->Call(0, 1);
    }
    Platform::GL()->glPopMatrix();
}

RCPtr<LGLTexture> LGLRenderer::TextureOf(const ConstRCPtr<LBitmap>& bitmap)
{
    RCPtr<LGLTexture>* slot = mTextureCache.GetSlot(bitmap, false);
    if (slot && *slot && (*slot)->IsTexture())
        return *slot;
    const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
    texture->SetBitmap(bitmap);
    if (slot)
        *slot = texture;
    return texture;
}

void LGLRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                             std::int32_t resizeType)
{
    if (!bitmap)
        Raise<FailedResultException>(ResultToString(E_INVALIDARG),
                                     {"ZV::LGLRenderer::DrawBitmap", kSourcePath, 1102});
    if (!GetCurrentContext())
        return;
    const RectT<std::int32_t>& source = bitmap->GetSourceRect();
    const RCPtr<LGLTexture> texture = TextureOf(bitmap);
    Platform::GL()->glColor4f(1, 1, 1, 1);
    if (source.width == destination.width && source.height == destination.height)
        resizeType = kResizeStretch;
    const GLEdges sourceEdges{float(source.x), float(source.y), float(source.x + source.width),
                              float(source.y + source.height)};
    const auto drawAt = [&](std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
        texture->DrawQuad(sourceEdges, {float(left), float(top), float(left + width), float(top + height)});
    };
    switch (resizeType)
    {
    case kResizeStretch:
        drawAt(destination.x, destination.y, destination.width, destination.height);
        break;
    case kResizeTile:
        // A source without area would never step: nothing to tile.
        if (source.width <= 0 || source.height <= 0)
            break;
        for (std::int64_t x = destination.x; x < std::int64_t(destination.x) + destination.width;
             x += source.width)
        {
            for (std::int64_t y = destination.y; y < std::int64_t(destination.y) + destination.height;
                 y += source.height)
                drawAt(x, y, source.width, source.height);
        }
        break;
    case kResizeCenter:
        drawAt(destination.x + (std::int64_t(destination.width) - source.width) / 2,
               destination.y + (std::int64_t(destination.height) - source.height) / 2, source.width,
               source.height);
        break;
    default:
        Raise<std::logic_error>("Invalid ResizeType passed to DrawBitmap!",
                                {"ZV::LGLRenderer::DrawBitmap", kSourcePath, 1152});
    }
}

ZVRESULT LGLRenderer::DrawRenderContext(const RCPtr<LRenderContextInfo>& source,
                                        const PointT<std::int32_t>& position,
                                        const RectT<std::int32_t>& sourceRect)
{
    const auto* glSource = dynamic_cast<const LGLRenderContextInfo*>(source.Get());
    if (!glSource || !glSource->IsOffscreen())
        return E_INVALIDARG;
    if (!GetCurrentContext())
        return S_OK;
    const RectT<std::int32_t>& viewport = glSource->GetViewport();
    const float vw = float(viewport.width);
    const float vh = float(viewport.height);
    const float s0 = float(sourceRect.x) / vw;
    const float s1 = float(sourceRect.x + sourceRect.width) / vw;
    const float t0 = (vh - float(sourceRect.y)) / vh;
    const float t1 = (vh - float(sourceRect.y) - float(sourceRect.height)) / vh;
    Platform::GL()->glEnable(GL_TEXTURE_2D);
    Platform::GL()->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(glSource->GetTextureID()));
    Platform::GL()->glColor4f(1, 1, 1, 1);
    const float px = float(position.x);
    const float py = float(position.y);
    Platform::GL()->glBegin(GL_QUADS);
    Platform::GL()->glTexCoord2f(s0, t0);
    Platform::GL()->glVertex2f(px, py);
    Platform::GL()->glTexCoord2f(s0, t1);
    Platform::GL()->glVertex2f(px, py + float(sourceRect.height));
    Platform::GL()->glTexCoord2f(s1, t1);
    Platform::GL()->glVertex2f(px + float(sourceRect.width), py + float(sourceRect.height));
    Platform::GL()->glTexCoord2f(s1, t0);
    Platform::GL()->glVertex2f(px + float(sourceRect.width), py);
    Platform::GL()->glEnd();
    return S_OK;
}

ZVRESULT LGLRenderer::CopyRenderContext(const RCPtr<LRenderContextInfo>& source,
                                        const PointT<std::int32_t>& offset)
{
    const auto* glSource = dynamic_cast<const LGLRenderContextInfo*>(source.Get());
    if (!glSource || !glSource->IsOffscreen())
        return E_INVALIDARG;
    const RectT<std::int32_t> viewport = glSource->GetViewport();
    const RectT<double> area{double(viewport.x), double(viewport.y), double(viewport.width),
                             double(viewport.height)};
    RenderStart(source);
    PushClip(area, area, ConstRCPtr<LStencil>(), false);
    Platform::GL()->glEnable(GL_TEXTURE_2D);
    Platform::GL()->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(glSource->GetTextureID()));
    Platform::GL()->glColor4f(1, 1, 1, 1);
    Platform::GL()->glBlendFunc(GL_ONE, GL_ZERO);
    const float vw = float(viewport.width);
    const float vh = float(viewport.height);
    const float s0 = float(viewport.x) / vw;
    const float s1 = float(viewport.x + viewport.width) / vw;
    const float px = float(offset.x);
    const float py = float(offset.y);
    Platform::GL()->glBegin(GL_QUADS);
    Platform::GL()->glTexCoord2f(s0, 1);
    Platform::GL()->glVertex2f(px, py);
    Platform::GL()->glTexCoord2f(s0, 0);
    Platform::GL()->glVertex2f(px, py + vh);
    Platform::GL()->glTexCoord2f(s1, 0);
    Platform::GL()->glVertex2f(px + vw, py + vh);
    Platform::GL()->glTexCoord2f(s1, 1);
    Platform::GL()->glVertex2f(px + vw, py);
    Platform::GL()->glEnd();
    Platform::GL()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    PopState();
    RenderFinish(source);
    return S_OK;
}

void LGLRenderer::PurgeCaches()
{
    // An entry stamped at or before the mark was not used since the previous purge
    // (the clock only moves on lookups, so "before" alone would keep it forever).
    const auto purge = [](auto& cache)
    {
        cache.Purge(cache.GetMark() + 1);
        cache.SetMark(cache.GetClock());
    };
    purge(mTextureCache);
    purge(mFillPolygonCache);
    purge(mPolygonCache);
    purge(mLinePairsCache);
    purge(mLineStripCache);
    purge(mColorRectCache);
}

} // namespace ZV
