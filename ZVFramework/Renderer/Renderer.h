#pragma once
// The drawing interface: one renderer object per application draws every window.
// A frame is RenderStart(context), pushes, draws and pops, then
// RenderFinish(context); frames on different contexts may nest. Clip, origin,
// opacity and stencil belong to the current context's render state, not to the
// renderer; every push is undone by a pop, normally through CAutoClip. The state
// operations and SetViewport and SetStencil act on the current context and do
// nothing outside a frame. The renderer holds a reference on each started
// context. User-interface thread only.
//
// The virtual operations keep their fixed order (measuring first); renderers
// override the drawing operations and may extend the frame, clip and translation
// operations, which keep the behaviour of this base.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/PlatformWindow.h"
#include "ZVFramework/Renderer/MeasurementRenderer.h"
#include "ZVFramework/Renderer/RenderContextInfo.h"
#include "ZVFramework/Renderer/Stencil.h"
#include "ZVFramework/Utilities/Graphics/Color.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Graphics/Shapes.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class LBitmap;
class LFont;

// Renderer types, as Create takes them.
enum RendererType : std::int32_t
{
    kRendererOpenGL = 0,
    kRendererGdi = 1,
    kRendererNull = 2,
};

// Picture resize types of DrawBitmap.
enum BitmapResizeType : std::int32_t
{
    kResizeStretch = 0,
    kResizeTile = 1,
    kResizeCenter = 2,
};

class LRenderer : public LMeasurementRenderer
{
public:
    // Makes the OpenGL renderer (type 0) for a window; registered by the OpenGL
    // library when it is linked in.
    using OpenGLFactory = RCPtr<LRenderer> (*)(WindowHandle window);

    ~LRenderer() override;

    // Makes a renderer of the type into `out` and returns `out`: 0 OpenGL (only
    // when registered), 1 the picture renderer on the drawing layer, 2 the null
    // renderer. Any other type raises a Domain Error. The client rectangle is not used.
    static RCPtr<LRenderer>& Create(RCPtr<LRenderer>& out, std::int32_t type,
                                    const RectT<std::int32_t>& clientRect, WindowHandle window);
    // Installs (or, with null, removes) the maker of type 0.
    static void SetOpenGLFactory(OpenGLFactory factory);

    // 0 OpenGL, 1 picture renderer, 2 null renderer: the codes of Create.
    virtual std::int32_t GetRendererType() const = 0;
    // Makes this renderer's kind of context for a window into `out`; a result code.
    virtual ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                           bool offscreen, RCPtr<LRenderContextInfo>& out) = 0;
    // Stores the viewport of the current context; returns 0.
    virtual ZVRESULT SetViewport(const RectT<std::int32_t>& viewport);
    // Replaces the current state's stencil; returns 0.
    virtual ZVRESULT SetStencil(const ConstRCPtr<LStencil>& stencil);
    // Makes the context current. Raises for a null context ("Render context is
    // NULL") and for one already started ("Render context reentered."); a failed
    // call changes nothing. Returns 0.
    virtual ZVRESULT RenderStart(const RCPtr<LRenderContextInfo>& context);
    // Ends the current context's frame; the previous context becomes current.
    // Raises "RenderFinish context does not match RenderStart context" when the
    // context is not the current one, and then changes nothing. Returns 0.
    virtual ZVRESULT RenderFinish(const RCPtr<LRenderContextInfo>& context);

    // One line of text with its baseline box's top-left corner at the position.
    virtual void DrawText(const String& text, const ConstRCPtr<LFont>& font,
                          const PointT<std::int32_t>& position, const Color& color) = 0;
    virtual void DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth) = 0;
    // Blend false writes the colour into the pixels, ignoring translation and clip.
    virtual void FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend) = 0;
    // FillRect (blended) when the fill is not transparent, then DrawRect when the
    // line is not transparent.
    virtual void FillAndFrameRect(const RectT<std::int32_t>& rect, const Color& fill, const Color& line,
                                  float lineWidth);
    virtual void DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset,
                                   bool cache) = 0;
    virtual void DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                          float lineWidth) = 0;
    // The path family: each point lands at point x scale + offset. With cache
    // true the built path is kept until the polyline is marked modified.
    // Separate segments between consecutive pairs of points.
    virtual void DrawLineList(const PolylineT<float>& polyline, const Color& color,
                              const PointT<float>& offset, const PointT<float>& scale, bool cache) = 0;
    // One connected line through all points.
    virtual void DrawPolyline(const PolylineT<float>& polyline, const Color& color,
                              const PointT<float>& offset, const PointT<float>& scale, bool cache) = 0;
    // The closed outline through all points.
    virtual void DrawPolygon(const PolylineT<float>& polyline, const Color& color,
                             const PointT<float>& offset, const PointT<float>& scale, bool cache) = 0;
    // The polygon filled by the even-odd rule.
    virtual void FillPolygon(const PolylineT<float>& polyline, const Color& color,
                             const PointT<float>& offset, const PointT<float>& scale, bool cache) = 0;
    // A picture in the destination by BitmapResizeType.
    virtual void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                            std::int32_t resizeType) = 0;
    // Draws a rectangle of an off-screen context's picture at the position of the
    // current context; a result code.
    virtual ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>& source,
                                       const PointT<std::int32_t>& position,
                                       const RectT<std::int32_t>& sourceRect) = 0;
    // Moves an off-screen context's own picture by the offset; a result code.
    virtual ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                                       const PointT<std::int32_t>& offset) = 0;

    // Saves the state and translates by the rounded offset, keeping the clip where
    // it was on the surface; does nothing while no state is saved.
    virtual void PushTranslation(const PointT<double>& offset);
    // Saves the state, clips and translates to the rectangle's rounded corner.
    // With intersect the clip is the clip rectangle intersected with the rectangle
    // and the current clip, given in the current coordinates; without, the clip
    // rectangle as given, in the new coordinates, and the rectangle in the
    // context's base coordinates.
    virtual void PushClip(const RectT<double>& rect, const RectT<double>& clip,
                          const ConstRCPtr<LStencil>& stencil, bool intersect);
    // Saves a copy of the current state.
    virtual void PushState();
    // Restores the last saved state; nothing happens while none is saved.
    virtual void PopState();
    // The current state's clip, in the current coordinates. Inline, as every
    // push and pop reaches it.
    virtual void SetClipRect(const RectT<double>& clip)
    {
        if (LRenderContextInfo* context = GetCurrentContext())
            context->GetState().clip = clip;
    }
    // Adds the offset to the current state's origin.
    virtual void Translate(const PointT<double>& offset)
    {
        if (LRenderContextInfo* context = GetCurrentContext())
        {
            PointT<double>& origin = context->GetState().origin;
            origin.x += offset.x;
            origin.y += offset.y;
        }
    }

    // The current context's state (origin and clip, for culling what is drawn);
    // null outside a frame.
    const RenderState* GetCurrentState() const
    {
        const LRenderContextInfo* context = GetCurrentContext();
        return context ? &context->GetState() : nullptr;
    }

    // Whether the current context holds saved states (a drawing pass is under way).
    bool HasSavedStates() const
    {
        const LRenderContextInfo* context = GetCurrentContext();
        return context && !context->GetSavedStates().empty();
    }

protected:
    LRenderer() = default;

    // The top of the context stack; null outside a frame.
    LRenderContextInfo* GetCurrentContext() const
    {
        return mContexts.empty() ? nullptr : mContexts.back().Get();
    }
    std::size_t GetContextDepth() const { return mContexts.size(); }
    // Raises the error of RenderFinish unless the context is the current one.
    void CheckFinishMatches(const RCPtr<LRenderContextInfo>& context) const;
    // Fills every rectangle of the list, scaled by the list's factors, last to first
    // (blended), at the current origin.
    void FillColorRects(const ColorRectListT<float>& list);

private:
    std::vector<RCPtr<LRenderContextInfo>> mContexts;
};

// The description of one CAutoClip push. A value; copying it takes a reference on
// its stencil.
struct PushClip
{
    enum Flavour : std::int32_t
    {
        kPushState = 0,
        kPushClip = 1,
        kPushTranslation = 2,
    };

    PushClip() = default;
    // A clip push that intersects.
    PushClip(const RectT<double>& rect, const RectT<double>& clipRect, const ConstRCPtr<LStencil>& stencil)
        : flavour(kPushClip), rect(rect), clipRect(clipRect), stencil(stencil), intersect(true)
    {
    }

    std::int32_t flavour = kPushState;
    RectT<double> rect;
    RectT<double> clipRect;
    ConstRCPtr<LStencil> stencil;
    bool intersect = false;
    PointT<double> offset;
};

// Pushes on construction and pops on destruction; holds a reference to the
// renderer meanwhile.
class CAutoClip final
{
public:
    // PushState.
    explicit CAutoClip(LRenderer& renderer);
    // PushClip(rect, clipRect, stencil, intersect true).
    CAutoClip(LRenderer& renderer, const RectT<double>& rect, const RectT<double>& clipRect,
              const ConstRCPtr<LStencil>& stencil);
    // By the description's flavour; raises "Unknown PushClip flavor" for an
    // unknown one.
    CAutoClip(LRenderer& renderer, const PushClip& description);
    ~CAutoClip();

    CAutoClip(const CAutoClip&) = delete;
    CAutoClip& operator=(const CAutoClip&) = delete;

private:
    RCPtr<LRenderer> mRenderer;
};

} // namespace ZV
