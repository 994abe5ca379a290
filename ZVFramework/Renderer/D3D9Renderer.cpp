#include "ZVFramework/Renderer/D3D9Renderer.h"

namespace ZV
{

ZVRESULT LD3D9Renderer::GetFontMetrics(const ConstRCPtr<LFont>&, std::int32_t&, std::int32_t&, std::int32_t&)
{
    return S_OK;
}

RectT<float>& LD3D9Renderer::MeasureText(RectT<float>& out, const String&, const ConstRCPtr<LFont>&)
{
    out = {};
    return out;
}

ZVRESULT LD3D9Renderer::InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                              bool offscreen, RCPtr<LRenderContextInfo>& out)
{
    out = RCPtr<LRenderContextInfo>(new LD3D9RenderContextInfo(viewport, window, offscreen));
    return S_OK;
}

ZVRESULT LD3D9Renderer::RenderStart(const RCPtr<LRenderContextInfo>&)
{
    return S_OK;
}

ZVRESULT LD3D9Renderer::RenderFinish(const RCPtr<LRenderContextInfo>&)
{
    return S_OK;
}

void LD3D9Renderer::DrawText(const String&, const ConstRCPtr<LFont>&, const PointT<std::int32_t>&,
                             const Color&)
{
}

void LD3D9Renderer::DrawRect(const RectT<std::int32_t>&, const Color&, float) {}

void LD3D9Renderer::FillRect(const RectT<std::int32_t>&, const Color&, bool) {}

void LD3D9Renderer::FillAndFrameRect(const RectT<std::int32_t>&, const Color&, const Color&, float) {}

void LD3D9Renderer::DrawColorRectList(const ColorRectListT<float>&, const PointT<double>&, bool) {}

void LD3D9Renderer::DrawLine(const PointT<float>&, const PointT<float>&, const Color&, float) {}

void LD3D9Renderer::DrawLineList(const PolylineT<float>&, const Color&, const PointT<float>&,
                                 const PointT<float>&, bool)
{
}

void LD3D9Renderer::DrawPolyline(const PolylineT<float>&, const Color&, const PointT<float>&,
                                 const PointT<float>&, bool)
{
}

void LD3D9Renderer::DrawPolygon(const PolylineT<float>&, const Color&, const PointT<float>&,
                                const PointT<float>&, bool)
{
}

void LD3D9Renderer::FillPolygon(const PolylineT<float>&, const Color&, const PointT<float>&,
                                const PointT<float>&, bool)
{
}

void LD3D9Renderer::DrawBitmap(const ConstRCPtr<LBitmap>&, const RectT<std::int32_t>&, std::int32_t) {}

ZVRESULT LD3D9Renderer::DrawRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&,
                                          const RectT<std::int32_t>&)
{
    return E_NOTIMPL;
}

ZVRESULT LD3D9Renderer::CopyRenderContext(const RCPtr<LRenderContextInfo>&, const PointT<std::int32_t>&)
{
    return E_NOTIMPL;
}

} // namespace ZV
