#pragma once
// A renderer for the tests of the layers above the renderer (fonts, text layout,
// looks, controls): it keeps the render-state behaviour of LRenderer, draws
// nothing, and records every drawing operation as a line of text together with
// the origin and clip in force. Text is measured with fixed metrics: every
// character advances `CharWidth` pixels, and each font has the same line height,
// ascent and descent. Its contexts are plain LRenderContextInfo objects.
// User-interface thread only, like every renderer.

#include "ZVFramework/Renderer/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZV
{

struct RecordedCall
{
    // "FillRect(1,2,3,4 #FF102030 blend)": the operation and its arguments; colours
    // as 0xAARRGGBB, points as x,y, rectangles as x,y,w,h.
    std::string text;
    // The current state's origin and clip when the call came.
    PointT<double> origin;
    RectT<double> clip;
};

class LRecordingRenderer final : public LRenderer
{
public:
    static constexpr std::int32_t kCharWidth = 7;
    static constexpr std::int32_t kLineHeight = 15;
    static constexpr std::int32_t kAscent = -12;
    static constexpr std::int32_t kDescent = 3;

    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override;
    // (0, ascent, characters x CharWidth, line height); an empty text (0, 0, 0, 0).
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font) override;

    // The null renderer's type: like it, this renderer puts no pixels anywhere.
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

    const std::vector<RecordedCall>& GetCalls() const { return mCalls; }
    // Just the texts, in order.
    std::vector<std::string> GetCallTexts() const;
    void ClearCalls() { mCalls.clear(); }
    // The current context, for tests that look at its state.
    LRenderContextInfo* GetContext() const { return GetCurrentContext(); }

private:
    void Record(std::string text);
    void RecordPath(const char* operation, const PolylineT<float>& polyline, const Color& color,
                    const PointT<float>& offset, const PointT<float>& scale, bool cache);

    std::vector<RecordedCall> mCalls;
};

} // namespace ZV
