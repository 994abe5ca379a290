#include "ZVFramework/Platform/GL/EglPlatform.h"

#include "ZVFramework/Platform/GL/GLLibrary.h"
#include "ZVFramework/Platform/GL/GLWindowSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace ZV
{

// A window's surface (shared by its drawables) or a set-up drawable's own.
struct CEglPlatform::Surface
{
    std::uint64_t x11Window = 0;
    SizeT<std::int32_t> size{1, 1};
    std::int32_t format = 0;
    EGLSurface surface = EGL_NO_SURFACE;
};

struct GLDrawable
{
    WindowHandle window = nullptr;
    std::shared_ptr<CEglPlatform::Surface> surface;
};

struct GLContextObject
{
    EGLContext context = EGL_NO_CONTEXT;
    std::int32_t format = 0;
};

namespace
{

constexpr std::int32_t kWantedComponentBits = 8;

EGLint ConfigValue(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    EGLint value = 0;
    Platform::GL()->eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

PixelFormatDescriptor Describe(EGLDisplay display, EGLConfig config)
{
    PixelFormatDescriptor descriptor;
    const EGLint surfaceTypes = ConfigValue(display, config, EGL_SURFACE_TYPE);
    descriptor.flags = kPfdDrawToWindow | kPfdSupportOpenGL;
    if (surfaceTypes & EGL_WINDOW_BIT)
    {
        // Window surfaces draw into a back buffer; one that can be preserved
        // is shown by copying it.
        descriptor.flags |= kPfdDoubleBuffer;
        descriptor.flags |=
            (surfaceTypes & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) ? kPfdSwapCopy : kPfdSwapExchange;
    }
    descriptor.colorBits = static_cast<std::uint8_t>(ConfigValue(display, config, EGL_BUFFER_SIZE));
    descriptor.alphaBits = static_cast<std::uint8_t>(ConfigValue(display, config, EGL_ALPHA_SIZE));
    descriptor.depthBits = static_cast<std::uint8_t>(ConfigValue(display, config, EGL_DEPTH_SIZE));
    descriptor.stencilBits = static_cast<std::uint8_t>(ConfigValue(display, config, EGL_STENCIL_SIZE));
    return descriptor;
}

// How far a format is from a request: smaller is closer, compared in order. A
// window surface needs the window's own visual.
std::tuple<int, int, int, int, int, int> Distance(const PixelFormatDescriptor& format, bool otherVisual,
                                                  const PixelFormatDescriptor& wanted)
{
    const auto missing = [&](std::uint32_t flag) { return (wanted.flags & flag) && !(format.flags & flag); };
    return {otherVisual ? 1 : 0,
            missing(kPfdDoubleBuffer) ? 1 : 0,
            std::abs(format.colorBits - wanted.colorBits),
            std::abs(format.alphaBits - wanted.alphaBits),
            std::abs(format.depthBits - wanted.depthBits),
            std::abs(format.stencilBits - wanted.stencilBits)};
}

} // namespace

CEglPlatform::Kind CEglPlatform::DefaultKind()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display ? Kind::X11 : Kind::Surfaceless;
}

CEglPlatform::CEglPlatform(Kind kind)
{
    OpenDisplay(kind);
    if (!mDisplay && kind == Kind::X11)
        OpenDisplay(Kind::Surfaceless);
    if (mDisplay)
        LoadFormats();
}

CEglPlatform::~CEglPlatform()
{
    if (mDisplay)
    {
        Platform::GL()->eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        for (GLContextHandle context : mContexts)
        {
            Platform::GL()->eglDestroyContext(mDisplay, context->context);
            delete context;
        }
        for (GLDeviceContext dc : mDrawables)
        {
            DestroySurface(*dc->surface);
            delete dc;
        }
        for (auto& entry : mWindowSurfaces)
            DestroySurface(*entry.second);
    }
    if (mX11Display)
        XCloseDisplay(static_cast<Display*>(mX11Display));
}

void CEglPlatform::OpenDisplay(Kind kind)
{
    // Without the system's GL libraries there is no display, as without EGL.
    if (!Platform::GL())
        return;
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        Platform::GL()->eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return;
    EGLDisplay display = EGL_NO_DISPLAY;
    if (kind == Kind::X11)
    {
        Display* x11 = XOpenDisplay(nullptr);
        if (!x11)
            return;
        display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, x11, nullptr);
        if (display == EGL_NO_DISPLAY || !Platform::GL()->eglInitialize(display, nullptr, nullptr))
        {
            XCloseDisplay(x11);
            return;
        }
        mX11Display = x11;
    }
    else
    {
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !Platform::GL()->eglInitialize(display, nullptr, nullptr))
            return;
    }
    mDisplay = display;
}

void CEglPlatform::LoadFormats()
{
    const EGLint attributes[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,       EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RED_SIZE,        kWantedComponentBits, EGL_GREEN_SIZE,   kWantedComponentBits,
        EGL_BLUE_SIZE,       kWantedComponentBits, EGL_NONE};
    EGLint count = 0;
    if (!Platform::GL()->eglChooseConfig(mDisplay, attributes, nullptr, 0, &count) || count <= 0)
        return;
    mConfigs.resize(static_cast<std::size_t>(count));
    Platform::GL()->eglChooseConfig(mDisplay, attributes, mConfigs.data(), count, &count);
    mConfigs.resize(static_cast<std::size_t>(count));
    // At least 8 bits also lets 10-bit colour with 2-bit alpha through: keep 8-bit colour only.
    std::erase_if(mConfigs,
                  [&](void* config)
                  {
                      return ConfigValue(mDisplay, config, EGL_RED_SIZE) != kWantedComponentBits ||
                             ConfigValue(mDisplay, config, EGL_GREEN_SIZE) != kWantedComponentBits ||
                             ConfigValue(mDisplay, config, EGL_BLUE_SIZE) != kWantedComponentBits;
                  });
    for (void* config : mConfigs)
        mFormats.push_back(Describe(mDisplay, config));
}

const PixelFormatDescriptor* CEglPlatform::FindFormat(std::int32_t format) const
{
    if (format < 1 || format > static_cast<std::int32_t>(mFormats.size()))
        return nullptr;
    return &mFormats[static_cast<std::size_t>(format - 1)];
}

GLDeviceContext CEglPlatform::GetDC(WindowHandle window)
{
    const auto* carrier = dynamic_cast<const IGLWindowSurface*>(window);
    if (!carrier)
        return nullptr;
    std::shared_ptr<Surface>& surface = mWindowSurfaces[window];
    if (!surface)
    {
        surface = std::make_shared<Surface>();
        surface->x11Window = carrier->GetX11Window();
        surface->size = carrier->GetSurfaceSize();
    }
    auto* dc = new GLDrawable{window, surface};
    mDrawables.insert(dc);
    return dc;
}

void CEglPlatform::ReleaseDC(GLDeviceContext dc)
{
    if (!mDrawables.erase(dc))
        return;
    if (!dc->window)
        DestroySurface(*dc->surface);
    else if (dc->surface.use_count() == 2)
    {
        // The last drawable of the window: its surface goes with it.
        DestroySurface(*dc->surface);
        mWindowSurfaces.erase(dc->window);
    }
    delete dc;
}

GLDeviceContext CEglPlatform::CreateSetupDrawable()
{
    if (!mDisplay)
        return nullptr;
    auto* dc = new GLDrawable{nullptr, std::make_shared<Surface>()};
    mDrawables.insert(dc);
    return dc;
}

std::int32_t CEglPlatform::ChoosePixelFormat(GLDeviceContext dc, const PixelFormatDescriptor& descriptor)
{
    if (!dc)
        return 0;
    EGLint windowVisual = 0;
    if (dc->surface->x11Window && mX11Display)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(static_cast<Display*>(mX11Display),
                                 static_cast<Window>(dc->surface->x11Window), &attributes) &&
            attributes.visual)
            windowVisual = static_cast<EGLint>(XVisualIDFromVisual(attributes.visual));
    }
    const auto distance = [&](std::int32_t format)
    {
        const bool otherVisual =
            windowVisual && ConfigValue(mDisplay, mConfigs[static_cast<std::size_t>(format - 1)],
                                        EGL_NATIVE_VISUAL_ID) != windowVisual;
        return Distance(*FindFormat(format), otherVisual, descriptor);
    };
    std::int32_t best = 0;
    for (std::int32_t format = 1; format <= static_cast<std::int32_t>(mFormats.size()); ++format)
    {
        if (!best || distance(format) < distance(best))
            best = format;
    }
    return best;
}

bool CEglPlatform::SetPixelFormat(GLDeviceContext dc, std::int32_t format, const PixelFormatDescriptor&)
{
    if (!dc || !FindFormat(format))
        return false;
    Surface& surface = *dc->surface;
    if (surface.format)
        return surface.format == format;
    return MakeSurface(surface, format);
}

bool CEglPlatform::MakeSurface(Surface& surface, std::int32_t format)
{
    EGLConfig config = mConfigs[static_cast<std::size_t>(format - 1)];
    if (surface.x11Window)
    {
        if (!mX11Display || !(ConfigValue(mDisplay, config, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT))
            return false;
        Window window = static_cast<Window>(surface.x11Window);
        surface.surface = Platform::GL()->eglCreatePlatformWindowSurface(mDisplay, config, &window, nullptr);
        if (surface.surface != EGL_NO_SURFACE && (mFormats[format - 1].flags & kPfdSwapCopy))
            Platform::GL()->eglSurfaceAttrib(mDisplay, surface.surface, EGL_SWAP_BEHAVIOR,
                                             EGL_BUFFER_PRESERVED);
    }
    else
    {
        const EGLint attributes[] = {EGL_WIDTH, std::max(surface.size.width, 1), EGL_HEIGHT,
                                     std::max(surface.size.height, 1), EGL_NONE};
        surface.surface = Platform::GL()->eglCreatePbufferSurface(mDisplay, config, attributes);
    }
    if (surface.surface == EGL_NO_SURFACE)
    {
        mLastError = Platform::GL()->eglGetError();
        return false;
    }
    surface.format = format;
    return true;
}

void CEglPlatform::DestroySurface(Surface& surface)
{
    if (surface.surface != EGL_NO_SURFACE)
        Platform::GL()->eglDestroySurface(mDisplay, surface.surface);
    surface.surface = EGL_NO_SURFACE;
    surface.format = 0;
}

std::int32_t CEglPlatform::DescribePixelFormat(GLDeviceContext, std::int32_t format,
                                               PixelFormatDescriptor& out)
{
    const PixelFormatDescriptor* descriptor = FindFormat(format);
    if (!descriptor)
        return 0;
    out = *descriptor;
    return static_cast<std::int32_t>(mFormats.size());
}

GLContextHandle CEglPlatform::CreateContext(GLDeviceContext dc)
{
    if (!dc || !dc->surface->format || !Platform::GL()->eglBindAPI(EGL_OPENGL_API))
        return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = Platform::GL()->eglCreateContext(
        mDisplay, mConfigs[static_cast<std::size_t>(dc->surface->format - 1)], EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
    {
        mLastError = Platform::GL()->eglGetError();
        return nullptr;
    }
    auto* handle = new GLContextObject{context, dc->surface->format};
    mContexts.insert(handle);
    return handle;
}

bool CEglPlatform::DeleteContext(GLContextHandle context)
{
    if (!mContexts.erase(context))
        return false;
    Platform::GL()->eglDestroyContext(mDisplay, context->context);
    delete context;
    return true;
}

bool CEglPlatform::MakeCurrent(GLDeviceContext dc, GLContextHandle context)
{
    if (!mDisplay)
        return false;
    if (!context)
        return Platform::GL()->eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (!mContexts.contains(context))
        return false;
    // Without a drawable the context draws into framebuffer objects only.
    EGLSurface surface = dc ? dc->surface->surface : EGL_NO_SURFACE;
    if (dc && surface == EGL_NO_SURFACE)
        return false;
    if (!Platform::GL()->eglMakeCurrent(mDisplay, surface, surface, context->context))
    {
        mLastError = Platform::GL()->eglGetError();
        return false;
    }
    return true;
}

GLContextHandle CEglPlatform::GetCurrentContext()
{
    if (!mDisplay)
        return nullptr;
    const EGLContext current = Platform::GL()->eglGetCurrentContext();
    const auto found = std::find_if(mContexts.begin(), mContexts.end(),
                                    [&](GLContextHandle context) { return context->context == current; });
    return found == mContexts.end() ? nullptr : *found;
}

bool CEglPlatform::SwapLayerBuffers(GLDeviceContext dc)
{
    if (!dc || dc->surface->surface == EGL_NO_SURFACE)
        return false;
    return Platform::GL()->eglSwapBuffers(mDisplay, dc->surface->surface);
}

std::optional<std::string> CEglPlatform::GetExtensionsString(GLDeviceContext)
{
    if (!mDisplay)
        return std::nullopt;
    // The extended pixel-format choice is this layer's own; the rest are EGL's.
    std::string list = "WGL_ARB_extensions_string WGL_ARB_pixel_format";
    if (const char* egl = Platform::GL()->eglQueryString(mDisplay, EGL_EXTENSIONS))
        list.append(" ").append(egl);
    return list;
}

std::int32_t CEglPlatform::GetLastError()
{
    return mDisplay ? mLastError : EGL_NOT_INITIALIZED;
}

std::string CEglPlatform::FormatError(std::int32_t code)
{
    switch (code)
    {
    case EGL_SUCCESS:
        return "The operation completed successfully";
    case EGL_NOT_INITIALIZED:
        return "No EGL display could be opened";
    case EGL_BAD_MATCH:
        return "The surface and the configuration do not match";
    case EGL_BAD_ALLOC:
        return "Out of resources";
    default:
        return "EGL error " + std::to_string(code);
    }
}

bool CEglPlatform::ChoosePixelFormatExtended(GLDeviceContext dc, const std::int32_t* attributes,
                                             std::uint32_t maxFormats, std::int32_t* formats,
                                             std::uint32_t& count)
{
    count = 0;
    if (!dc || !attributes || !formats)
        return false;
    std::uint32_t required = 0;
    for (const std::int32_t* pair = attributes; pair[0] != 0; pair += 2)
    {
        if (pair[0] == kAttribDrawToWindow && pair[1])
            required |= kPfdDrawToWindow;
        else if (pair[0] == kAttribDoubleBuffer && pair[1])
            required |= kPfdDoubleBuffer;
        else if (pair[0] == kAttribSwapMethod && pair[1] == kAttribSwapCopy)
            required |= kPfdSwapCopy;
    }
    for (std::int32_t format = 1; format <= static_cast<std::int32_t>(mFormats.size()) && count < maxFormats;
         ++format)
    {
        if ((FindFormat(format)->flags & required) == required)
            formats[count++] = format;
    }
    return true;
}

} // namespace ZV
