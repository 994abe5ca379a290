#include "Benchmarks/UI/RepaintRecorder.h"

#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <cmath>

namespace ZV::Bench
{

namespace
{

// The whole pixels a rectangle at the origin covers, left and top edges included, held to the window:
// the picture renderer's rule for fills and clips.
RectT<std::int32_t> CoveredPixels(const RectT<double>& rect, const PointT<double>& origin,
                                  const SizeT<std::int32_t>& size)
{
    const auto edge = [](double value, std::int32_t limit)
    { return static_cast<std::int32_t>(std::clamp(std::ceil(value), 0.0, double(limit))); };
    const std::int32_t left = edge(rect.x + origin.x, size.width);
    const std::int32_t top = edge(rect.y + origin.y, size.height);
    const std::int32_t right = edge(rect.x + rect.width + origin.x, size.width);
    const std::int32_t bottom = edge(rect.y + rect.height + origin.y, size.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

RectT<double> ToDouble(const RectT<std::int32_t>& rect)
{
    return {double(rect.x), double(rect.y), double(rect.width), double(rect.height)};
}

} // namespace

LRepaintRecorder::LRepaintRecorder(LMeasurementRenderer& measurer, const SizeT<std::int32_t>& size)
    : mMeasurer(measurer)
{
    mRecording.size = size;
}

ZVRESULT LRepaintRecorder::GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight,
                                          std::int32_t& ascent, std::int32_t& descent)
{
    return mMeasurer.GetFontMetrics(font, lineHeight, ascent, descent);
}

RectT<float>& LRepaintRecorder::MeasureText(RectT<float>& out, const String& text,
                                            const ConstRCPtr<LFont>& font)
{
    return mMeasurer.MeasureText(out, text, font);
}

ZVRESULT LRepaintRecorder::InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                                 bool offscreen, RCPtr<LRenderContextInfo>& out)
{
    out = MakeRC<LRenderContextInfo>(viewport, window, offscreen);
    return S_OK;
}

bool LRepaintRecorder::Begin(RecordedOperation::Kind kind, const RectT<std::int32_t>& rect,
                             const Color& color, RecordedOperation& out) const
{
    const RenderState* state = GetCurrentState();
    if (!state)
        return false;
    out.kind = kind;
    out.rect = {rect.x + RoundToInt32(state->origin.x), rect.y + RoundToInt32(state->origin.y), rect.width,
                rect.height};
    out.clip = CoveredPixels(state->clip, state->origin, mRecording.size);
    out.argb = color.GetARGB();
    return true;
}

void LRepaintRecorder::DrawText(const String& text, const ConstRCPtr<LFont>& font,
                                const PointT<std::int32_t>& position, const Color& color)
{
    RecordedOperation operation;
    if (!font || !Begin(RecordedOperation::Kind::Text, {position.x, position.y - 1, 0, 0}, color, operation))
        return;
    operation.text = ConvertToUtf8(text.GetString(), text.GetLength()).GetString();
    const String& face = font->GetFaceName();
    operation.family =
        Platform::ResolveFace(ConvertToUtf8(face.GetString(), face.GetLength()).GetString(), font->GetStyle())
            .Family;
    // Sizes are points at 96 dots per inch.
    operation.pixelSize = font->GetSize() * 96.0f / 72.0f;
    operation.style = font->GetStyle();
    mRecording.operations.push_back(std::move(operation));
}

void LRepaintRecorder::FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend)
{
    RecordedOperation operation;
    if (!Begin(blend ? RecordedOperation::Kind::Fill : RecordedOperation::Kind::Write, rect, color,
               operation))
        return;
    // Written pixels ignore translation and clip; fills keep to whole pixels inside the window.
    operation.rect = blend ? CoveredPixels(ToDouble(rect), GetCurrentState()->origin, mRecording.size) : rect;
    mRecording.operations.push_back(std::move(operation));
}

void LRepaintRecorder::DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset,
                                         bool)
{
    Translate(offset);
    FillColorRects(list);
    Translate({-offset.x, -offset.y});
}

void LRepaintRecorder::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                                  std::int32_t resizeType)
{
    RecordedOperation operation;
    if (!bitmap || destination.width <= 0 || destination.height <= 0 ||
        !Begin(RecordedOperation::Kind::Picture, destination, Color(), operation))
        return;
    operation.pixels = PixelsOf(bitmap);
    operation.source = bitmap->GetSourceRect();
    operation.resizeType = resizeType;
    mRecording.operations.push_back(std::move(operation));
}

std::size_t LRepaintRecorder::PixelsOf(const ConstRCPtr<LBitmap>& bitmap)
{
    const auto [entry, added] =
        mPixelIndices.try_emplace(LBitmap::GetHandle(bitmap), mRecording.pixels.size());
    if (added)
    {
        const ConstRCPtr<LBitmapData> data = bitmap->GetBitmapData();
        RecordedPixels& pixels = mRecording.pixels.emplace_back();
        pixels.width = data->GetWidth();
        pixels.height = data->GetHeight();
        pixels.argb.reserve(std::size_t(pixels.width) * std::size_t(pixels.height));
        for (std::int32_t y = 0; y < pixels.height; ++y)
        {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data->GetPixelAddress(0, y));
            pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
        }
    }
    return entry->second;
}

void LRepaintRecorder::DrawRect(const RectT<std::int32_t>&, const Color&, float)
{
    ++mRecording.unrecorded;
}

void LRepaintRecorder::DrawLine(const PointT<float>&, const PointT<float>&, const Color&, float)
{
    ++mRecording.unrecorded;
}

void LRepaintRecorder::DrawLineList(const PolylineT<float>&, const Color&, const PointT<float>&,
                                    const PointT<float>&, bool)
{
    ++mRecording.unrecorded;
}

void LRepaintRecorder::DrawPolyline(const PolylineT<float>&, const Color&, const PointT<float>&,
                                    const PointT<float>&, bool)
{
    ++mRecording.unrecorded;
}

void LRepaintRecorder::DrawPolygon(const PolylineT<float>&, const Color&, const PointT<float>&,
                                   const PointT<float>&, bool)
{
    ++mRecording.unrecorded;
}

void LRepaintRecorder::FillPolygon(const PolylineT<float>&, const Color&, const PointT<float>&,
                                   const PointT<float>&, bool)
{
    ++mRecording.unrecorded;
}

ZVRESULT LRepaintRecorder::DrawRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&,
                                             const RectT<std::int32_t>&)
{
    ++mRecording.unrecorded;
    return S_OK;
}

ZVRESULT LRepaintRecorder::CopyRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&)
{
    ++mRecording.unrecorded;
    return S_OK;
}

} // namespace ZV::Bench
