#pragma once
// The measuring renderer of the font and text-layout tests: every character
// advances CharWidth pixels, each font has the same metrics, and the calls are
// counted. It draws nothing.

#include "ZVFramework/Renderer/Renderer.h"

#include <cstdint>

namespace ZV
{

class LFakeMeasurer final : public LRenderer
{
public:
    static constexpr std::int32_t kLineHeight = 10;
    static constexpr std::int32_t kAscent = -8;
    static constexpr std::int32_t kDescent = 2;

    float CharWidth = 1.0f;
    int MetricsCalls = 0;
    int MeasureCalls = 0;

    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>&, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override
    {
        ++MetricsCalls;
        lineHeight = kLineHeight;
        ascent = kAscent;
        descent = kDescent;
        return S_OK;
    }
    // (0, ascent, characters x CharWidth, line height); the empty text (0, 0, 0, 0).
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>&) override
    {
        ++MeasureCalls;
        const float width = static_cast<float>(text.GetLength()) * CharWidth;
        out = text.IsEmpty() ? RectT<float>{} : RectT<float>{0.0f, float(kAscent), width, float(kLineHeight)};
        return out;
    }

    std::int32_t GetRendererType() const override { return kRendererNull; }
    ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>&, WindowHandle, bool,
                                   RCPtr<LRenderContextInfo>&) override
    {
        return E_NOTIMPL;
    }
    void DrawText(const String&, const ConstRCPtr<LFont>&, const PointT<std::int32_t>&, const Color&) override
    {
    }
    void DrawRect(const RectT<std::int32_t>&, const Color&, float) override {}
    void FillRect(const RectT<std::int32_t>&, const Color&, bool) override {}
    void DrawColorRectList(const ColorRectListT<float>&, const PointT<double>&, bool) override {}
    void DrawLine(const PointT<float>&, const PointT<float>&, const Color&, float) override {}
    void DrawLineList(const PolylineT<float>&, const Color&, const PointT<float>&, const PointT<float>&,
                      bool) override
    {
    }
    void DrawPolyline(const PolylineT<float>&, const Color&, const PointT<float>&, const PointT<float>&,
                      bool) override
    {
    }
    void DrawPolygon(const PolylineT<float>&, const Color&, const PointT<float>&, const PointT<float>&,
                     bool) override
    {
    }
    void FillPolygon(const PolylineT<float>&, const Color&, const PointT<float>&, const PointT<float>&,
                     bool) override
    {
    }
    void DrawBitmap(const ConstRCPtr<LBitmap>&, const RectT<std::int32_t>&, std::int32_t) override {}
    ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&,
                               const RectT<std::int32_t>&) override
    {
        return E_NOTIMPL;
    }
    ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&) override
    {
        return E_NOTIMPL;
    }
};

} // namespace ZV
