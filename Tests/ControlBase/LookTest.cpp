#include "ZVFramework/ControlBase/Look.h"

#include "ControlBase/PartTestSupport.h"
#include "Support/Renderer/RecordingRenderer.h"
#include "Support/TestApplication.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/RootWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace ZV;
using namespace ZV::PartTest;

using Offsets = LDockedPart::Offsets;

constexpr std::int32_t kLeft = LDockedPart::kLeftOffset;
constexpr std::int32_t kTop = LDockedPart::kTopOffset;
constexpr std::int32_t kRight = LDockedPart::kRightOffset;
constexpr std::int32_t kBottom = LDockedPart::kBottomOffset;

RCPtr<LVisualPartDescriptor> ColorPart(std::uint32_t argb, std::int32_t width, std::int32_t height)
{
    return LVisualPartDescriptor::CreateColorPart(String(u"part"), kResizeStretch, Solid(argb), width, height,
                                                  1.0f, {});
}

RCPtr<LDockedPart> Docked(const RCPtr<LVisualPartDescriptor>& part, const Offsets& offsets)
{
    return MakeRC<LDockedPart>(part, offsets);
}

// A look on a 100 x 50 control as the skin draws frames: client, a top line, a
// top-right corner and a centred grip.
RCPtr<LLookDescriptor> FramedLook()
{
    const RCPtr<LLookDescriptor> look = MakeRC<LLookDescriptor>(String(u"framed"));
    look->SetClientPart(Docked(ColorPart(0xFF0000FF, 1, 1), {kLeft | kTop | kRight | kBottom, 1, 1, -5, -6}));
    look->GetNonClientParts().Add(
        Docked(ColorPart(0xFF00FF00, 1, 1), {kLeft | kTop | kRight, 0, 0, -5, 0, false, 0, true, 1}));
    look->GetNonClientParts().Add(Docked(ColorPart(0xFFFF0000, 5, 4), {kTop | kRight, 0, 0, 0, 0}));
    look->GetNonClientParts().Add(Docked(ColorPart(0x80FFFFFF, 1, 1), {0, 0, 0, 0, 0, true, 18, true, 17}));
    return look;
}

RCPtr<LLookDescriptor> TextLook(const RCPtr<LVisualPartDescriptor>& foreground)
{
    const RCPtr<LLookDescriptor> look = MakeRC<LLookDescriptor>(String(u"text"));
    look->SetClientPart(Docked(ColorPart(0xFF202020, 1, 1), {}));
    LLookDescriptor::TextProperties text;
    text.LeftAbs = 22;
    text.RightAbs = -8;
    text.RightRel = 1.0f;
    text.TopRel = 0.15f;
    text.BottomRel = 0.85f;
    look->SetTextProperties(text, foreground);
    return look;
}

RectRegion Region(std::initializer_list<EdgeRect> rects)
{
    RectRegion region;
    for (const EdgeRect& rect : rects)
        region.AddRect(rect);
    return region;
}

// Looks draw and measure through the recording renderer inside a frame on a
// 200 x 100 window.
class Looks : public testing::Test
{
protected:
    Looks()
    {
        mApplication->SetRenderer(mRenderer);
        mRenderer->InitRenderContextInfo({0, 0, 200, 100}, nullptr, false, mContext);
        mRenderer->RenderStart(mContext);
    }
    ~Looks() override { mRenderer->RenderFinish(mContext); }

    std::vector<std::string> Calls() const { return mRenderer->GetCallTexts(); }

    RCPtr<LRecordingRenderer> mRenderer = MakeRC<LRecordingRenderer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>();
    RCPtr<LRenderContextInfo> mContext;
    const RectRegion mEverything = Region({{0, 0, 200, 100}});
};

TEST_F(Looks, DockParts)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    EXPECT_EQ(look->GetClientRect(), (RectT<std::int32_t>{1, 1, 94, 43}));
    ASSERT_EQ(look->GetPartCount(), 3u);
    EXPECT_EQ(look->GetPartRect(0), (RectT<std::int32_t>{0, 0, 95, 1}));
    EXPECT_EQ(look->GetPartRect(1), (RectT<std::int32_t>{95, 0, 5, 4}));
    EXPECT_EQ(look->GetPartRect(2), (RectT<std::int32_t>{41, 16, 18, 17}));
}

TEST_F(Looks, DockingOffsetsOnTheFarEdgeCountFromIt)
{
    const RCPtr<LLookDescriptor> descriptor = MakeRC<LLookDescriptor>(String(u"far"));
    descriptor->SetClientPart(Docked(ColorPart(0xFF000000, 1, 1), {}));
    descriptor->GetNonClientParts().Add(
        Docked(ColorPart(0xFF000000, 6, 3), {kRight | kBottom, 0, 0, -2, -1}));
    const RCPtr<LLook> look = LLook::Create(descriptor, false);
    look->SetSize({10, 7});
    EXPECT_EQ(look->GetPartRect(0), (RectT<std::int32_t>{2, 3, 6, 3}));
    // A control smaller than the part leaves the rectangle as it falls.
    look->SetSize({3, 2});
    EXPECT_EQ(look->GetPartRect(0), (RectT<std::int32_t>{-5, -2, 6, 3}));
}

TEST_F(Looks, ClientOffsetsLargerThanTheControlGiveAnEmptyClientAtTheClampedCorner)
{
    const RCPtr<LLookDescriptor> descriptor = MakeRC<LLookDescriptor>(String(u"big offsets"));
    descriptor->SetClientPart(Docked(ColorPart(0xFF000000, 1, 1), {0, 30, 30, 5, 4}));
    const RCPtr<LLook> look = LLook::Create(descriptor, false);
    look->SetSize({20, 10});
    EXPECT_EQ(look->GetClientRect(), (RectT<std::int32_t>{20, 10, 0, 0}));
}

TEST_F(Looks, PlaceTheTextBoxByRelativeAndAbsoluteEdges)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(ColorPart(0xFF000000, 1, 1)), true);
    look->SetSize({120, 20});
    EXPECT_EQ(look->GetTextOrigin(), (PointT<std::int32_t>{22, 3}));
    EXPECT_EQ(look->GetText()->GetAreaSize(), (SizeT<std::int32_t>{90, 14}));
    EXPECT_TRUE(look->GetText()->GetWordWrap());
}

TEST_F(Looks, ANewLookHasNoLayoutAndAnUnchangedSizeChangesNothing)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    EXPECT_EQ(look->GetPartRect(1), RectT<std::int32_t>{});
    EXPECT_EQ(look->Draw(*mRenderer, mEverything), 0);
    EXPECT_EQ(look->DrawClient(*mRenderer, mEverything), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(look->SetSize({0, 0}));
    EXPECT_TRUE(look->SetSize({100, 50}));
    EXPECT_TRUE(look->SetSize({100, 50}));
    EXPECT_EQ(look->GetPartRect(1), (RectT<std::int32_t>{95, 0, 5, 4}));
}

TEST_F(Looks, InitializingAgainKeepsTheSizeAndLaysOutTheNewDescriptor)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(nullptr), false);
    look->SetSize({100, 50});
    look->Initialize(FramedLook(), false);
    EXPECT_EQ(look->GetSize(), (SizeT<std::int32_t>{100, 50}));
    EXPECT_EQ(look->GetPartRect(2), (RectT<std::int32_t>{41, 16, 18, 17}));
    EXPECT_FALSE(look->GetText());
}

TEST_F(Looks, DrawEachPartOncePerDirtyRectangleThatMeetsIt)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    // One rectangle meets the corner part, one only touches its left edge.
    look->Draw(*mRenderer, Region({{96, 0, 98, 2}, {90, 10, 95, 20}, {98, 2, 100, 3}}));
    const std::vector<RecordedCall>& calls = mRenderer->GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "FillRect(0,0,5,4 #FFFF0000 blend)");
    EXPECT_EQ(calls[0].origin, (PointT<double>{95, 0}));
    // In the region's order, which lists the rectangle added last first.
    EXPECT_EQ(calls[0].clip, (RectT<double>{3, 2, 2, 1}));
    EXPECT_EQ(calls[1].clip, (RectT<double>{1, 0, 2, 2}));
    // Every push was popped.
    EXPECT_EQ(mRenderer->GetContext()->GetState().origin, (PointT<double>{0, 0}));
    EXPECT_TRUE(mRenderer->GetContext()->GetSavedStates().empty());
}

TEST_F(Looks, DrawPartsInDescriptorOrderWhereTheyMeetTheDirtyRegion)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    look->Draw(*mRenderer, mEverything);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FillRect(0,0,95,1 #FF00FF00 blend)",
                                                 "FillRect(0,0,5,4 #FFFF0000 blend)",
                                                 "FillRect(0,0,18,17 #80FFFFFF blend)"}));
}

TEST_F(Looks, DrawOnlyInsideTheControlsTranslatedClip)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    // The control sits at (50, 20) in the window, clipped to its left half.
    const CAutoClip control(*mRenderer, RectT<double>{50, 20, 100, 50}, RectT<double>{50, 20, 50, 50},
                            nullptr);
    look->DrawClient(*mRenderer, mEverything);
    look->Draw(*mRenderer, Region({{140, 20, 150, 30}}));
    ASSERT_EQ(mRenderer->GetCalls().size(), 1u);
    EXPECT_EQ(mRenderer->GetCalls()[0].text, "FillRect(0,0,94,43 #FF0000FF blend)");
    EXPECT_EQ(mRenderer->GetCalls()[0].origin, (PointT<double>{51, 21}));
    EXPECT_EQ(mRenderer->GetCalls()[0].clip, (RectT<double>{0, 0, 49, 43}));
}

TEST_F(Looks, TheLookRegionRestrictsDrawing)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    look->SetLookRegion(Region({{0, 0, 10, 10}}));
    const CAutoClip control(*mRenderer, RectT<double>{50, 20, 100, 50}, RectT<double>{50, 20, 100, 50},
                            nullptr);
    look->Draw(*mRenderer, mEverything);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FillRect(0,0,95,1 #FF00FF00 blend)"}));
    EXPECT_EQ(mRenderer->GetCalls()[0].clip, (RectT<double>{0, 0, 10, 1}));
}

TEST_F(Looks, DrawNothingOutsideAFrame)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    mRenderer->RenderFinish(mContext);
    look->Draw(*mRenderer, mEverything);
    mRenderer->RenderStart(mContext);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Looks, AnExtraPictureDrawsOverOrInsteadOfTheClient)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    const RCPtr<LBitmap> picture =
        MakePicture(4, 4, [](std::int32_t x, std::int32_t) { return x < 2 ? 0xFF123456u : 0x00000000u; });
    EXPECT_TRUE(look->SetBitmap(nullptr, kResizeStretch, false));
    EXPECT_FALSE(look->SetBitmap(picture, kResizeCenter, false));
    look->DrawClient(*mRenderer, mEverything);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"FillRect(0,0,94,43 #FF0000FF blend)", "DrawBitmap( 0,0,94,43 2)"}));

    mRenderer->ClearCalls();
    EXPECT_FALSE(look->SetBitmap(picture, kResizeStretch, true));
    look->DrawClient(*mRenderer, mEverything);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DrawBitmap( 0,0,94,43 0)"}));

    // Hit testing falls back to the client part where the picture is transparent.
    look->SetSize({5, 5});
    look->Initialize(TextLook(nullptr), false);
    EXPECT_EQ(look->GetColorAtPoint({1, 1}), 0xFF123456u);
    EXPECT_EQ(look->GetColorAtPoint({3, 1}), 0xFF202020u);

    EXPECT_FALSE(look->SetBitmap(nullptr, kResizeStretch, false));
    EXPECT_FALSE(look->GetBitmapPart());
    EXPECT_TRUE(look->SetBitmap(nullptr, kResizeStretch, false));
}

TEST_F(Looks, HitTestingPrefersTheEarliestPartThatShowsSomething)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    EXPECT_EQ(look->GetColorAtPoint({10, 0}), 0xFF00FF00u);
    EXPECT_EQ(look->GetColorAtPoint({97, 0}), 0xFFFF0000u);
    EXPECT_EQ(look->GetColorAtPoint({50, 20}), 0x80FFFFFFu);
    EXPECT_EQ(look->GetColorAtPoint({10, 10}), 0xFF0000FFu);
    // The right edge strip beside the corner belongs to no part.
    EXPECT_EQ(look->GetColorAtPoint({97, 20}), LVisualPart::kNoColor);
}

TEST_F(Looks, DrawTheLabelTextLinesInTheForegroundColourAtTheTextBox)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(ColorPart(0xFF336699, 1, 1)), true);
    look->SetFont(LFont::FindOrCreate(u"Look Face", 9.0f, 0));
    look->SetText(u"Hello wide world");
    look->SetSize({120, 40});
    look->DrawLabelText(*mRenderer, mEverything, {2.4, -1.6});
    // 90 pixels of 7-pixel characters: "Hello wide" and "world"; lines 15 apart.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DrawText(\"Hello wide\" -2,2 #FF336699)",
                                                 "DrawText(\"world\" -2,17 #FF336699)"}));
    EXPECT_EQ(mRenderer->GetCalls()[0].origin, (PointT<double>{22, 6}));
    EXPECT_EQ(mRenderer->GetCalls()[0].clip, (RectT<double>{0, 0, 90, 28}));
}

TEST_F(Looks, PushOneClipPerDirtyRectangleForTheText)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(ColorPart(0xFF000000, 1, 1)), false);
    look->SetFont(LFont::FindOrCreate(u"Look Face", 9.0f, 0));
    look->SetText(u"ab");
    look->SetSize({120, 20});
    // The text box is (22, 3, 90, 14): the first rectangle meets it, the second
    // only touches its left edge.
    look->DrawLabelText(*mRenderer, Region({{30, 0, 40, 10}, {10, 0, 22, 20}, {100, 10, 105, 20}}), {});
    const std::vector<RecordedCall>& calls = mRenderer->GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].clip, (RectT<double>{78, 7, 5, 7}));
    EXPECT_EQ(calls[1].clip, (RectT<double>{8, 0, 10, 7}));
}

TEST_F(Looks, TextOfAZeroSizedColourPartIsTransparent)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(ColorPart(0xFF336699, 0, 0)), false);
    look->SetFont(LFont::FindOrCreate(u"Look Face", 9.0f, 0));
    look->SetText(u"x");
    look->SetSize({120, 20});
    look->DrawLabelText(*mRenderer, mEverything, {});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DrawText(\"x\" 0,0 #00FFFFFF)"}));
}

TEST_F(Looks, WithoutTextPropertiesTextIsAcceptedAndNothingIsDrawn)
{
    const RCPtr<LLook> look = LLook::Create(FramedLook(), false);
    look->SetSize({100, 50});
    EXPECT_TRUE(look->SetText(u"anything"));
    EXPECT_TRUE(look->SetFont(LFont::FindOrCreate(u"Look Face", 9.0f, 0)));
    EXPECT_EQ(look->DrawLabelText(*mRenderer, mEverything, {}), 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Looks, TextAndFontReachTheLayoutOnlyWhenTheyChange)
{
    const RCPtr<LLook> look = LLook::Create(TextLook(ColorPart(0xFF000000, 1, 1)), false);
    EXPECT_TRUE(look->SetText(u"label"));
    EXPECT_FALSE(look->SetText(u"label"));
    const RCPtr<LFont> font = LFont::FindOrCreate(u"Look Face", 9.0f, 0);
    EXPECT_TRUE(look->SetFont(font));
    EXPECT_FALSE(look->SetFont(font));
}

TEST_F(Looks, AForegroundPictureCannotColourText)
{
    const LVisualPartDescriptor::PictureReference image{String(u"::ce.png"), 0, 0, 4, 4};
    const RCPtr<LLook> look = LLook::Create(
        TextLook(LVisualPartDescriptor::CreatePicturePart(String(u"p"), image, 0, nullptr, 1.0f, {})), false);
    look->SetText(u"x");
    look->SetSize({120, 20});
    try
    {
        look->DrawLabelText(*mRenderer, mEverything, {});
        FAIL() << "no error";
    }
    catch (const std::domain_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Domain Error : Bitmap fill for text foreground part not yet implemented. : "
                     "ZV::LLook::DrawLabelText : ControlBase\\Look : Line 293");
    }
    // The clip pushed for the text was popped on the way out.
    EXPECT_TRUE(mRenderer->GetContext()->GetSavedStates().empty());
}

} // namespace

// Without a renderer of its own the application measures through its main
// window's: a centred label line is then placed by the font's real height.
TEST(LookText, IsMeasuredThroughTheMainWindowsRenderer)
{
    const RCPtr<LRecordingRenderer> renderer = MakeRC<LRecordingRenderer>();
    const RCPtr<LTestApplication> application = MakeRC<LTestApplication>();
    application->AddRootWindow(MakeRC<LRootWindow>(renderer));
    RCPtr<LRenderContextInfo> context;
    renderer->InitRenderContextInfo({0, 0, 200, 100}, nullptr, false, context);
    renderer->RenderStart(context);
    const RCPtr<LLookDescriptor> descriptor = TextLook(ColorPart(0xFF336699, 1, 1));
    LLookDescriptor::TextProperties text = descriptor->GetTextProperties();
    text.HAlign = 0.5f;
    text.VAlign = 0.5f;
    descriptor->SetTextProperties(text, ColorPart(0xFF336699, 1, 1));
    const RCPtr<LLook> look = LLook::Create(descriptor, false);
    look->SetFont(LFont::FindOrCreate(u"Look Face", 9.0f, 0));
    look->SetText(u"ab");
    look->SetSize({120, 40});
    look->DrawLabelText(*renderer, Region({{0, 0, 200, 100}}), {});
    renderer->RenderFinish(context);
    // Box 90 x 28; "ab" is 14 wide and its line 15 high: (38, 6.5) rounds to (38, 7).
    EXPECT_EQ(renderer->GetCallTexts(), (std::vector<std::string>{"DrawText(\"ab\" 38,7 #FF336699)"}));
}
