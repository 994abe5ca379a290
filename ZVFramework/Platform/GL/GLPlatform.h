#pragma once
// The GL context service: the window-system side of OpenGL, shaped like what the
// OpenGL renderer expects of a Windows GL binding. Drawables (device contexts)
// stand for a window or for a set-up drawable; a drawable takes one pixel format,
// after which a GL context made on it can be made current with it. Pixel formats
// are numbered from 1 and described by PixelFormatDescriptor. One back end is
// installed per process (EGL by default); tests install their own with
// CGLPlatformScope. Used on the drawing thread only; GL contexts are current
// per thread, as OpenGL has it.

#include "ZVFramework/Platform/PlatformWindow.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZV
{

// Pixel format flags.
enum PixelFormatFlag : std::uint32_t
{
    kPfdDoubleBuffer = 0x1,
    kPfdDrawToWindow = 0x4,
    kPfdSupportOpenGL = 0x20,
    kPfdGenericFormat = 0x40,
    kPfdSwapExchange = 0x200,
    kPfdSwapCopy = 0x400,
    kPfdSupportComposition = 0x8000,
};

inline constexpr std::uint8_t kPfdTypeRgba = 0;

// A pixel format's description: the fields the renderer fills and reads.
struct PixelFormatDescriptor
{
    std::uint16_t size = 40;
    std::uint16_t version = 1;
    std::uint32_t flags = 0;
    std::uint8_t pixelType = kPfdTypeRgba;
    std::uint8_t colorBits = 0;
    std::uint8_t alphaBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
};

// Attributes of the extended pixel-format choice (pairs, ended by 0).
enum ExtendedPixelFormatAttribute : std::int32_t
{
    kAttribDrawToWindow = 0x2001,
    kAttribSwapMethod = 0x2007,
    kAttribDoubleBuffer = 0x2011,
    kAttribPixelType = 0x2013,
    kAttribSwapCopy = 0x2029,
    kAttribTypeRgba = 0x202B,
};

struct GLDrawable;
struct GLContextObject;
// A drawable of a window (or a set-up drawable); null names none.
using GLDeviceContext = GLDrawable*;
// A GL rendering context; null names none.
using GLContextHandle = GLContextObject*;

class IGLPlatform
{
public:
    virtual ~IGLPlatform() = default;

    // The drawable of a window; null when the window cannot carry GL. Each call
    // gives a drawable of its own, released with ReleaseDC.
    virtual GLDeviceContext GetDC(WindowHandle window) = 0;
    virtual void ReleaseDC(GLDeviceContext dc) = 0;
    // A hidden 1 x 1 drawable on which a first context is made; null on failure.
    virtual GLDeviceContext CreateSetupDrawable() = 0;

    // The index of the format closest to the description; 0 when none fits.
    virtual std::int32_t ChoosePixelFormat(GLDeviceContext dc, const PixelFormatDescriptor& descriptor) = 0;
    // Gives the drawable its format; false when the format is unknown or the
    // drawable already has another one.
    virtual bool SetPixelFormat(GLDeviceContext dc, std::int32_t format,
                                const PixelFormatDescriptor& descriptor) = 0;
    // Describes the format into `out`; returns the number of formats, 0 for an
    // unknown format (then `out` is untouched).
    virtual std::int32_t DescribePixelFormat(GLDeviceContext dc, std::int32_t format,
                                             PixelFormatDescriptor& out) = 0;

    // A context for drawables of the drawable's format; null on failure.
    virtual GLContextHandle CreateContext(GLDeviceContext dc) = 0;
    virtual bool DeleteContext(GLContextHandle context) = 0;
    // Makes the context current on the drawable for this thread; (null, null)
    // releases the current one.
    virtual bool MakeCurrent(GLDeviceContext dc, GLContextHandle context) = 0;
    // The context current on this thread, null when none.
    virtual GLContextHandle GetCurrentContext() = 0;
    // Shows the drawable's back buffer.
    virtual bool SwapLayerBuffers(GLDeviceContext dc) = 0;

    // The window-system extension list, separated by spaces; nothing when the
    // platform has no such query (then GetLastError and FormatError tell why).
    virtual std::optional<std::string> GetExtensionsString(GLDeviceContext dc) = 0;
    virtual std::int32_t GetLastError() = 0;
    virtual std::string FormatError(std::int32_t code) = 0;
    // Whether the extended pixel-format choice is there.
    virtual bool HasExtendedPixelFormatChoice() = 0;
    // Up to `maxFormats` formats matching the attribute pairs, best first, in
    // `formats`, their number in `count`; false on failure.
    virtual bool ChoosePixelFormatExtended(GLDeviceContext dc, const std::int32_t* attributes,
                                           std::uint32_t maxFormats, std::int32_t* formats,
                                           std::uint32_t& count) = 0;
};

// The installed back end; the EGL back end is made on first use.
IGLPlatform& GetGLPlatform();

// Installs a back end for its lifetime (tests), then restores the previous one.
class CGLPlatformScope final
{
public:
    explicit CGLPlatformScope(IGLPlatform& platform);
    ~CGLPlatformScope();
    CGLPlatformScope(const CGLPlatformScope&) = delete;
    CGLPlatformScope& operator=(const CGLPlatformScope&) = delete;

private:
    IGLPlatform* mPrevious;
};

} // namespace ZV
