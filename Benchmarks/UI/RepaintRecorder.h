#pragma once
// A renderer that keeps, as plain data, what one paint of a control tree asks the picture renderer to
// draw, in window pixels: fills, pictures with their pixels, source and destination rectangles, and
// text runs with their font and colour, each with the clip in force as the picture renderer would
// apply it. Text is measured by the real renderer, so the layout is the one the window shows. The
// recording owns copies of everything, so it outlives the program it came from. User-interface
// thread only, like every renderer.

#include "ZVFramework/Renderer/Renderer.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ZV::Bench
{

// The straight 0xAARRGGBB pixels of one decoded picture, which cut-outs share.
struct RecordedPixels
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> argb;
};

struct RecordedOperation
{
    enum class Kind
    {
        // A blended rectangle.
        Fill,
        // A rectangle written over what is there, without clip.
        Write,
        Picture,
        Text,
    };

    Kind kind = Kind::Fill;
    // The rectangle of a fill, the destination of a picture; for text, the corner of its line box.
    RectT<std::int32_t> rect;
    // The whole pixels drawing may touch.
    RectT<std::int32_t> clip;
    std::uint32_t argb = 0;
    // Pictures: the index in RepaintRecording::pixels, the cut-out of those pixels, the resize type.
    std::size_t pixels = 0;
    RectT<std::int32_t> source;
    std::int32_t resizeType = 0;
    // Text: UTF-8, the font family as fontconfig resolved it, its size in pixels, its style bits.
    std::string text;
    std::string family;
    float pixelSize = 0;
    std::int32_t style = 0;
};

struct RepaintRecording
{
    SizeT<std::int32_t> size;
    std::vector<RecordedPixels> pixels;
    std::vector<RecordedOperation> operations;
    // Operations of kinds the recording does not keep (lines, paths, context copies).
    std::int32_t unrecorded = 0;
};

class LRepaintRecorder final : public LRenderer
{
public:
    // Measures through the measurer; records for a window of the size.
    LRepaintRecorder(LMeasurementRenderer& measurer, const SizeT<std::int32_t>& size);

    const RepaintRecording& GetRecording() const { return mRecording; }

    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override;
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font) override;

    std::int32_t GetRendererType() const override { return kRendererNull; }
    ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;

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
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                    std::int32_t resizeType) override;
    ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& position,
                               const RectT<std::int32_t>& sourceRect) override;
    ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                               const PointT<std::int32_t>& offset) override;

private:
    // An operation at the current origin and clip; false outside a frame.
    bool Begin(RecordedOperation::Kind kind, const RectT<std::int32_t>& rect, const Color& color,
               RecordedOperation& out) const;
    std::size_t PixelsOf(const ConstRCPtr<LBitmap>& bitmap);

    LMeasurementRenderer& mMeasurer;
    RepaintRecording mRecording;
    // Pixel handles to indices in the recording.
    std::map<std::uint64_t, std::size_t> mPixelIndices;
};

} // namespace ZV::Bench
