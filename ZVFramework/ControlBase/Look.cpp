#include "ZVFramework/ControlBase/Look.h"

#include "ZVFramework/Renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "ControlBase\\Look";
constexpr double kDoubleEpsilon = 2.220446049250313e-16; // 2^-52
constexpr double kDoubleLimit = 4503599627370496.0;      // 2^52
constexpr float kFloatLimit = 8388608.0f;

// Held to lo .. hi; lo when the range is empty.
std::int32_t Clamp(std::int32_t value, std::int32_t lo, std::int32_t hi)
{
    return std::max(lo, std::min(value, hi));
}

std::int32_t TruncateToInt32(double value)
{
    if (!(value > static_cast<double>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

float ToFloat(std::int32_t value)
{
    return std::clamp(static_cast<float>(value), -kFloatLimit, kFloatLimit);
}

SizeT<float> FloatSize(const RectT<std::int32_t>& rect)
{
    return {ToFloat(rect.width), ToFloat(rect.height)};
}

RectT<double> ToDoubleRect(const RectT<std::int32_t>& rect)
{
    const auto clamp = [](std::int32_t v) { return std::clamp<double>(v, -kDoubleLimit, kDoubleLimit); };
    return {clamp(rect.x), clamp(rect.y), clamp(rect.width), clamp(rect.height)};
}

bool OverlapsStrictly(const RectT<double>& a, const RectT<double>& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool ShowsSomething(std::uint32_t argb)
{
    return (argb >> 24) != 0;
}

// One edge of a docked part, on one axis: where it starts and ends.
struct Span
{
    std::int32_t start;
    std::int32_t end;
};

// Offsets that are given place that edge; the part's size places the other;
// with neither the part is centred.
Span DockSpan(bool nearGiven, std::int32_t nearOffset, bool farGiven, std::int32_t farOffset,
              std::int32_t extent, std::int32_t size)
{
    if (nearGiven && farGiven)
        return {nearOffset, extent + farOffset};
    if (nearGiven)
        return {nearOffset, nearOffset + size};
    if (farGiven)
        return {extent + farOffset - size, extent + farOffset};
    const std::int32_t start = (extent - size) / 2;
    return {start, start + size};
}

} // namespace

RCPtr<LLook> LLook::Create(const ConstRCPtr<LLookDescriptor>& descriptor, bool wordWrap)
{
    RCPtr<LLook> look(new LLook());
    look->Initialize(descriptor, wordWrap);
    return look;
}

void LLook::Initialize(const ConstRCPtr<LLookDescriptor>& descriptor, bool wordWrap)
{
    mDescriptor = descriptor;
    const RCPtr<LVisualPartDescriptor>& foreground = descriptor->GetTextForegroundPart();
    mTextForegroundPart = foreground ? foreground->GetVisualPart() : nullptr;
    if (descriptor->HasTextProperties())
    {
        if (!mText)
            mText = MakeRC<LFontText>(String(), nullptr);
        const LLookDescriptor::TextProperties& text = descriptor->GetTextProperties();
        mText->SetWordWrap(wordWrap);
        mText->SetHorizontalAlignment(text.HAlign);
        mText->SetVerticalAlignment(text.VAlign);
    }
    else
        mText = nullptr;
    const RCPtr<LDockedPart>& client = descriptor->GetClientPart();
    mClientPart = client ? client->GetVisualPart() : nullptr;
    const std::uint32_t partCount = descriptor->GetNonClientParts().GetCount();
    mPartRects.resize(partCount);
    mParts.resize(partCount);
    const SizeT<std::int32_t> size = mSize;
    mSize = {};
    SetSize(size);
}

bool LLook::SetSize(const SizeT<std::int32_t>& size)
{
    if (size == mSize)
        return true;
    mSize = size;
    LayOutClient();
    LayOutParts();
    LayOutText();
    return true;
}

void LLook::LayOutClient()
{
    const RCPtr<LDockedPart>& client = mDescriptor->GetClientPart();
    if (!client)
        return;
    // The client part's offsets count whatever its flags say.
    const LDockedPart::Offsets& offsets = client->Placement;
    const std::int32_t x = Clamp(offsets.Left, 0, mSize.width);
    const std::int32_t y = Clamp(offsets.Top, 0, mSize.height);
    mClientRect = {x, y, Clamp(mSize.width + offsets.Right - x, 0, mSize.width - x),
                   Clamp(mSize.height + offsets.Bottom - y, 0, mSize.height - y)};
}

void LLook::LayOutParts()
{
    const RCPtrArray<LDockedPart, 1, 0>& parts = mDescriptor->GetNonClientParts();
    for (std::uint32_t i = 0; i < parts.GetCount(); ++i)
    {
        const LDockedPart& docked = **parts.GetAtConst(i);
        const LDockedPart::Offsets& offsets = docked.Placement;
        const std::int32_t width = offsets.HasWidth ? offsets.Width : docked.Part->Width;
        const std::int32_t height = offsets.HasHeight ? offsets.Height : docked.Part->Height;
        const std::int32_t flags = offsets.Flags;
        const Span horizontal =
            DockSpan(flags & LDockedPart::kLeftOffset, offsets.Left, flags & LDockedPart::kRightOffset,
                     offsets.Right, mSize.width, width);
        const Span vertical =
            DockSpan(flags & LDockedPart::kTopOffset, offsets.Top, flags & LDockedPart::kBottomOffset,
                     offsets.Bottom, mSize.height, height);
        mPartRects[i] = {horizontal.start, vertical.start, horizontal.end - horizontal.start,
                         vertical.end - vertical.start};
        mParts[i] = docked.GetVisualPart();
    }
}

void LLook::LayOutText()
{
    if (!mText)
        return;
    const LLookDescriptor::TextProperties& text = mDescriptor->GetTextProperties();
    const auto width = static_cast<float>(mSize.width);
    const auto height = static_cast<float>(mSize.height);
    const float left = static_cast<float>(text.LeftAbs) + text.LeftRel * width;
    const float right = static_cast<float>(text.RightAbs) + text.RightRel * width;
    const float top = static_cast<float>(text.TopAbs) + text.TopRel * height;
    const float bottom = static_cast<float>(text.BottomAbs) + text.BottomRel * height;
    mText->SetAreaSize({RoundToInt32(right - left), RoundToInt32(bottom - top)});
    mTextOrigin = {TruncateToInt32(left), TruncateToInt32(top)};
}

RectT<std::int32_t> LLook::GetTextBox() const
{
    const SizeT<std::int32_t>& area = mText->GetAreaSize();
    return {mTextOrigin.x, mTextOrigin.y, area.width, area.height};
}

bool LLook::SetText(const String& text)
{
    return mText ? mText->SetText(text) : true;
}

bool LLook::SetFont(const ConstRCPtr<LFont>& font)
{
    return mText ? mText->SetFont(font) : true;
}

bool LLook::SetBitmap(const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType, bool replacesClient)
{
    if (bitmap)
    {
        mBitmapPart = LVisualPart::Create(String(), bitmap, resizeType, nullptr, 1.0f, nullptr);
        mBitmapReplacesClient = replacesClient;
        return false;
    }
    if (!mBitmapPart)
        return true;
    mBitmapPart = nullptr;
    return false;
}

std::uint32_t LLook::GetColorAtPoint(const PointT<std::int32_t>& point) const
{
    const auto at = [&point](const LVisualPart& part, const RectT<std::int32_t>& rect)
    {
        return part.GetColorAtPoint(PointT<float>{ToFloat(point.x - rect.x), ToFloat(point.y - rect.y)},
                                    FloatSize(rect));
    };
    for (std::size_t i = 0; i < mParts.size(); ++i)
        if (mParts[i])
            if (const std::uint32_t color = at(*mParts[i], mPartRects[i]); ShowsSomething(color))
                return color;
    std::uint32_t color = LVisualPart::kNoColor;
    if (mBitmapPart)
        color = at(*mBitmapPart, mClientRect);
    if (!ShowsSomething(color) && mClientPart)
        color = at(*mClientPart, mClientRect);
    return color;
}

template <class DrawStep>
void LLook::DrawInDirtyRects(LRenderer& renderer, const RectRegion& dirty, const RectT<std::int32_t>& target,
                             const RectT<std::int32_t>& pushRect, DrawStep draw) const
{
    const RenderState* state = renderer.GetCurrentState();
    if (!state)
        return;
    const PointT<double> origin = state->origin;
    const RectT<double> clip = state->clip;
    RectRegion restricted;
    if (mLookRegion.GetFirstPiece())
    {
        restricted = mLookRegion;
        restricted.Offset(TruncateToInt32(origin.x), TruncateToInt32(origin.y));
        restricted.Intersect(dirty);
        restricted.Normalize();
    }
    const RectRegion& region = mLookRegion.GetFirstPiece() ? restricted : dirty;
    const RectT<double> targetRect = ToDoubleRect(target);
    for (const RegionPiece* piece = region.GetFirstPiece(); piece; piece = piece->next)
    {
        const EdgeRect& edges = piece->rect;
        const RectT<double> dirtyRect{edges.left - origin.x, edges.top - origin.y,
                                      static_cast<double>(edges.right) - edges.left,
                                      static_cast<double>(edges.bottom) - edges.top};
        RectT<double> meeting;
        RectT<double>::Intersect(meeting, dirtyRect, targetRect);
        if (!(meeting.width > kDoubleEpsilon && meeting.height > kDoubleEpsilon) ||
            !OverlapsStrictly(meeting, clip))
            continue;
        // The look's stencil stays empty: nothing here draws through one.
        const CAutoClip scope(renderer, ToDoubleRect(pushRect), meeting, nullptr);
        draw();
    }
}

std::int32_t LLook::Draw(LRenderer& renderer, const RectRegion& dirty) const
{
    std::int32_t result = 0;
    for (std::size_t i = 0; i < mParts.size(); ++i)
    {
        if (!mParts[i])
            continue;
        const RectT<std::int32_t>& rect = mPartRects[i];
        DrawInDirtyRects(renderer, dirty, rect, rect,
                         [&]
                         {
                             if (mParts[i]->Draw(renderer, FloatSize(rect)) != 0)
                                 result = 1;
                         });
    }
    return result;
}

std::int32_t LLook::DrawClient(LRenderer& renderer, const RectRegion& dirty) const
{
    std::int32_t result = 0;
    const auto drawPart = [&](const LVisualPart& part)
    {
        if (part.Draw(renderer, FloatSize(mClientRect)) != 0)
            result = 1;
    };
    DrawInDirtyRects(renderer, dirty, mClientRect, mClientRect,
                     [&]
                     {
                         if (mClientPart && !(mBitmapPart && mBitmapReplacesClient))
                             drawPart(*mClientPart);
                         if (mBitmapPart)
                             drawPart(*mBitmapPart);
                     });
    return result;
}

std::int32_t LLook::DrawLabelText(LRenderer& renderer, const RectRegion& dirty,
                                  const PointT<double>& textOffset) const
{
    if (!mText)
        return 1;
    // The text's clip is pushed for the whole look, so the origin stays at the control's corner.
    const RectT<std::int32_t> wholeLook{0, 0, mSize.width, mSize.height};
    DrawInDirtyRects(renderer, dirty, GetTextBox(), wholeLook, [&] { DrawTextLines(renderer, textOffset); });
    return 0;
}

void LLook::DrawTextLines(LRenderer& renderer, const PointT<double>& textOffset) const
{
    if (!mTextForegroundPart)
        return;
    if (mTextForegroundPart->GetBitmap())
        Raise<std::domain_error>("Bitmap fill for text foreground part not yet implemented.",
                                 {"ZV::LLook::DrawLabelText", kSourcePath, 293});
    const ConstRCPtr<LColorizer>& colorizer = mTextForegroundPart->GetColorizer();
    if (!colorizer)
        return;
    if (colorizer->ColorType != 0)
        Raise<std::domain_error>("Gradient fill for text foreground part not yet implemented.",
                                 {"ZV::LLook::DrawLabelText", kSourcePath, 302});
    const RectT<double> textBox = ToDoubleRect(GetTextBox());
    const CAutoClip scope(renderer, textBox, textBox, nullptr);
    const Color color = Color().SetARGB(mTextForegroundPart->GetColorAtPoint(PointT<std::int32_t>{0, 0}));
    const std::uint32_t count = mText->GetLineCount();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const RectT<float> line = mText->GetLineRect(i);
        const PointT<std::int32_t> position{RoundToInt32(line.x - textOffset.x),
                                            RoundToInt32(line.y - textOffset.y)};
        renderer.DrawText(mText->GetLine(i), mText->GetFont(), position, color);
    }
}

} // namespace ZV
