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
    glColor4f(color.r, color.g, color.b, color.a);
}

RectT<double> Normalized(const RectT<std::int32_t>& rect)
{
    RectT<double> result{double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
    result.Normalize();
    return result;
}

void DrawPoints(GLenum mode, const PolylineT<float>& polyline)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(PointT<float>), polyline.GetData());
    glDrawArrays(mode, 0, static_cast<GLsizei>(polyline.GetCount()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

void LGLRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointT<std::int32_t>& position,
                           const Color& color)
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
    glLineWidth(lineWidth);
    SetColor(color);
    glBegin(GL_LINE_STRIP);
    glVertex2d(r.x, r.y);
    glVertex2d(r.x + r.width, r.y);
    glVertex2d(r.x + r.width, r.y + r.height);
    glVertex2d(r.x, r.y + r.height);
    glVertex2d(r.x, r.y);
    glEnd();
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
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex2d(r.x, r.y);
        glVertex2d(r.x + r.width, r.y);
        glVertex2d(r.x + r.width, r.y + r.height);
        glVertex2d(r.x, r.y + r.height);
        glEnd();
        return;
    }
    // The rectangle takes the colour itself: cleared to it, the clear colour restored.
    const PointT<double>& origin = context->GetState().origin;
    SetScissor({r.x + origin.x, r.y + origin.y, r.width, r.height});
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    SetScissorToClip();
}

void LGLRenderer::DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color, float lineWidth)
{
    if (!GetCurrentContext())
        return;
    glLineWidth(lineWidth);
    SetColor(color);
    glBegin(GL_LINES);
    glVertex2f(from.x, from.y);
    glVertex2f(to.x, to.y);
    glEnd();
}

void LGLRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset, bool cache)
{
    if (!GetCurrentContext())
        return;
    glPushMatrix();
    glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
    RCPtr<LGLDisplayList> compiling;
    if (cache)
    {
        const bool changed = list.IsModified();
        list.SetModified(false);
        RCPtr<LGLDisplayList>* slot = mColorRectCache.GetSlot(list, changed);
        if (slot && *slot)
        {
            (*slot)->Call(0, 1);
            glPopMatrix();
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
    glPopMatrix();
}

void LGLRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                               const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::LinePairs, polyline, color, offset, scale, cache);
}

void LGLRenderer::DrawLineList(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                               const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::LineStrip, polyline, color, offset, scale, cache);
}

void LGLRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                              const PointT<float>& scale, bool cache)
{
    DrawShape(ShapeKind::Outline, polyline, color, offset, scale, cache);
}

void LGLRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                              const PointT<float>& scale, bool cache)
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
    glPushMatrix();
    glTranslatef(offset.x, offset.y, 0);
    glScalef(scale.x, scale.y, 1);
    SetColor(color);
    if (kind == ShapeKind::Outline)
        glLineWidth(polyline.GetLineWidth());
    else
        glDisable(GL_TEXTURE_2D);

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
            glPopMatrix();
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
        glLineWidth(polyline.GetLineWidth());
        DrawPoints(GL_LINES, polyline);
        break;
    case ShapeKind::LineStrip:
        glLineWidth(polyline.GetLineWidth());
        DrawPoints(GL_LINE_STRIP, polyline);
        break;
    case ShapeKind::Outline:
        glBegin(GL_LINE_STRIP);
        for (std::uint32_t i = 0; i < polyline.GetCount(); ++i)
            glVertex2f(polyline.GetAt(i).x, polyline.GetAt(i).y);
        glEnd();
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
    glPopMatrix();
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
        Raise<FailedResultException>(ResultToString(E_INVALIDARG), {"ZV::LGLRenderer::DrawBitmap", kSourcePath, 1102});
    if (!GetCurrentContext())
        return;
    const RectT<std::int32_t>& source = bitmap->GetSourceRect();
    const RCPtr<LGLTexture> texture = TextureOf(bitmap);
    glColor4f(1, 1, 1, 1);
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
        for (std::int64_t x = destination.x; x < std::int64_t(destination.x) + destination.width; x += source.width)
        {
            for (std::int64_t y = destination.y; y < std::int64_t(destination.y) + destination.height;
                 y += source.height)
                drawAt(x, y, source.width, source.height);
        }
        break;
    case kResizeCenter:
        drawAt(destination.x + (std::int64_t(destination.width) - source.width) / 2,
               destination.y + (std::int64_t(destination.height) - source.height) / 2, source.width, source.height);
        break;
    default:
        Raise<std::logic_error>("Invalid ResizeType passed to DrawBitmap!",
                                {"ZV::LGLRenderer::DrawBitmap", kSourcePath, 1152});
    }
}

ZVRESULT LGLRenderer::DrawRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& position,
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
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(glSource->GetTextureID()));
    glColor4f(1, 1, 1, 1);
    const float px = float(position.x);
    const float py = float(position.y);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(px, py);
    glTexCoord2f(s0, t1);
    glVertex2f(px, py + float(sourceRect.height));
    glTexCoord2f(s1, t1);
    glVertex2f(px + float(sourceRect.width), py + float(sourceRect.height));
    glTexCoord2f(s1, t0);
    glVertex2f(px + float(sourceRect.width), py);
    glEnd();
    return S_OK;
}

ZVRESULT LGLRenderer::CopyRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& offset)
{
    const auto* glSource = dynamic_cast<const LGLRenderContextInfo*>(source.Get());
    if (!glSource || !glSource->IsOffscreen())
        return E_INVALIDARG;
    const RectT<std::int32_t> viewport = glSource->GetViewport();
    const RectT<double> area{double(viewport.x), double(viewport.y), double(viewport.width),
                             double(viewport.height)};
    RenderStart(source);
    PushClip(area, area, ConstRCPtr<LStencil>(), false);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(glSource->GetTextureID()));
    glColor4f(1, 1, 1, 1);
    glBlendFunc(GL_ONE, GL_ZERO);
    const float vw = float(viewport.width);
    const float vh = float(viewport.height);
    const float s0 = float(viewport.x) / vw;
    const float s1 = float(viewport.x + viewport.width) / vw;
    const float px = float(offset.x);
    const float py = float(offset.y);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, 1);
    glVertex2f(px, py);
    glTexCoord2f(s0, 0);
    glVertex2f(px, py + vh);
    glTexCoord2f(s1, 0);
    glVertex2f(px + vw, py + vh);
    glTexCoord2f(s1, 1);
    glVertex2f(px + vw, py);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    PopState();
    RenderFinish(source);
    return S_OK;
}

void LGLRenderer::PurgeCaches()
{
    // An entry stamped at or before the mark was not used since the previous purge
    // (the clock only moves on lookups, so "before" alone would keep it forever).
    const auto purge = [](auto& cache) {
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
