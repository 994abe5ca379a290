#include "ZVFramework/Platform/GL/EglPlatform.h"
#include "ZVFramework/Platform/GL/GLWindowSurface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace ZV
{
namespace
{

class OffscreenWindow final : public PlatformWindow, public IGLWindowSurface
{
public:
    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override {}
    std::uint64_t GetX11Window() const override { return 0; }
    SizeT<std::int32_t> GetSurfaceSize() const override { return {8, 4}; }
};

class PlainWindow final : public PlatformWindow
{
public:
    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override {}
};

class EglPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform.IsOpen()) << "Mesa's surfaceless EGL is needed"; }

    std::int32_t Choose(GLDeviceContext dc)
    {
        PixelFormatDescriptor wanted;
        wanted.flags = kPfdDrawToWindow | kPfdSupportOpenGL | kPfdDoubleBuffer | kPfdSwapCopy;
        wanted.colorBits = 32;
        return platform.ChoosePixelFormat(dc, wanted);
    }

    CEglPlatform platform{CEglPlatform::Kind::Surfaceless};
    OffscreenWindow window;
};

TEST_F(EglPlatformTest, AnOffscreenWindowGetsASingleBufferedRgbaFormat)
{
    const GLDeviceContext dc = platform.GetDC(&window);
    const std::int32_t format = Choose(dc);
    ASSERT_GT(format, 0);
    PixelFormatDescriptor described;
    EXPECT_GT(platform.DescribePixelFormat(dc, format, described), 0);
    EXPECT_EQ(described.flags & (kPfdDrawToWindow | kPfdSupportOpenGL), kPfdDrawToWindow | kPfdSupportOpenGL);
    EXPECT_EQ(described.flags & kPfdDoubleBuffer, 0u) << "pbuffers have no front buffer to swap to";
    EXPECT_EQ(described.colorBits, 32);
    EXPECT_EQ(platform.DescribePixelFormat(dc, 0, described), 0);
    platform.ReleaseDC(dc);
}

TEST_F(EglPlatformTest, AWindowTakesOneFormatWhicheverDrawableSetsIt)
{
    const GLDeviceContext first = platform.GetDC(&window);
    const GLDeviceContext second = platform.GetDC(&window);
    const std::int32_t format = Choose(first);
    ASSERT_TRUE(platform.SetPixelFormat(first, format, {}));
    EXPECT_TRUE(platform.SetPixelFormat(second, format, {}));
    PixelFormatDescriptor described;
    const std::int32_t count = platform.DescribePixelFormat(first, format, described);
    if (count > 1)
    {
        EXPECT_FALSE(platform.SetPixelFormat(second, format == 1 ? 2 : 1, {}));
    }
    EXPECT_FALSE(platform.SetPixelFormat(second, count + 1, {}));

    // Both drawables show the window's one surface.
    const GLContextHandle context = platform.CreateContext(first);
    ASSERT_TRUE(context);
    ASSERT_TRUE(platform.MakeCurrent(first, context));
    EXPECT_EQ(platform.GetCurrentContext(), context);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(platform.MakeCurrent(second, context));
    std::uint8_t rgba[4] = {};
    glReadPixels(7, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[0], 0);

    EXPECT_TRUE(platform.MakeCurrent(nullptr, nullptr));
    EXPECT_EQ(platform.GetCurrentContext(), nullptr);
    EXPECT_TRUE(platform.DeleteContext(context));
    EXPECT_FALSE(platform.DeleteContext(context));
    platform.ReleaseDC(first);
    platform.ReleaseDC(second);
}

TEST_F(EglPlatformTest, AWindowThatCannotCarryGLHasNoDrawable)
{
    PlainWindow plain;
    EXPECT_EQ(platform.GetDC(&plain), nullptr);
    EXPECT_EQ(platform.GetDC(nullptr), nullptr);
}

TEST_F(EglPlatformTest, ADrawableWithoutAFormatTakesNoContext)
{
    const GLDeviceContext dc = platform.CreateSetupDrawable();
    ASSERT_TRUE(dc);
    EXPECT_EQ(platform.CreateContext(dc), nullptr);
    EXPECT_FALSE(platform.MakeCurrent(dc, nullptr) && platform.GetCurrentContext());
    platform.ReleaseDC(dc);
}

TEST_F(EglPlatformTest, TheExtendedChoiceFindsNoDoubleBufferedFormatWithoutWindows)
{
    const GLDeviceContext dc = platform.CreateSetupDrawable();
    const std::optional<std::string> extensions = platform.GetExtensionsString(dc);
    ASSERT_TRUE(extensions);
    EXPECT_NE((" " + *extensions + " ").find(" WGL_ARB_pixel_format "), std::string::npos);

    const std::int32_t doubleBuffered[] = {kAttribDrawToWindow, 1, kAttribDoubleBuffer, 1, 0, 0};
    const std::int32_t anyWindow[] = {kAttribDrawToWindow, 1, 0, 0};
    std::int32_t formats[64] = {};
    std::uint32_t count = 99;
    EXPECT_TRUE(platform.ChoosePixelFormatExtended(dc, doubleBuffered, 64, formats, count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(platform.ChoosePixelFormatExtended(dc, anyWindow, 1, formats, count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(formats[0], 1);
    platform.ReleaseDC(dc);
}

} // namespace
} // namespace ZV
