#pragma once
// The GL context service over EGL with desktop OpenGL (a compatibility
// context), as Mesa gives it also without a GPU. It runs on one EGL display: an
// X11 display (window surfaces for windows with an X11 window, pbuffers for the
// rest) or Mesa's surfaceless platform (pbuffers only, no display server).
// Pixel formats are the display's EGL configs that render desktop OpenGL into
// 8-bit RGB pbuffers, numbered from 1; a window surface is double-buffered and
// swaps by copying when its config can preserve the back buffer. A window's
// surface belongs to the window: every drawable of one window shares it. The
// back end owns the surfaces and contexts it made; it never terminates the
// display, which other back ends of the process may share. Drawing thread only.

#include "ZVFramework/Platform/GL/GLPlatform.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ZV
{

class CEglPlatform final : public IGLPlatform
{
public:
    enum class Kind
    {
        Surfaceless,
        X11,
    };

    // X11 when a display can be opened and carries EGL, else surfaceless.
    static Kind DefaultKind();

    // A back end that could not open its display has no formats: every choice
    // fails and no context can be made.
    explicit CEglPlatform(Kind kind);
    ~CEglPlatform() override;
    CEglPlatform(const CEglPlatform&) = delete;
    CEglPlatform& operator=(const CEglPlatform&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }

    GLDeviceContext GetDC(WindowHandle window) override;
    void ReleaseDC(GLDeviceContext dc) override;
    GLDeviceContext CreateSetupDrawable() override;
    std::int32_t ChoosePixelFormat(GLDeviceContext dc, const PixelFormatDescriptor& descriptor) override;
    bool SetPixelFormat(GLDeviceContext dc, std::int32_t format, const PixelFormatDescriptor& descriptor) override;
    std::int32_t DescribePixelFormat(GLDeviceContext dc, std::int32_t format, PixelFormatDescriptor& out) override;
    GLContextHandle CreateContext(GLDeviceContext dc) override;
    bool DeleteContext(GLContextHandle context) override;
    bool MakeCurrent(GLDeviceContext dc, GLContextHandle context) override;
    GLContextHandle GetCurrentContext() override;
    bool SwapLayerBuffers(GLDeviceContext dc) override;
    std::optional<std::string> GetExtensionsString(GLDeviceContext dc) override;
    std::int32_t GetLastError() override;
    std::string FormatError(std::int32_t code) override;
    bool HasExtendedPixelFormatChoice() override { return true; }
    bool ChoosePixelFormatExtended(GLDeviceContext dc, const std::int32_t* attributes, std::uint32_t maxFormats,
                                   std::int32_t* formats, std::uint32_t& count) override;

    // A window's surface, or a set-up drawable's own (defined by the back end).
    struct Surface;

private:
    void OpenDisplay(Kind kind);
    void LoadFormats();
    bool MakeSurface(Surface& surface, std::int32_t format);
    void DestroySurface(Surface& surface);
    const PixelFormatDescriptor* FindFormat(std::int32_t format) const;

    void* mX11Display = nullptr;
    void* mDisplay = nullptr;
    std::int32_t mLastError = 0;
    std::vector<void*> mConfigs;
    std::vector<PixelFormatDescriptor> mFormats;
    // Window surfaces by window, shared by the window's drawables.
    std::map<WindowHandle, std::shared_ptr<Surface>> mWindowSurfaces;
    std::set<GLDeviceContext> mDrawables;
    std::set<GLContextHandle> mContexts;
};

} // namespace ZV
