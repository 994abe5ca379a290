#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"
#include "ZVFramework/Platform/GL/GLLibrary.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "Renderer\\OpenGL\\GLRenderer";
constexpr const char* kConstructor = "ZV::LGLRenderer::LGLRenderer";
// The longest formatted report of a missing extension list, in characters.
constexpr int kProcAddressMessageLength = 179;
constexpr std::uint32_t kExactGenericFlags = 0x8465;
constexpr std::int32_t kExactGenericFormat = 14;
constexpr std::uint32_t kMaxExtendedFormats = 64;
// Scissor values stay far inside GLint, whatever clip the state holds.
constexpr double kScissorLimit = 1 << 30;

std::uint32_t ApplicationMilliseconds()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetMilliseconds() : 0;
}

// The framework string table's text for the key; empty when it has none.
String FrameworkText(const char* key)
{
    String text;
    IApplicationServices* application = GetApplicationServices();
    if (application && application->GetFrameworkStringTable())
        application->GetFrameworkStringTable()->GetString(String(key), text);
    return text;
}

GLint ClampToScissor(double value)
{
    return static_cast<GLint>(std::min(value, kScissorLimit));
}

} // namespace

void LGLRenderer::ContextDeleter::operator()(GLContextHandle context) const
{
    GetGLPlatform().DeleteContext(context);
}

LGLRenderer::LGLRenderer(const RCPtr<LFontRenderer>& fontRenderer, WindowHandle window)
    : mFontRenderer(fontRenderer), mWindow(window), mLastPurge(ApplicationMilliseconds())
{
    IGLPlatform& platform = GetGLPlatform();
    mErrorCaption = FrameworkText("GL_ERROR_CAPTION");
    mUpdateDriverText = FrameworkText("GL_ERROR_UPDATE_DRIVER");

    mDescriptor.flags = kPfdDrawToWindow | kPfdSupportOpenGL | kPfdSwapCopy;
    if (mDoubleBuffered)
        mDescriptor.flags |= kPfdDoubleBuffer;
    mDescriptor.pixelType = kPfdTypeRgba;
    mDescriptor.colorBits = 32;

    const std::unique_ptr<GLDrawable, void (*)(GLDeviceContext)> windowDC(
        platform.GetDC(window), [](GLDeviceContext dc) { GetGLPlatform().ReleaseDC(dc); });
    mPixelFormat = platform.ChoosePixelFormat(windowDC.get(), mDescriptor);
    if (mPixelFormat == 0)
    {
        ReportGLError("GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT");
        Raise<std::runtime_error>({kConstructor, kSourcePath, 144});
    }
    const std::unique_ptr<GLDrawable, void (*)(GLDeviceContext)> setupDC(platform.CreateSetupDrawable(),
                                                                         [](GLDeviceContext dc)
                                                                         {
                                                                             GetGLPlatform().MakeCurrent(
                                                                                 nullptr, nullptr);
                                                                             GetGLPlatform().ReleaseDC(dc);
                                                                         });
    if (!setupDC)
        Raise<std::runtime_error>({kConstructor, kSourcePath, 150});
    if (!platform.SetPixelFormat(setupDC.get(), mPixelFormat, mDescriptor))
    {
        ReportGLError("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
        Raise<std::runtime_error>({kConstructor, kSourcePath, 161});
    }
    mGLContext.reset(platform.CreateContext(setupDC.get()));
    if (!mGLContext)
    {
        ReportGLError("GL_ERROR_MESSAGE_CREATE_CONTEXT");
        Raise<std::runtime_error>({kConstructor, kSourcePath, 171});
    }
    platform.DescribePixelFormat(setupDC.get(), mPixelFormat, mDescriptor);
    mDoubleBuffered = mDescriptor.flags & kPfdDoubleBuffer;
    mSwapCopy = (mDescriptor.flags & kPfdSwapCopy) && !(mDescriptor.flags & kPfdSupportComposition);
    if (platform.MakeCurrent(setupDC.get(), mGLContext.get()))
    {
        GLint dimensions[2] = {0, 0};
        Platform::GL()->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
        mMaxViewport = {dimensions[0], dimensions[1]};
    }
    if (!mDoubleBuffered || !mSwapCopy)
    {
        if (IsWGLExtensionSupported(setupDC.get(), "WGL_ARB_pixel_format"))
            ChooseExtendedPixelFormat(windowDC.get());
    }
}

void LGLRenderer::ChooseExtendedPixelFormat(GLDeviceContext windowDC)
{
    IGLPlatform& platform = GetGLPlatform();
    if (!platform.HasExtendedPixelFormatChoice())
        return;
    const std::int32_t attributes[] = {kAttribDrawToWindow,
                                       1,
                                       kAttribPixelType,
                                       kAttribTypeRgba,
                                       kAttribDoubleBuffer,
                                       1,
                                       kAttribSwapMethod,
                                       kAttribSwapCopy,
                                       0,
                                       0};
    std::int32_t formats[kMaxExtendedFormats] = {};
    std::uint32_t count = 0;
    if (!platform.ChoosePixelFormatExtended(windowDC, attributes, kMaxExtendedFormats, formats, count) ||
        count == 0)
        return;
    const std::int32_t format = formats[0];
    PixelFormatDescriptor descriptor;
    platform.DescribePixelFormat(windowDC, format, descriptor);
    // This one format is described as generic although it is accelerated.
    if (descriptor.flags == kExactGenericFlags && format == kExactGenericFormat)
        descriptor.flags &= ~static_cast<std::uint32_t>(kPfdGenericFormat);
    if (descriptor.flags & kPfdGenericFormat)
        return;
    if (!platform.SetPixelFormat(windowDC, format, descriptor))
    {
        ReportGLError("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
        Raise<std::runtime_error>({kConstructor, kSourcePath, 247});
    }
    GLContextHandle context = platform.CreateContext(windowDC);
    if (!context)
        return;
    mGLContext.reset(context);
    mDescriptor = descriptor;
    mPixelFormat = format;
    mDoubleBuffered = descriptor.flags & kPfdDoubleBuffer;
    mSwapCopy = descriptor.flags & kPfdSwapCopy;
}

LGLRenderer::~LGLRenderer()
{
    // The cached lists and textures are deleted in their own context.
    IGLPlatform& platform = GetGLPlatform();
    if (mGLContext && platform.MakeCurrent(nullptr, mGLContext.get()))
    {
        mFillPolygonCache.Purge(mFillPolygonCache.GetClock() + 1);
        mPolygonCache.Purge(mPolygonCache.GetClock() + 1);
        mLinePairsCache.Purge(mLinePairsCache.GetClock() + 1);
        mLineStripCache.Purge(mLineStripCache.GetClock() + 1);
        mColorRectCache.Purge(mColorRectCache.GetClock() + 1);
        mTextureCache.Purge(mTextureCache.GetClock() + 1);
    }
    platform.MakeCurrent(nullptr, nullptr);
}

void LGLRenderer::ReportGLError(const char* messageKey) const
{
    ShowMessageBox(FrameworkText(messageKey) + mUpdateDriverText, mErrorCaption,
                   Platform::MessageBoxIconWarning);
}

bool LGLRenderer::IsWGLExtensionSupported(GLDeviceContext dc, const char* name)
{
    const std::string_view wanted(name);
    if (wanted.empty() || wanted.find(' ') != std::string_view::npos)
        return false;
    IGLPlatform& platform = GetGLPlatform();
    const std::optional<std::string> extensions = platform.GetExtensionsString(dc);
    if (!extensions)
    {
        const std::int32_t code = platform.GetLastError();
        String systemText;
        const std::string narrow = platform.FormatError(code);
        ConvertFromUtf8(systemText, narrow.c_str(), static_cast<int>(narrow.size()));
        const String format =
            FrameworkText("GL_ERROR_MESSAGE_GET_PROC_ADDRESS") + FrameworkText("GL_ERROR_UPDATE_DRIVER");
        const String message =
            String::Format(format.GetString(), code, systemText).Left(kProcAddressMessageLength);
        ShowMessageBox(message, FrameworkText("GL_ERROR_CAPTION"), Platform::MessageBoxOk);
        return false;
    }
    const std::string_view list(*extensions);
    std::size_t from = 0;
    for (std::size_t found = list.find(wanted); found != std::string_view::npos;
         found = list.find(wanted, from))
    {
        const std::size_t end = found + wanted.size();
        const bool starts = found == from || list[found - 1] == ' ';
        const bool ends = end == list.size() || list[end] == ' ';
        if (starts && ends)
            return true;
        from = end;
    }
    return false;
}

ZVRESULT LGLRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight,
                                     std::int32_t& ascent, std::int32_t& descent)
{
    if (!mFontRenderer)
    {
        lineHeight = ascent = descent = 0;
        return E_FAIL;
    }
    return mFontRenderer->GetFontMetrics(font, lineHeight, ascent, descent);
}

RectT<float>& LGLRenderer::MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font)
{
    if (!mFontRenderer)
    {
        out = {};
        return out;
    }
    return mFontRenderer->MeasureText(out, text, font);
}

ZVRESULT LGLRenderer::InitRenderContextInfo(const RectT<std::int32_t>& viewport, WindowHandle window,
                                            bool offscreen, RCPtr<LRenderContextInfo>& out)
{
    const RCPtr<LGLRenderContextInfo> context =
        MakeRC<LGLRenderContextInfo>(viewport, window, offscreen, mMaxViewport);
    out = context;
    const PixelFormatDescriptor descriptor;
    if (!GetGLPlatform().SetPixelFormat(context->GetDeviceContext(), mPixelFormat, descriptor))
    {
        ReportGLError("GL_ERROR_MESSAGE_SET_PIXEL_FORMAT");
        Raise<std::runtime_error>({"ZV::LGLRenderer::InitRenderContextInfo", kSourcePath, 334});
    }
    // The state belongs to the GL context, so it is set with that context current;
    // a frame under way gets its drawable back.
    if (context->Activate(mGLContext.get()))
        InitGLState();
    if (LGLRenderContextInfo* frame = GetCurrentGLContext())
        frame->Activate(mGLContext.get());
    else
        GetGLPlatform().MakeCurrent(nullptr, nullptr);
    return S_OK;
}

void LGLRenderer::InitGLState()
{
    Platform::GL()->glClearColor(0, 0, 0, 0);
    Platform::GL()->glColor4f(1, 1, 1, 1);
    Platform::GL()->glDisable(GL_LIGHTING);
    Platform::GL()->glDisable(GL_DITHER);
    Platform::GL()->glDisable(GL_DEPTH_TEST);
    Platform::GL()->glShadeModel(GL_SMOOTH);
    Platform::GL()->glDisable(GL_CULL_FACE);
    Platform::GL()->glEnable(GL_TEXTURE_2D);
    Platform::GL()->glEnable(GL_BLEND);
    Platform::GL()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Platform::GL()->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    Platform::GL()->glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    Platform::GL()->glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    Platform::GL()->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Platform::GL()->glEnable(GL_ALPHA_TEST);
    Platform::GL()->glAlphaFunc(GL_GREATER, 0.003921569f);
    Platform::GL()->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    Platform::GL()->glEnable(GL_POINT_SMOOTH);
    Platform::GL()->glEnable(GL_LINE_SMOOTH);
    Platform::GL()->glDisable(GL_POLYGON_SMOOTH);
    Platform::GL()->glMatrixMode(GL_MODELVIEW);
    Platform::GL()->glLoadIdentity();
    Platform::GL()->glEnable(GL_SCISSOR_TEST);
}

ZVRESULT LGLRenderer::SetViewport(const RectT<std::int32_t>& viewport)
{
    LRenderer::SetViewport(viewport);
    if (!GetCurrentContext())
        return S_OK;
    Platform::GL()->glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    GLint read[4] = {};
    Platform::GL()->glGetIntegerv(GL_VIEWPORT, read);
    Platform::GL()->glMatrixMode(GL_PROJECTION);
    Platform::GL()->glLoadIdentity();
    Platform::GL()->glOrtho(0, read[2], read[3], 0, -1, 1);
    Platform::GL()->glMatrixMode(GL_MODELVIEW);
    return S_OK;
}

LGLRenderContextInfo* LGLRenderer::GetCurrentGLContext() const
{
    return dynamic_cast<LGLRenderContextInfo*>(GetCurrentContext());
}

ZVRESULT LGLRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context)
{
    LRenderer::RenderStart(context);
    if (LGLRenderContextInfo* glContext = GetCurrentGLContext())
        glContext->Activate(mGLContext.get());
    SetViewport(context->GetViewport());
    // The scissor box is the context's, left by whatever drew last.
    SetScissorToClip();
    Platform::GL()->glPushMatrix();
    return S_OK;
}

ZVRESULT LGLRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context)
{
    CheckFinishMatches(context);
    DrainGLErrors();
    Platform::GL()->glPopMatrix();
    const auto* glContext = dynamic_cast<const LGLRenderContextInfo*>(context.Get());
    const bool outermost = GetContextDepth() == 1;
    if (context->IsOffscreen())
        Platform::GL()->glFlush();
    else
    {
        if (!mDoubleBuffered)
            Platform::GL()->glFlush();
        else if (mSwapCopy)
        {
            if (glContext)
                glContext->SwapBuffers();
        }
        else
        {
            Platform::GL()->glFlush();
            CopyBuffer(GL_BACK, GL_FRONT, GL_COLOR);
        }
        DrainGLErrors();
    }
    // Purged while the context is still current, so the GL objects are deleted.
    if (outermost)
    {
        const std::uint32_t now = ApplicationMilliseconds();
        if (now - mLastPurge > kPurgeInterval)
        {
            mLastPurge = now;
            PurgeCaches();
        }
    }
    if (!context->IsOffscreen())
        GetGLPlatform().MakeCurrent(nullptr, nullptr);
    LRenderer::RenderFinish(context);
    if (LRenderContextInfo* outer = GetCurrentContext())
    {
        if (auto* glOuter = dynamic_cast<LGLRenderContextInfo*>(outer))
            glOuter->Activate(mGLContext.get());
        SetViewport(outer->GetViewport());
    }
    return S_OK;
}

void LGLRenderer::CopyBuffer(std::int32_t readBuffer, std::int32_t drawBuffer, std::int32_t copyType)
{
    GLint previousRead = 0;
    GLint previousDraw = 0;
    Platform::GL()->glGetIntegerv(GL_READ_BUFFER, &previousRead);
    Platform::GL()->glGetIntegerv(GL_DRAW_BUFFER, &previousDraw);
    // The copy replaces pixels: nothing of the drawing state may touch them.
    Platform::GL()->glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
    Platform::GL()->glDisable(GL_BLEND);
    Platform::GL()->glDisable(GL_ALPHA_TEST);
    Platform::GL()->glDisable(GL_TEXTURE_2D);
    Platform::GL()->glDisable(GL_SCISSOR_TEST);
    Platform::GL()->glReadBuffer(static_cast<GLenum>(readBuffer));
    Platform::GL()->glDrawBuffer(static_cast<GLenum>(drawBuffer));
    GLint viewport[4] = {};
    Platform::GL()->glGetIntegerv(GL_VIEWPORT, viewport);

    Platform::GL()->glMatrixMode(GL_PROJECTION);
    Platform::GL()->glPushMatrix();
    Platform::GL()->glLoadIdentity();
    Platform::GL()->gluOrtho2D(0, viewport[2], 0, viewport[3]);
    Platform::GL()->glMatrixMode(GL_MODELVIEW);
    Platform::GL()->glPushMatrix();
    Platform::GL()->glLoadIdentity();

    GLdouble rasterPosition[4] = {};
    Platform::GL()->glGetDoublev(GL_CURRENT_RASTER_POSITION, rasterPosition);
    Platform::GL()->glRasterPos4d(0, 0, 0, 1);
    GLint logicOp = GL_COPY;
    Platform::GL()->glGetIntegerv(GL_LOGIC_OP_MODE, &logicOp);
    Platform::GL()->glLogicOp(GL_COPY);

    Platform::GL()->glCopyPixels(0, 0, viewport[2], viewport[3], static_cast<GLenum>(copyType));
    DrainGLErrors();

    Platform::GL()->glLogicOp(static_cast<GLenum>(logicOp));
    Platform::GL()->glRasterPos4dv(rasterPosition);
    Platform::GL()->glPopMatrix();
    Platform::GL()->glMatrixMode(GL_PROJECTION);
    Platform::GL()->glPopMatrix();
    Platform::GL()->glMatrixMode(GL_MODELVIEW);
    Platform::GL()->glReadBuffer(static_cast<GLenum>(previousRead));
    Platform::GL()->glDrawBuffer(static_cast<GLenum>(previousDraw));
    Platform::GL()->glPopAttrib();
}

void LGLRenderer::SetScissor(const RectT<double>& rect)
{
    const LRenderContextInfo* context = GetCurrentContext();
    if (!context)
        return;
    const RectT<std::int32_t>& viewport = context->GetViewport();
    double left = std::round(rect.x);
    double bottom = std::round(viewport.height - (rect.y + rect.height));
    double width = std::round(rect.width);
    double height = std::round(rect.height);
    if (left < 0)
    {
        width += left;
        left = 0;
    }
    if (bottom < 0)
    {
        height += bottom;
        bottom = 0;
    }
    if (width < 1 || height < 1)
        Platform::GL()->glScissor(viewport.width, 0, 1, 1);
    else
        Platform::GL()->glScissor(ClampToScissor(left), ClampToScissor(bottom), ClampToScissor(width),
                                  ClampToScissor(height));
}

void LGLRenderer::SetScissorToClip()
{
    const RenderState& state = GetCurrentContext()->GetState();
    SetScissor(
        {state.clip.x + state.origin.x, state.clip.y + state.origin.y, state.clip.width, state.clip.height});
}

void LGLRenderer::SetClipRect(const RectT<double>& clip)
{
    LRenderer::SetClipRect(clip);
    if (GetCurrentContext())
        SetScissorToClip();
}

void LGLRenderer::Translate(const PointT<double>& offset)
{
    LRenderer::Translate(offset);
    if (GetCurrentContext() && (offset.x != 0 || offset.y != 0))
        Platform::GL()->glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), 0);
}

} // namespace ZV
