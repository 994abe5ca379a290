#include "ZVFramework/Renderer/Renderer.h"

#include "ZVFramework/Renderer/D3D9Renderer.h"
#include "ZVFramework/Renderer/Gdi/GDIRenderer.h"

#include <algorithm>
#include <stdexcept>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Renderer\\Renderer";

LRenderer::OpenGLFactory& OpenGLFactorySlot()
{
    static LRenderer::OpenGLFactory factory = nullptr;
    return factory;
}

} // namespace

LRenderer::~LRenderer() = default;

RCPtr<LRenderer>& LRenderer::Create(RCPtr<LRenderer>& out, std::int32_t type, const RectT<std::int32_t>&,
                                    WindowHandle window)
{
    switch (type)
    {
    case kRendererOpenGL:
        if (const OpenGLFactory factory = OpenGLFactorySlot())
        {
            out = factory(window);
            return out;
        }
        break;
    case kRendererGdi:
        out = RCPtr<LRenderer>(new LGDIRenderer());
        return out;
    case kRendererNull:
        out = RCPtr<LRenderer>(new LD3D9Renderer());
        return out;
    default:
        break;
    }
    // Without the OpenGL library type 0 is as unknown as any other.
    Raise<std::domain_error>({"ZV::LRenderer::Create", kSourcePath, 116});
}

void LRenderer::SetOpenGLFactory(OpenGLFactory factory)
{
    OpenGLFactorySlot() = factory;
}

ZVRESULT LRenderer::SetViewport(const RectT<std::int32_t>& viewport)
{
    if (LRenderContextInfo* context = GetCurrentContext())
        context->SetViewport(viewport);
    return S_OK;
}

ZVRESULT LRenderer::SetStencil(const ConstRCPtr<LStencil>& stencil)
{
    if (LRenderContextInfo* context = GetCurrentContext())
        context->GetState().stencil = stencil;
    return S_OK;
}

ZVRESULT LRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context)
{
    if (!context)
        Raise<std::runtime_error>("Render context is NULL", {"ZV::LRenderer::RenderStart", kSourcePath, 231});
    if (std::find(mContexts.begin(), mContexts.end(), context) != mContexts.end())
        Raise<std::runtime_error>("Render context reentered.",
                                  {"ZV::LRenderer::RenderStart", kSourcePath, 237});
    mContexts.push_back(context);
    return S_OK;
}

void LRenderer::CheckFinishMatches(const RCPtr<LRenderContextInfo>& context) const
{
    if (!context || GetCurrentContext() != context.Get())
        Raise<std::runtime_error>("RenderFinish context does not match RenderStart context",
                                  {"ZV::LRenderer::RenderFinish", kSourcePath, 250});
}

void LRenderer::FillColorRects(const ColorRectListT<float>& list)
{
    for (std::uint32_t i = list.GetCount(); i-- > 0;)
    {
        const RectT<float>& rect = list.GetRect(i);
        const RectT<float> scaled{rect.x * list.GetScaleX(), rect.y * list.GetScaleY(),
                                  rect.width * list.GetScaleX(), rect.height * list.GetScaleY()};
        Color color;
        FillRect(scaled.Round(), color.SetARGB(list.GetColor(i)), true);
    }
}

ZVRESULT LRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context)
{
    CheckFinishMatches(context);
    mContexts.pop_back();
    return S_OK;
}

void LRenderer::FillAndFrameRect(const RectT<std::int32_t>& rect, const Color& fill, const Color& line,
                                 float lineWidth)
{
    if (fill.a > 0.0f)
        FillRect(rect, fill, true);
    if (line.a > 0.0f)
        DrawRect(rect, line, lineWidth);
}

void LRenderer::PushTranslation(const PointT<double>& offset)
{
    LRenderContextInfo* context = GetCurrentContext();
    if (!context || context->GetSavedStates().empty())
        return;
    PushState();
    PointT<double> rounded = offset;
    rounded.Round();
    Translate(rounded);
    RectT<double>& clip = context->GetState().clip;
    clip.x -= rounded.x;
    clip.y -= rounded.y;
}

void LRenderer::PushClip(const RectT<double>& rect, const RectT<double>& clip,
                         const ConstRCPtr<LStencil>& stencil, bool intersect)
{
    LRenderContextInfo* context = GetCurrentContext();
    if (!context)
        return;
    RenderState& state = context->GetState();
    PointT<double> translation{rect.x, rect.y};
    if (!intersect)
    {
        translation.x -= state.origin.x;
        translation.y -= state.origin.y;
    }
    translation.Round();
    PushState();

    RectT<double> newClip = clip;
    if (intersect)
    {
        RectT<double>::Intersect(newClip, newClip, rect);
        // Callers clip only to rectangles that overlap the current clip; one that
        // does not gives an empty clip rather than a flipped one.
        if (!RectT<double>::Intersect(newClip, newClip, state.clip))
        {
            newClip.width = std::max(newClip.width, 0.0);
            newClip.height = std::max(newClip.height, 0.0);
        }
    }
    newClip.Normalize();
    if (intersect)
    {
        // The clip is given in the old coordinates: set it there, then move it
        // into the new ones so that it stays in place on the surface.
        SetClipRect(newClip);
        Translate(translation);
        state.clip.x -= translation.x;
        state.clip.y -= translation.y;
    }
    else
    {
        // The clip is given in the new coordinates: translate first, so that the
        // clip a renderer applies to its surface is the one stored.
        Translate(translation);
        SetClipRect(newClip);
    }

    if (stencil)
    {
        if (state.stencilActive)
            SetStencil(LStencil::CreateSameSize(*stencil));
        else
        {
            SetStencil(stencil);
            state.stencilActive = true;
        }
    }
}

void LRenderer::PushState()
{
    if (LRenderContextInfo* context = GetCurrentContext())
        context->GetSavedStates().push_back(context->GetState());
}

void LRenderer::PopState()
{
    LRenderContextInfo* context = GetCurrentContext();
    if (!context || context->GetSavedStates().empty())
        return;
    const RenderState saved = std::move(context->GetSavedStates().back());
    context->GetSavedStates().pop_back();
    RenderState& state = context->GetState();
    Translate({saved.origin.x - state.origin.x, saved.origin.y - state.origin.y});
    state.opacity = saved.opacity;
    SetClipRect(saved.clip);
    SetStencil(saved.stencil);
    state.stencilActive = saved.stencilActive;
}

CAutoClip::CAutoClip(LRenderer& renderer) : mRenderer(&renderer)
{
    renderer.PushState();
}

CAutoClip::CAutoClip(LRenderer& renderer, const RectT<double>& rect, const RectT<double>& clipRect,
                     const ConstRCPtr<LStencil>& stencil)
    : mRenderer(&renderer)
{
    renderer.PushClip(rect, clipRect, stencil, true);
}

CAutoClip::CAutoClip(LRenderer& renderer, const ZV::PushClip& description) : mRenderer(&renderer)
{
    switch (description.flavour)
    {
    case ZV::PushClip::kPushState:
        renderer.PushState();
        break;
    case ZV::PushClip::kPushClip:
        renderer.PushClip(description.rect, description.clipRect, description.stencil, description.intersect);
        break;
    case ZV::PushClip::kPushTranslation:
        renderer.PushTranslation(description.offset);
        break;
    default:
        // The member's destructor releases the renderer again; nothing was pushed.
        Raise<std::runtime_error>("Unknown PushClip flavor", {"ZV::CAutoClip::CAutoClip", kSourcePath, 404});
    }
}

CAutoClip::~CAutoClip()
{
    mRenderer->PopState();
}

} // namespace ZV
