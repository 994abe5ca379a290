#include "ZVFramework/Renderer/FontText.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <algorithm>

namespace ZV
{

namespace
{

constexpr float kFloatLimit = 8388608.0f;

const String& LineFeed()
{
    static const String lineFeed(u"\n");
    return lineFeed;
}

// The index of the last occurrence of c in text at or after `from`, else -1.
std::int32_t FindLast(const String& text, char16_t c, std::int32_t from = 0)
{
    for (std::int32_t i = text.GetLength(); i-- > from;)
        if (text[i] == c)
            return i;
    return -1;
}

} // namespace

class LFontText::CMeasurer
{
public:
    CMeasurer(LMeasurementRenderer* renderer, const ConstRCPtr<LFont>& font)
        : mRenderer(renderer), mFont(font)
    {
    }

    RectT<float> Measure(const String& line) const
    {
        RectT<float> box;
        if (mRenderer && mFont)
            mRenderer->MeasureText(box, line, mFont);
        return box;
    }
    // The right edge of the line's box.
    float Width(const String& line) const
    {
        const RectT<float> box = Measure(line);
        return box.x + box.width;
    }

private:
    LMeasurementRenderer* mRenderer;
    const ConstRCPtr<LFont>& mFont;
};

namespace
{

LMeasurementRenderer* ApplicationRenderer()
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetRenderer().Get() : nullptr;
}

} // namespace

LFontText::LFontText(const String& text, const ConstRCPtr<LFont>& font) : mText(text), mFont(font) {}

void LFontText::ClearLayout()
{
    mLines.RemoveAll();
    mLineRects.clear();
}

bool LFontText::SetText(const String& text)
{
    if (text.GetString() == mText.GetString() || text == mText)
        return false;
    mText = text;
    ClearLayout();
    return true;
}

bool LFontText::SetFont(const ConstRCPtr<LFont>& font)
{
    const bool changed = (!font != !mFont) || (font && mFont && *font != *mFont);
    if (changed)
        ClearLayout();
    mFont = font;
    return changed;
}

bool LFontText::SetWordWrap(bool wordWrap)
{
    if (wordWrap == mWordWrap)
        return false;
    mWordWrap = wordWrap;
    ClearLayout();
    return true;
}

bool LFontText::SetHorizontalAlignment(float share)
{
    if (share == mHorizontalAlignment)
        return false;
    mHorizontalAlignment = share;
    mLineRects.clear();
    return true;
}

bool LFontText::SetVerticalAlignment(float share)
{
    if (share == mVerticalAlignment)
        return false;
    mVerticalAlignment = share;
    mLineRects.clear();
    return true;
}

bool LFontText::SetAreaSize(const SizeT<std::int32_t>& size)
{
    if (size == mAreaSize)
        return false;
    mAreaSize = size;
    ClearLayout();
    return true;
}

StringArray LFontText::SplitLines() const
{
    return mText.Split(LineFeed());
}

std::int32_t LFontText::FitLine(LMeasurementRenderer& renderer, std::int32_t width, const String& line) const
{
    return FitLine(CMeasurer(&renderer, mFont), width, line);
}

std::int32_t LFontText::FitLine(const CMeasurer& measurer, std::int32_t width, const String& line) const
{
    const auto fits = [&](const String& piece) { return measurer.Width(piece) <= static_cast<float>(width); };
    if (measurer.Width(line) < static_cast<float>(width))
        return line.GetLength();
    String rest = line;
    std::int32_t count = 0;
    for (;;)
    {
        const std::int32_t space = FindLast(rest, u' ', 1);
        if (space >= 1)
        {
            const String before = rest.Left(space);
            if (!fits(before))
            {
                rest = before;
                continue;
            }
            // A hyphen after the last space may break later than the space does.
            const std::int32_t hyphen = FindLast(rest, u'-', space);
            count = hyphen >= 0 && fits(rest.Left(hyphen + 1)) ? hyphen + 1 : space;
            break;
        }
        const std::int32_t hyphen = FindLast(rest.Left(rest.GetLength() - 1), u'-');
        if (hyphen < 0)
        {
            count = rest.GetLength();
            break;
        }
        rest = rest.Left(hyphen + 1);
        if (fits(rest))
        {
            count = rest.GetLength();
            break;
        }
    }
    return count >= 1 ? count : rest.GetLength();
}

void LFontText::WrapLines(LMeasurementRenderer& renderer, std::int32_t width, StringArray& lines) const
{
    lines = WrapLines(CMeasurer(&renderer, mFont), width);
}

StringArray LFontText::WrapLines(const CMeasurer& measurer, std::int32_t width) const
{
    StringArray wrapped;
    const StringArray paragraphs = SplitLines();
    for (std::uint32_t i = 0; i < paragraphs.GetCount(); ++i)
    {
        String rest = *paragraphs.GetAtConst(i);
        std::int32_t count = FitLine(measurer, width, rest);
        while (count < rest.GetLength())
        {
            wrapped.Add(rest.Left(count));
            // Blanks at a break are dropped, unless nothing else is left.
            rest = rest.Mid(count).TrimLeft();
            count = FitLine(measurer, width, rest);
        }
        wrapped.Add(rest);
    }
    return wrapped;
}

StringArray LFontText::MakeLines(const CMeasurer& measurer, std::int32_t width) const
{
    return mWordWrap ? WrapLines(measurer, width) : SplitLines();
}

std::int32_t LFontText::GetLineHeight() const
{
    return mFont ? mFont->GetHeight() : 0;
}

void LFontText::LayOut()
{
    const CMeasurer measurer(ApplicationRenderer(), mFont);
    if (mLines.GetCount() == 0)
        mLines = MakeLines(measurer, mAreaSize.width);
    if (!mLineRects.empty())
        return;
    const auto lineHeight = static_cast<float>(GetLineHeight());
    const float top =
        (static_cast<float>(mAreaSize.height) - lineHeight * static_cast<float>(mLines.GetCount())) *
        mVerticalAlignment;
    for (std::uint32_t i = 0; i < mLines.GetCount(); ++i)
    {
        const RectT<float> box = measurer.Measure(*mLines.GetAtConst(i));
        const float width = box.x + box.width;
        mLineRects.push_back({(static_cast<float>(mAreaSize.width) - width) * mHorizontalAlignment,
                              lineHeight * static_cast<float>(i) + top, width, box.height});
    }
}

std::uint32_t LFontText::GetLineCount()
{
    LayOut();
    return static_cast<std::uint32_t>(mLineRects.size());
}

RectT<float> LFontText::GetLineRect(std::uint32_t n)
{
    return n < GetLineCount() ? mLineRects[n] : RectT<float>{};
}

String LFontText::GetLine(std::uint32_t n)
{
    return n < GetLineCount() ? *mLines.GetAtConst(n) : String();
}

std::int32_t LFontText::GetHeightForWidth(std::int32_t width)
{
    const CMeasurer measurer(ApplicationRenderer(), mFont);
    return static_cast<std::int32_t>(MakeLines(measurer, width).GetCount()) * GetLineHeight();
}

std::int32_t LFontText::GetNaturalWidth()
{
    const CMeasurer measurer(ApplicationRenderer(), mFont);
    const StringArray lines = SplitLines();
    float widest = 0.0f;
    for (std::uint32_t i = 0; i < lines.GetCount(); ++i)
        widest = std::max(widest, measurer.Width(*lines.GetAtConst(i)));
    return static_cast<std::int32_t>(widest + 0.99f);
}

SizeT<std::int32_t> LFontText::GetTextSize()
{
    RectT<float> bounds;
    const std::uint32_t count = GetLineCount();
    for (std::uint32_t i = 0; i < count; ++i)
        RectT<float>::Union(bounds, bounds, mLineRects[i]);
    return {RoundToInt32(std::clamp(bounds.width, -kFloatLimit, kFloatLimit)),
            RoundToInt32(std::clamp(bounds.height, -kFloatLimit, kFloatLimit))};
}

} // namespace ZV
