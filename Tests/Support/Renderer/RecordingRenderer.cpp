#include "Support/Renderer/RecordingRenderer.h"

#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <cstdio>
#include <string_view>

namespace ZV
{

namespace
{

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

template <class T>
std::string Point(const PointT<T>& point)
{
    return Number(point.x) + "," + Number(point.y);
}

template <class T>
std::string Rect(const RectT<T>& rect)
{
    return Number(rect.x) + "," + Number(rect.y) + "," + Number(rect.width) + "," + Number(rect.height);
}

std::string Argb(std::uint32_t argb)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%08X", argb);
    return text;
}

std::string Argb(const Color& color)
{
    return Argb(color.GetARGB());
}

} // namespace

ZVRESULT LRecordingRenderer::GetFontMetrics(const ConstRCPtr<LFont>&, std::int32_t& lineHeight,
                                            std::int32_t& ascent, std::int32_t& descent)
{
    lineHeight = kLineHeight;
    ascent = kAscent;
    descent = kDescent;
    return S_OK;
}

RectT<float>& LRecordingRenderer::MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>&)
{
    const std::int32_t length = text.GetLength();
    out = length == 0 ? RectT<float>{}
                      : RectT<float>{0.0f, float(kAscent), float(length * kCharWidth), float(kLineHeight)};
    return out;
}

ZVRESULT LRecordingRenderer::InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                                   bool offscreen, RCPtr<LRenderContextInfo>& out)
{
    out = RCPtr<LRenderContextInfo>(new LRenderContextInfo(viewport, window, offscreen));
    return S_OK;
}

void LRecordingRenderer::DrawText(const String& text, const ConstRCPtr<LFont>&,
                                  const PointT<std::int32_t>& position, const Color& color)
{
    Record("DrawText(\"" + std::string(ConvertToUtf8(text.GetString(), text.GetLength()).GetString()) +
           "\" " + Point(position) + " " + Argb(color) + ")");
}

void LRecordingRenderer::DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth)
{
    Record("DrawRect(" + Rect(rect) + " " + Argb(color) + " " + Number(lineWidth) + ")");
}

void LRecordingRenderer::FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend)
{
    Record("FillRect(" + Rect(rect) + " " + Argb(color) + (blend ? " blend)" : " write)"));
}

void LRecordingRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset,
                                           bool)
{
    Record("DrawColorRectList(" + std::to_string(list.GetCount()) + " " + Point(offset) + ")");
}

void LRecordingRenderer::DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                                  float lineWidth)
{
    Record("DrawLine(" + Point(from) + " " + Point(to) + " " + Argb(color) + " " + Number(lineWidth) + ")");
}

void LRecordingRenderer::RecordPath(const char* operation, const PolylineT<float>& polyline,
                                    const Color& color, const PointT<float>& offset,
                                    const PointT<float>& scale, bool cache)
{
    std::string text = std::string(operation) + "(";
    for (std::uint32_t i = 0; i < polyline.GetCount(); ++i)
        text += (i ? " " : "") + Point(polyline.GetAt(i));
    Record(text + " " + Argb(color) + " " + Point(offset) + " " + Point(scale) + (cache ? " cache)" : ")"));
}

void LRecordingRenderer::DrawLineList(const PolylineT<float>& polyline, const Color& color,
                                      const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    RecordPath("DrawLineList", polyline, color, offset, scale, cache);
}

void LRecordingRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color,
                                      const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    RecordPath("DrawPolyline", polyline, color, offset, scale, cache);
}

void LRecordingRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color,
                                     const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    RecordPath("DrawPolygon", polyline, color, offset, scale, cache);
}

void LRecordingRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color,
                                     const PointT<float>& offset, const PointT<float>& scale, bool cache)
{
    RecordPath("FillPolygon", polyline, color, offset, scale, cache);
}

void LRecordingRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                                    std::int32_t resizeType)
{
    const std::string name = bitmap ? ConvertToUtf8(bitmap->GetName().GetString()).GetString() : "null";
    Record("DrawBitmap(" + name + " " + Rect(destination) + " " + std::to_string(resizeType) + ")");
}

ZVRESULT LRecordingRenderer::DrawRenderContext(const RCPtr<LRenderContextInfo>&,
                                               const PointT<std::int32_t>& position,
                                               const RectT<std::int32_t>& sourceRect)
{
    Record("DrawRenderContext(" + Point(position) + " " + Rect(sourceRect) + ")");
    return S_OK;
}

ZVRESULT LRecordingRenderer::CopyRenderContext(const RCPtr<LRenderContextInfo>&,
                                               const PointT<std::int32_t>& offset)
{
    Record("CopyRenderContext(" + Point(offset) + ")");
    return S_OK;
}

std::vector<std::string> LRecordingRenderer::GetCallTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedCall& call : mCalls)
        texts.push_back(call.text);
    return texts;
}

void LRecordingRenderer::Record(std::string text)
{
    const LRenderContextInfo* context = GetCurrentContext();
    const RenderState state = context ? context->GetState() : RenderState();
    mCalls.push_back({std::move(text), state.origin, state.clip});
}

} // namespace ZV
