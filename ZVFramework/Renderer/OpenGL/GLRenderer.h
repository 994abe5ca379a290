#pragma once
// The renderer of type 0: draws with OpenGL 1.x (immediate mode, vertex arrays,
// display lists, 2-D textures) in one GL context of its own, made at
// construction on a pixel format chosen for its window through the GL context
// service, and current on the frame's context from RenderStart to RenderFinish.
// Text is measured and drawn by its font renderer (none: no text). Shapes that
// callers redraw unchanged are compiled into display lists kept in five caches
// keyed by the shapes' serial handles, pictures into textures kept by picture;
// the caches are purged, with the GL context current, at the end of an
// outermost frame at most once every 300000 ms of the application clock. The
// drawing operations do nothing outside a frame, so GL objects are only ever
// made and deleted with the context current. User-interface thread only.

#include "ZVFramework/Platform/GL/GLPlatform.h"
#include "ZVFramework/Renderer/FontRenderer/FontRenderer.h"
#include "ZVFramework/Renderer/OpenGL/GLDisplayList.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "ZVFramework/Renderer/OpenGL/GLTexture.h"
#include "ZVFramework/Renderer/Renderer.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"
#include "ZVFramework/Utilities/Storage/PurgableObjectCache.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class LGLRenderer final : public LRenderer
{
public:
    using DisplayListCache = PurgableObjectCache<LGLDisplayList, PolylineT<float>, std::int32_t,
                                                 &PolylineT<float>::GetHandle, 8, &GetBits<8, 4, std::int32_t>>;
    using RectListCache = PurgableObjectCache<LGLDisplayList, ColorRectListT<float>, std::int32_t,
                                              &ColorRectListT<float>::GetHandle, 8, &GetBits<8, 4, std::int32_t>>;
    using TextureCache = PurgableObjectCache<LGLTexture, ConstRCPtr<LBitmap>, std::uint64_t, &LBitmap::GetHandle, 8,
                                             &GetBits<8, 4, std::uint64_t>>;

    static constexpr std::int32_t kListCacheCapacity = 256;
    static constexpr std::int32_t kTextureCacheCapacity = 64;
    static constexpr std::uint32_t kPurgeInterval = 300000;

    // Chooses the pixel format for the window and makes the GL context. Raises
    // the runtime errors of a format that cannot be chosen (line 144) or set
    // (161, 247), a set-up drawable that cannot be made (150) and a context that
    // cannot be made (171), after the GL error report where one is due.
    LGLRenderer(const RCPtr<LFontRenderer>& fontRenderer, WindowHandle window);
    ~LGLRenderer() override;

    // Forward to the font renderer; without one the metrics fail (E_FAIL, all 0)
    // and every text measures as (0, 0, 0, 0).
    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight, std::int32_t& ascent,
                            std::int32_t& descent) override;
    RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font) override;

    std::int32_t GetRendererType() const override { return kRendererOpenGL; }
    // Makes an LGLRenderContextInfo, gives its window the renderer's pixel format
    // and sets up GL's state; raises (line 334) when the format cannot be set.
    ZVRESULT InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window, bool offscreen,
                                   RCPtr<LRenderContextInfo>& out) override;
    // Also sets GL's viewport and a pixel projection with y downwards.
    ZVRESULT SetViewport(const RectT<std::int32_t>& viewport) override;
    // Makes the GL context current on the context and sets its viewport, and the
    // scissor to its clip.
    ZVRESULT RenderStart(const RCPtr<LRenderContextInfo>& context) override;
    // Shows the frame (flush, swap, or copy back to front by the pixel format;
    // an off-screen context only flushes and stays current), purges the caches
    // when due, and restores an outer frame's context and viewport.
    ZVRESULT RenderFinish(const RCPtr<LRenderContextInfo>& context) override;

    void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointT<std::int32_t>& position,
                  const Color& color) override;
    void DrawRect(const RectT<std::int32_t>& rect, const Color& color, float lineWidth) override;
    // Without blending the rectangle (moved by the origin, not clipped) takes
    // the colour as it is, alpha included.
    void FillRect(const RectT<std::int32_t>& rect, const Color& color, bool blend) override;
    void DrawColorRectList(const ColorRectListT<float>& list, const PointT<double>& offset, bool cache) override;
    void DrawLine(const PointT<float>& from, const PointT<float>& to, const Color& color,
                  float lineWidth) override;
    // One connected line strip through all points.
    void DrawLineList(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                      const PointT<float>& scale, bool cache) override;
    // Separate segments: points 0 to 1, 2 to 3, ...
    void DrawPolyline(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                      const PointT<float>& scale, bool cache) override;
    // The line strip through all points, not closed by the renderer.
    void DrawPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                     const PointT<float>& scale, bool cache) override;
    // Filled by the odd winding rule.
    void FillPolygon(const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                     const PointT<float>& scale, bool cache) override;
    // Raises for a null picture (line 1102) and an unknown resize type (1152);
    // a source of zero width or height draws nothing.
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectT<std::int32_t>& destination,
                    std::int32_t resizeType) override;
    // E_INVALIDARG unless the source is an off-screen LGLRenderContextInfo.
    ZVRESULT DrawRenderContext(const RCPtr<LRenderContextInfo>& source, const PointT<std::int32_t>& position,
                               const RectT<std::int32_t>& sourceRect) override;
    ZVRESULT CopyRenderContext(const RCPtr<LRenderContextInfo>& context,
                               const PointT<std::int32_t>& offset) override;

    // The scissor follows the clip, moved by the origin.
    void SetClipRect(const RectT<double>& clip) override;
    // The model-view matrix follows the origin.
    void Translate(const PointT<double>& offset) override;

    bool IsDoubleBuffered() const { return mDoubleBuffered; }
    bool IsSwapCopy() const { return mSwapCopy; }
    std::int32_t GetPixelFormat() const { return mPixelFormat; }
    const PixelFormatDescriptor& GetPixelFormatDescriptor() const { return mDescriptor; }
    GLContextHandle GetGLContext() const { return mGLContext.get(); }
    const RCPtr<LFontRenderer>& GetFontRenderer() const { return mFontRenderer; }
    std::uint32_t GetLastPurgeTime() const { return mLastPurge; }

    const DisplayListCache& GetFillPolygonCache() const { return mFillPolygonCache; }
    const DisplayListCache& GetPolygonCache() const { return mPolygonCache; }
    const DisplayListCache& GetLinePairsCache() const { return mLinePairsCache; }
    const DisplayListCache& GetLineStripCache() const { return mLineStripCache; }
    const RectListCache& GetColorRectCache() const { return mColorRectCache; }
    const TextureCache& GetTextureCache() const { return mTextureCache; }

    // Whether the name is in the window-system extension list of the drawable,
    // as a whole word. A platform without the list query says why in a message
    // box and answers false.
    static bool IsWGLExtensionSupported(GLDeviceContext dc, const char* name);
    // Copies the viewport from one colour buffer to another; every state that
    // could change the copied pixels (blending, alpha test, texturing, scissor,
    // logic op, raster position, matrices, buffers) is as before afterwards.
    static void CopyBuffer(std::int32_t readBuffer, std::int32_t drawBuffer, std::int32_t copyType);

private:
    struct ContextDeleter
    {
        void operator()(GLContextHandle context) const;
    };
    enum class ShapeKind
    {
        LinePairs,
        LineStrip,
        Outline,
        Fill,
    };

    void ChooseExtendedPixelFormat(GLDeviceContext windowDC);
    void ReportGLError(const char* messageKey) const;
    void InitGLState();
    void SetScissor(const RectT<double>& rect);
    void SetScissorToClip();
    void DrawShape(ShapeKind kind, const PolylineT<float>& polyline, const Color& color, const PointT<float>& offset,
                   const PointT<float>& scale, bool cache);
    DisplayListCache& CacheOf(ShapeKind kind);
    // The texture of the picture's pixels, made when missing.
    RCPtr<LGLTexture> TextureOf(const ConstRCPtr<LBitmap>& bitmap);
    // Empties the caches' entries unused since the previous purge; the GL
    // context must be current.
    void PurgeCaches();
    LGLRenderContextInfo* GetCurrentGLContext() const;

    RCPtr<LFontRenderer> mFontRenderer;
    WindowHandle mWindow;
    bool mDoubleBuffered = true;
    bool mSwapCopy = true;
    std::uint32_t mLastPurge;
    DisplayListCache mFillPolygonCache{kListCacheCapacity};
    DisplayListCache mPolygonCache{kListCacheCapacity};
    DisplayListCache mLinePairsCache{kListCacheCapacity};
    DisplayListCache mLineStripCache{kListCacheCapacity};
    RectListCache mColorRectCache{kListCacheCapacity};
    TextureCache mTextureCache{kTextureCacheCapacity};
    std::unique_ptr<GLContextObject, ContextDeleter> mGLContext;
    PixelFormatDescriptor mDescriptor;
    std::int32_t mPixelFormat = 0;
    // GL's largest viewport, read when the context was made.
    SizeT<std::int32_t> mMaxViewport;
    String mErrorCaption;
    String mUpdateDriverText;
};

// Installs the maker of renderer type 0 (LRenderer::SetOpenGLFactory): a glyph
// renderer, a FreeType font renderer over it, and the OpenGL renderer.
void RegisterOpenGLRenderer();

} // namespace ZV
