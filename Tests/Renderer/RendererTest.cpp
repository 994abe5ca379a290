#include "ZVFramework/Renderer/Renderer.h"
#include "Support/Renderer/RecordingRenderer.h"
#include "ZVFramework/Renderer/D3D9Renderer.h"
#include "ZVFramework/Renderer/Font.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using ZV::ConstRCPtr;
using ZV::LRecordingRenderer;
using ZV::LRenderContextInfo;
using ZV::LRenderer;
using ZV::LStencil;
using ZV::PointT;
using ZV::RCPtr;
using ZV::RectT;
using ZV::RenderState;

constexpr RectT<double> kNoClip = RenderState::kNoClip;

template <class E>
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const E& error)
    {
        return error.what();
    }
    return "no error";
}

class RendererTest : public ::testing::Test
{
protected:
    RCPtr<LRenderContextInfo> MakeContext()
    {
        RCPtr<LRenderContextInfo> context;
        renderer->InitRenderContextInfo({0, 0, 100, 80}, nullptr, false, context);
        return context;
    }

    const RenderState& State() const { return renderer->GetContext()->GetState(); }

    RCPtr<LRecordingRenderer> renderer = ZV::MakeRC<LRecordingRenderer>();
    RCPtr<LRenderContextInfo> context = MakeContext();
};

TEST_F(RendererTest, ANewContextHasTheDefaultState)
{
    const RenderState& state = context->GetState();
    EXPECT_EQ(state.origin, (PointT<double>{0, 0}));
    EXPECT_EQ(state.clip, (RectT<double>{-5000000136282112.0, -5000000136282112.0, 10000000272564224.0,
                                         10000000272564224.0}));
    EXPECT_EQ(state.clip.x, static_cast<double>(-5e15f));
    EXPECT_EQ(state.clip.width, static_cast<double>(1e16f));
    EXPECT_EQ(state.opacity, 1.0f);
    EXPECT_FALSE(state.stencilActive);
    EXPECT_FALSE(state.stencil);
    EXPECT_EQ(context->GetViewport(), (RectT<std::int32_t>{0, 0, 100, 80}));
}

TEST_F(RendererTest, StartingANullContextRaises)
{
    EXPECT_EQ(ErrorOf<std::runtime_error>([&] { renderer->RenderStart(nullptr); }),
              "Runtime Error : Render context is NULL : ZV::LRenderer::RenderStart : Renderer\\Renderer : "
              "Line 231");
    EXPECT_EQ(renderer->GetContext(), nullptr);
}

TEST_F(RendererTest, StartingAStartedContextRaisesAndChangesNothing)
{
    const RCPtr<LRenderContextInfo> inner = MakeContext();
    renderer->RenderStart(context);
    renderer->RenderStart(inner);
    EXPECT_EQ(ErrorOf<std::runtime_error>([&] { renderer->RenderStart(context); }),
              "Runtime Error : Render context reentered. : ZV::LRenderer::RenderStart : Renderer\\Renderer : "
              "Line 237");
    EXPECT_EQ(renderer->GetContext(), inner.Get());
    renderer->RenderFinish(inner);
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, FinishingAnotherContextRaisesAndLeavesTheCurrentOneStarted)
{
    const RCPtr<LRenderContextInfo> other = MakeContext();
    renderer->RenderStart(context);
    for (const RCPtr<LRenderContextInfo>& wrong : {other, RCPtr<LRenderContextInfo>()})
    {
        EXPECT_EQ(ErrorOf<std::runtime_error>([&] { renderer->RenderFinish(wrong); }),
                  "Runtime Error : RenderFinish context does not match RenderStart context : "
                  "ZV::LRenderer::RenderFinish : Renderer\\Renderer : Line 250");
        EXPECT_EQ(renderer->GetContext(), context.Get());
    }
    renderer->RenderFinish(context);
    EXPECT_EQ(renderer->GetContext(), nullptr);
}

TEST_F(RendererTest, FramesNestAndTheRendererHoldsStartedContexts)
{
    RCPtr<LRenderContextInfo> inner = MakeContext();
    LRenderContextInfo* innerObject = inner.Get();
    renderer->RenderStart(context);
    renderer->RenderStart(inner);
    const std::int32_t held = innerObject->GetReferenceCount();
    inner = nullptr;
    EXPECT_EQ(innerObject->GetReferenceCount(), held - 1);
    EXPECT_EQ(renderer->GetContext(), innerObject);
    renderer->RenderFinish(RCPtr<LRenderContextInfo>(innerObject));
    EXPECT_EQ(renderer->GetContext(), context.Get());
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, PushClipClipsToTheRoundedRectangleAndMovesTheOrigin)
{
    renderer->RenderStart(context);
    renderer->PushClip({10.4, 20.6, 50, 50}, {0, 0, 100, 100}, nullptr, true);
    EXPECT_EQ(State().origin, (PointT<double>{10, 21}));
    EXPECT_EQ(State().clip, (RectT<double>{0, -1, 50, 50}));
    renderer->PopState();
    EXPECT_EQ(State().origin, (PointT<double>{0, 0}));
    EXPECT_EQ(State().clip, kNoClip);
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, PushClipWithoutIntersectTakesTheRectangleInBaseCoordinatesAndTheClipAsGiven)
{
    renderer->RenderStart(context);
    renderer->PushClip({5, 5, 50, 50}, {0, 0, 40, 40}, nullptr, true);
    renderer->PushClip({20.5, 30.2, 10, 10}, {1.5, 2.5, 8, 8}, nullptr, false);
    EXPECT_EQ(State().origin, (PointT<double>{21, 30}));
    EXPECT_EQ(State().clip, (RectT<double>{1, 2, 8, 8}));
    renderer->PopState();
    EXPECT_EQ(State().origin, (PointT<double>{5, 5}));
    EXPECT_EQ(State().clip, (RectT<double>{0, 0, 35, 35}));
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, PushClipToARectangleOutsideTheClipGivesAnEmptyClip)
{
    renderer->RenderStart(context);
    renderer->PushClip({0, 0, 10, 10}, {0, 0, 10, 10}, nullptr, true);
    renderer->PushClip({20, 20, 10, 10}, {20, 20, 10, 10}, nullptr, true);
    EXPECT_EQ(State().clip.width, 0.0);
    EXPECT_EQ(State().clip.height, 0.0);
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, PushTranslationNeedsASavedStateAndRoundsTheOffset)
{
    renderer->RenderStart(context);
    renderer->PushTranslation({2.5, -2.5});
    EXPECT_EQ(State().origin, (PointT<double>{0, 0}));
    EXPECT_TRUE(context->GetSavedStates().empty());

    renderer->PushClip({0, 0, 50, 50}, {0, 0, 50, 50}, nullptr, true);
    renderer->PushTranslation({2.5, -2.5});
    EXPECT_EQ(State().origin, (PointT<double>{3, -3}));
    EXPECT_EQ(State().clip, (RectT<double>{-3, 3, 50, 50}));
    EXPECT_EQ(context->GetSavedStates().size(), 2u);
    renderer->PopState();
    EXPECT_EQ(State().origin, (PointT<double>{0, 0}));
    EXPECT_EQ(State().clip, (RectT<double>{0, 0, 50, 50}));
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, NestedStencilClipsGetAFreshStencilAndPopBringsTheFirstBack)
{
    const ConstRCPtr<LStencil> first = LStencil::Create({30, 20});
    const ConstRCPtr<LStencil> second = LStencil::Create({8, 6});
    renderer->RenderStart(context);
    renderer->PushClip({0, 0, 50, 50}, {0, 0, 50, 50}, first, true);
    EXPECT_EQ(State().stencil, first);
    EXPECT_TRUE(State().stencilActive);

    renderer->PushClip({1, 1, 10, 10}, {0, 0, 10, 10}, second, true);
    ASSERT_TRUE(State().stencil);
    EXPECT_NE(State().stencil, first);
    EXPECT_NE(State().stencil, second);
    EXPECT_EQ(State().stencil->GetWidth(), 8);
    EXPECT_EQ(State().stencil->GetRect(), (RectT<std::int32_t>{0, 0, 8, 6}));

    renderer->PopState();
    EXPECT_EQ(State().stencil, first);
    EXPECT_TRUE(State().stencilActive);
    renderer->PopState();
    EXPECT_FALSE(State().stencil);
    EXPECT_FALSE(State().stencilActive);
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, PopStateRestoresOpacityAndIgnoresAnEmptyStack)
{
    renderer->RenderStart(context);
    renderer->PopState();
    renderer->PushState();
    context->GetState().opacity = 0.25f;
    renderer->Translate({4, 5});
    renderer->PopState();
    EXPECT_EQ(State().opacity, 1.0f);
    EXPECT_EQ(State().origin, (PointT<double>{0, 0}));
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, StateOperationsOutsideAFrameDoNothing)
{
    renderer->PushState();
    renderer->PushClip({1, 1, 2, 2}, {0, 0, 2, 2}, nullptr, true);
    renderer->Translate({3, 3});
    renderer->SetViewport({0, 0, 1, 1});
    EXPECT_TRUE(context->GetSavedStates().empty());
    EXPECT_EQ(context->GetState().origin, (PointT<double>{0, 0}));
    EXPECT_EQ(context->GetViewport(), (RectT<std::int32_t>{0, 0, 100, 80}));
}

TEST_F(RendererTest, AutoClipPushesByFlavourAndPopsAtTheEnd)
{
    renderer->RenderStart(context);
    {
        ZV::CAutoClip clip(*renderer, {5, 6, 20, 20}, {0, 0, 20, 20}, nullptr);
        EXPECT_EQ(State().origin, (PointT<double>{5, 6}));
        ZV::PushClip description;
        description.flavour = ZV::PushClip::kPushTranslation;
        description.offset = {1.5, 0};
        ZV::CAutoClip translation(*renderer, description);
        EXPECT_EQ(State().origin, (PointT<double>{7, 6}));
    }
    EXPECT_EQ(State().origin, (PointT<double>{0, 0}));
    EXPECT_EQ(State().clip, kNoClip);
    EXPECT_TRUE(context->GetSavedStates().empty());
    renderer->RenderFinish(context);
}

TEST_F(RendererTest, AnUnknownAutoClipFlavourRaisesAndReleasesTheRenderer)
{
    const std::int32_t references = renderer->GetReferenceCount();
    ZV::PushClip description;
    description.flavour = 3;
    EXPECT_EQ(
        ErrorOf<std::runtime_error>([&] { ZV::CAutoClip clip(*renderer, description); }),
        "Runtime Error : Unknown PushClip flavor : ZV::CAutoClip::CAutoClip : Renderer\\Renderer : Line 404");
    EXPECT_EQ(renderer->GetReferenceCount(), references);
}

// Each scope holds the renderer: it lives, holding its started context, until the last scope has
// popped its state.
TEST(AutoClipReference, ScopesKeepTheRendererAliveUntilTheLastOneCloses)
{
    RCPtr<LRenderer> renderer = ZV::MakeRC<LRecordingRenderer>();
    RCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo({0, 0, 10, 10}, nullptr, false, context);
    renderer->RenderStart(context);
    const std::int32_t held = context->GetReferenceCount();
    LRenderer& drawing = *renderer;
    const std::int32_t owned = renderer->GetReferenceCount();
    auto outer = std::make_unique<ZV::CAutoClip>(drawing);
    {
        const ZV::CAutoClip inner(drawing, {1, 1, 5, 5}, {0, 0, 5, 5}, nullptr);
        EXPECT_EQ(context->GetSavedStates().size(), 2u);
        EXPECT_EQ(renderer->GetReferenceCount(), owned + 2);
        renderer = nullptr;
    }
    EXPECT_EQ(context->GetReferenceCount(), held);
    EXPECT_EQ(context->GetSavedStates().size(), 1u);
    outer.reset();
    EXPECT_LT(context->GetReferenceCount(), held);
    EXPECT_TRUE(context->GetSavedStates().empty());
}

RCPtr<LRenderer> MakeRecordingRenderer(ZV::WindowHandle)
{
    return ZV::MakeRC<LRecordingRenderer>();
}

TEST(RendererFactory, MakesTheNullRendererAndRefusesUnknownTypes)
{
    RCPtr<LRenderer> renderer;
    EXPECT_EQ(LRenderer::Create(renderer, 2, {}, nullptr)->GetRendererType(), 2);
    EXPECT_NE(dynamic_cast<ZV::LD3D9Renderer*>(renderer.Get()), nullptr);
    for (const std::int32_t type : {3, -1, 0})
        EXPECT_EQ(ErrorOf<std::domain_error>([&] { LRenderer::Create(renderer, type, {}, nullptr); }),
                  "Domain Error : ZV::LRenderer::Create : Renderer\\Renderer : Line 116")
            << type;
}

TEST(RendererFactory, TypeZeroMakesTheRegisteredOpenGLRenderer)
{
    LRenderer::SetOpenGLFactory(&MakeRecordingRenderer);
    RCPtr<LRenderer> renderer;
    LRenderer::Create(renderer, 0, {}, nullptr);
    LRenderer::SetOpenGLFactory(nullptr);
    EXPECT_NE(dynamic_cast<LRecordingRenderer*>(renderer.Get()), nullptr);
}

TEST(NullRenderer, MeasuresNothingDrawsNothingAndStartsNoFrame)
{
    ZV::LD3D9Renderer renderer;
    renderer.AddRef();
    RCPtr<LRenderContextInfo> context;
    EXPECT_EQ(renderer.InitRenderContextInfo({0, 0, 10, 10}, nullptr, false, context), 0);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->GetMaxViewportSize(), (ZV::SizeT<std::int32_t>{0, 0}));
    EXPECT_EQ(renderer.RenderStart(context), 0);
    renderer.Translate({5, 5});
    EXPECT_EQ(context->GetState().origin, (PointT<double>{0, 0}));
    EXPECT_EQ(renderer.RenderFinish(context), 0);
    RectT<float> box{1, 2, 3, 4};
    EXPECT_EQ(renderer.MeasureText(box, u"text", nullptr), (RectT<float>{}));
    EXPECT_EQ(renderer.DrawRenderContext(context, {}, {}), E_NOTIMPL);
    EXPECT_EQ(renderer.CopyRenderContext(context, {}), E_NOTIMPL);
}

} // namespace
