#include "Renderer/OpenGL/GLRendererFixture.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <stdexcept>

namespace ZV::Testing
{
namespace
{

// A GL context service whose answers the test sets; drawables and contexts are
// numbered tokens, and every operation is counted.
class FakeGLPlatform final : public IGLPlatform
{
public:
    GLDeviceContext GetDC(WindowHandle) override { return Token<GLDrawable>(++drawables); }
    void ReleaseDC(GLDeviceContext) override {}
    GLDeviceContext CreateSetupDrawable() override { return setupFails ? nullptr : Token<GLDrawable>(1000); }
    std::int32_t ChoosePixelFormat(GLDeviceContext, const PixelFormatDescriptor& wanted) override
    {
        requested = wanted;
        return chosenFormat;
    }
    bool SetPixelFormat(GLDeviceContext dc, std::int32_t format, const PixelFormatDescriptor&) override
    {
        setFormats.push_back(format);
        return setFormats.size() > setPixelFormatFailsAfter ? false : true;
    }
    std::int32_t DescribePixelFormat(GLDeviceContext, std::int32_t format, PixelFormatDescriptor& out) override
    {
        out = {};
        out.flags = format == chosenFormat ? chosenFlags : extendedFlags;
        return 64;
    }
    GLContextHandle CreateContext(GLDeviceContext) override
    {
        ++contextsMade;
        return contextsMade > contextsThatSucceed ? nullptr : Token<GLContextObject>(contextsMade);
    }
    bool DeleteContext(GLContextHandle context) override
    {
        deleted.push_back(context);
        return true;
    }
    bool MakeCurrent(GLDeviceContext, GLContextHandle context) override
    {
        current = context;
        return true;
    }
    GLContextHandle GetCurrentContext() override { return current; }
    bool SwapLayerBuffers(GLDeviceContext) override
    {
        ++swaps;
        return true;
    }
    std::optional<std::string> GetExtensionsString(GLDeviceContext) override { return extensions; }
    std::int32_t GetLastError() override { return 126; }
    std::string FormatError(std::int32_t) override { return "The specified module could not be found."; }
    bool HasExtendedPixelFormatChoice() override { return true; }
    bool ChoosePixelFormatExtended(GLDeviceContext, const std::int32_t* attributes, std::uint32_t maxFormats,
                                   std::int32_t* formats, std::uint32_t& count) override
    {
        ++extendedChoices;
        for (const std::int32_t* a = attributes; *a; ++a)
            extendedAttributes.push_back(*a);
        EXPECT_EQ(maxFormats, 64u);
        count = extendedFormat ? 1 : 0;
        formats[0] = extendedFormat;
        return true;
    }

    template <class T>
    static T* Token(std::uintptr_t n)
    {
        return reinterpret_cast<T*>(n * 16);
    }

    std::int32_t chosenFormat = 7;
    std::uint32_t chosenFlags = 0x425;
    std::int32_t extendedFormat = 0;
    std::uint32_t extendedFlags = 0x425;
    bool setupFails = false;
    std::size_t setPixelFormatFailsAfter = 100;
    std::uintptr_t contextsThatSucceed = 100;
    std::optional<std::string> extensions = std::string("WGL_ARB_pixel_format");

    PixelFormatDescriptor requested;
    std::uintptr_t drawables = 0;
    std::uintptr_t contextsMade = 0;
    std::vector<std::int32_t> setFormats;
    std::vector<GLContextHandle> deleted;
    GLContextHandle current = nullptr;
    int swaps = 0;
    int extendedChoices = 0;
    std::vector<std::int32_t> extendedAttributes;
};

class GLRendererConstructionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing real is current, so the renderer's GL calls reach no context.
        SurfacelessPlatform().MakeCurrent(nullptr, nullptr);
    }

    RCPtr<LGLRenderer> Make()
    {
        CGLPlatformScope scope(fake);
        return MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), &window);
    }

    RCPtr<LTestApplication> application = ApplicationWithProgramStrings();
    FakeGLPlatform fake;
    GLTestWindow window{4, 4};
};

TEST_F(GLRendererConstructionTest, AsksForADoubleBufferedCopyingRgbaFormatOf32Bits)
{
    const RCPtr<LGLRenderer> renderer = Make();
    EXPECT_EQ(fake.requested.flags, 0x425u);
    EXPECT_EQ(fake.requested.colorBits, 32);
    EXPECT_EQ(fake.requested.size, 40);
    EXPECT_EQ(fake.requested.version, 1);
    EXPECT_EQ(renderer->GetPixelFormat(), 7);
    EXPECT_EQ(fake.current, nullptr) << "released after construction";
}

TEST_F(GLRendererConstructionTest, ASwapCopyFormatSkipsTheExtendedChoiceAndFramesSwap)
{
    const RCPtr<LGLRenderer> renderer = Make();
    EXPECT_EQ(fake.extendedChoices, 0);
    EXPECT_TRUE(renderer->IsDoubleBuffered());
    EXPECT_TRUE(renderer->IsSwapCopy());

    CGLPlatformScope scope(fake);
    RCPtr<LRenderContextInfo> context;
    ASSERT_EQ(renderer->InitRenderContextInfo({0, 0, 4, 4}, &window, false, context), S_OK);
    renderer->RenderStart(context);
    EXPECT_EQ(fake.current, renderer->GetGLContext());
    renderer->RenderFinish(context);
    EXPECT_EQ(fake.swaps, 1);
    EXPECT_EQ(fake.current, nullptr);
}

TEST_F(GLRendererConstructionTest, AnExchangingFormatTriesTheExtendedChoiceAndCopiesWithoutSwapping)
{
    fake.chosenFlags = 0x225;
    const RCPtr<LGLRenderer> renderer = Make();
    EXPECT_EQ(fake.extendedChoices, 1);
    EXPECT_EQ(fake.extendedAttributes, (std::vector<std::int32_t>{0x2001, 1, 0x2013, 0x202B, 0x2011, 1, 0x2007,
                                                                   0x2029}));
    EXPECT_TRUE(renderer->IsDoubleBuffered());
    EXPECT_FALSE(renderer->IsSwapCopy());

    CGLPlatformScope scope(fake);
    RCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo({0, 0, 4, 4}, &window, false, context);
    renderer->RenderStart(context);
    renderer->RenderFinish(context);
    EXPECT_EQ(fake.swaps, 0);
}

TEST_F(GLRendererConstructionTest, TheExtendedChoiceTakesOnlyAnAcceleratedFormat)
{
    struct Case
    {
        std::uint32_t flags;
        std::int32_t format;
        bool taken;
        std::uint32_t keptFlags;
    };
    const Case cases[] = {
        {0x8465, 14, true, 0x8425}, // described as generic, but accelerated
        {0x8465, 13, false, 0x225},
        {0x0465, 14, false, 0x225},
        {0x0425, 9, true, 0x425},
    };
    for (const Case& c : cases)
    {
        FakeGLPlatform platform;
        platform.chosenFlags = 0x225;
        platform.extendedFormat = c.format;
        platform.extendedFlags = c.flags;
        CGLPlatformScope scope(platform);
        const RCPtr<LGLRenderer> renderer = MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), &window);
        EXPECT_EQ(renderer->GetPixelFormat(), c.taken ? c.format : 7) << c.format;
        EXPECT_EQ(renderer->GetPixelFormatDescriptor().flags, c.keptFlags) << c.format;
        EXPECT_EQ(platform.deleted.size(), c.taken ? 1u : 0u) << "the first context goes when a new one is taken";
    }
}

TEST_F(GLRendererConstructionTest, AnExtensionIsFoundOnlyAsAWholeWord)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"WGL_ARB_pixel_format_float WGL_ARB_pixel_format", "WGL_ARB_pixel_format", true},
        {"WGL_ARB_pixel_format_float", "WGL_ARB_pixel_format", false},
        {"XWGL_ARB_pixel_format WGL_ARB_pixel_format_float", "WGL_ARB_pixel_format", false},
        {"WGL_ARB_pixel_format WGL_ARB_pixel_format", "WGL_ARB_pixel_format WGL", false},
        {"WGL_ARB_pixel_format", "", false},
        {"A WGL_ARB_pixel_format B", "WGL_ARB_pixel_format", true},
    };
    CGLPlatformScope scope(fake);
    for (const Case& c : cases)
    {
        fake.extensions = c.list;
        EXPECT_EQ(LGLRenderer::IsWGLExtensionSupported(nullptr, c.name), c.found) << c.list << " / " << c.name;
    }
}

TEST_F(GLRendererConstructionTest, AMissingExtensionListIsReportedAndConstructionGoesOn)
{
    fake.chosenFlags = 0x225;
    fake.extensions.reset();
    const RCPtr<LGLRenderer> renderer = Make();
    EXPECT_EQ(fake.extendedChoices, 0);
    ASSERT_EQ(application->GetMessageBoxes().size(), 1u);
    const auto& box = application->GetMessageBoxes()[0];
    EXPECT_EQ(box.Caption, String(u"OpenGL Error"));
    EXPECT_EQ(box.Type, Platform::MessageBoxOk);
    EXPECT_EQ(box.Text.GetLength(), 179) << "cut to the report's buffer";
    const std::u16string expected = u"wglGetProcAddress(\\\"wglGetExtensionsStringARB\\\") failed with error "
                                    u"126: The specified module could not be found..Updating your";
    EXPECT_EQ(std::u16string(box.Text.Left(static_cast<int>(expected.size())).GetString()), expected);
}

TEST_F(GLRendererConstructionTest, EachFailedStepRaisesItsErrorAfterTheReport)
{
    struct Case
    {
        const char* name;
        void (*breakIt)(FakeGLPlatform&);
        const char* line;
        const char16_t* message;
    };
    const Case cases[] = {
        {"choose", [](FakeGLPlatform& p) { p.chosenFormat = 0; }, "Line 144", u"ChoosePixelFormat failed."},
        {"setup", [](FakeGLPlatform& p) { p.setupFails = true; }, "Line 150", nullptr},
        {"set", [](FakeGLPlatform& p) { p.setPixelFormatFailsAfter = 0; }, "Line 161", u"SetPixelFormat failed."},
        {"create", [](FakeGLPlatform& p) { p.contextsThatSucceed = 0; }, "Line 171", u"wglCreateContext failed."},
        {"set extended",
         [](FakeGLPlatform& p) {
             p.chosenFlags = 0x225;
             p.extendedFormat = 9;
             p.setPixelFormatFailsAfter = 1;
         },
         "Line 247", u"SetPixelFormat failed."},
    };
    for (const Case& c : cases)
    {
        const RCPtr<LTestApplication> app = ApplicationWithProgramStrings();
        FakeGLPlatform platform;
        c.breakIt(platform);
        CGLPlatformScope scope(platform);
        try
        {
            MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), &window);
            ADD_FAILURE() << c.name << " did not raise";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Renderer\\OpenGL\\GLRenderer"), std::string::npos);
        }
        if (!c.message)
        {
            EXPECT_TRUE(app->GetMessageBoxes().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(app->GetMessageBoxes().size(), 1u) << c.name;
        const auto& box = app->GetMessageBoxes()[0];
        EXPECT_EQ(box.Caption, String(u"OpenGL Error"));
        EXPECT_EQ(box.Type, Platform::MessageBoxIconWarning);
        EXPECT_EQ(box.Text.Left(std::char_traits<char16_t>::length(c.message)), String(c.message)) << c.name;
        EXPECT_TRUE(box.Text.GetLength() > 30) << "the driver advice follows";
        EXPECT_EQ(platform.deleted.size(), platform.contextsMade > platform.contextsThatSucceed ? 0u
                                                                                                 : platform.contextsMade)
            << c.name << ": a made context is deleted";
    }
}

TEST_F(GLRendererConstructionTest, AWindowThatRefusesTheFormatRaisesAndKeepsTheNewContext)
{
    const RCPtr<LGLRenderer> renderer = Make();
    fake.setPixelFormatFailsAfter = 0;
    CGLPlatformScope scope(fake);
    RCPtr<LRenderContextInfo> context;
    EXPECT_THROW(renderer->InitRenderContextInfo({0, 0, 4, 4}, &window, false, context), std::runtime_error);
    EXPECT_TRUE(dynamic_cast<LGLRenderContextInfo*>(context.Get()));
    ASSERT_EQ(application->GetMessageBoxes().size(), 1u);
}

} // namespace
} // namespace ZV::Testing
