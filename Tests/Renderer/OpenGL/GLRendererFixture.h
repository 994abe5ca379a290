#pragma once
// An OpenGL renderer on the surfaceless test platform, with one window context,
// an application whose framework string table holds the program's own texts,
// and helpers to run frames and read pixels inside them.

#include "Renderer/OpenGL/GLTestSupport.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Renderer/OpenGL/GLRenderer.h"

#include <gtest/gtest.h>

namespace ZV::Testing
{

// An application holding the program's string tables.
RCPtr<LTestApplication> ApplicationWithProgramStrings();

class GLRendererTest : public ::testing::Test
{
protected:
    static constexpr std::int32_t kWidth = 40;
    static constexpr std::int32_t kHeight = 30;

    void SetUp() override
    {
        SurfacelessPlatform();
        renderer = MakeRC<LGLRenderer>(RCPtr<LFontRenderer>(), &window);
        context = MakeContext(window, false);
    }

    RCPtr<LGLRenderContextInfo> MakeContext(GLTestWindow& target, bool offscreen);
    // Starts a frame on the context and clears it to transparent black.
    void Start() { Start(context); }
    void Start(const RCPtr<LGLRenderContextInfo>& target);
    void Finish() { renderer->RenderFinish(context); }
    // The pixel at (x, y) from the top-left corner of the current frame's surface.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
    // '#' for every pixel that is not transparent black.
    std::string PixelText() const;

    RCPtr<LTestApplication> application = ApplicationWithProgramStrings();
    GLTestWindow window{kWidth, kHeight};
    RCPtr<LGLRenderer> renderer;
    RCPtr<LGLRenderContextInfo> context;
};

} // namespace ZV::Testing
