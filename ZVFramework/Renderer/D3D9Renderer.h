#pragma once
// The null renderer (type 2): it keeps the render-state operations of
// LRenderer, measures nothing, draws nothing and starts no frames. Its context
// offers no drawable size. User-interface thread only.

#include "ZVFramework/Renderer/Renderer.h"

namespace ZV
{

class LD3D9RenderContextInfo final : public LRenderContextInfo
{
public:
    using LRenderContextInfo::LRenderContextInfo;
};

class LD3D9Renderer final : public LRenderer
{
public:
    // Writes nothing; returns 0.
    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override;
    // (0, 0, 0, 0).
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font) override;

    std::int32_t GetRendererType() const override { return kRendererNull; }
    ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;
    // Both return 0 and touch no context stack.
    ZVRESULT RenderStart(const RCPtr<LRenderContextInfo>& context) override;
    ZVRESULT RenderFinish(const RCPtr<LRenderContextInfo>& context) override;

    void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointT<std::int32_t>& position,
                  const Color& color) override;
    void DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth) override;
    void FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend) override;
    void FillAndFrameRect(const RectT<std::int32_t>& rect, const Color& fill, const Color& line,
                          float lineWidth) override;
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
    // Both E_NOTIMPL.
    ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& position,
                               const RectT<std::int32_t>& sourceRect) override;
    ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                               const PointT<std::int32_t>& offset) override;
};

} // namespace ZV
