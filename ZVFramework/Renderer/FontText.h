#pragma once
// A control's text laid out in its font: split into lines at line feeds, or
// wrapped to the width of its text area, and each line placed in that area by
// two alignment shares. Looks own one per control that shows text and set its
// text, font, wrap flag, alignment and area; layout happens lazily, when a
// getter needs it, and each setter clears only what depends on what it
// changed. Text is measured by the application's renderer in the text's font;
// without either, every line measures (0, 0, 0, 0).
// User-interface thread only.

#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/StringArray.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class LMeasurementRenderer;

class LFontText final : public virtual LRefCountedObject
{
public:
    LFontText(const String& text, const ConstRCPtr<LFont>& font);

    // Each setter answers whether it cleared the layout: false when the value
    // did not change.
    bool SetText(const String& text);
    // The font is replaced in every case; the layout is cleared when exactly one
    // of the two fonts is null or they differ.
    bool SetFont(const ConstRCPtr<LFont>& font);
    bool SetWordWrap(bool wordWrap);
    // The share of the free width put left of each line: 0 left, 0.5 centred, 1 right.
    bool SetHorizontalAlignment(float share);
    // The share of the free height put above the first line.
    bool SetVerticalAlignment(float share);
    // The text area; its width is also the wrap width.
    bool SetAreaSize(const SizeT<std::int32_t>& size);

    std::uint32_t GetLineCount();
    // Relative to the text area's corner: x and y of the line's box, its
    // measured width and height. Zeros past the last line.
    RectT<float> GetLineRect(std::uint32_t n);
    // The empty text past the last line.
    String GetLine(std::uint32_t n);
    // The height the text needs when wrapped (with word wrap on) to the width.
    std::int32_t GetHeightForWidth(std::int32_t width);
    // The widest line between line feeds, rounded up.
    std::int32_t GetNaturalWidth();
    // The bounds of the area's corner and every line box, rounded.
    SizeT<std::int32_t> GetTextSize();

    // The text split at line feeds, each line wrapped to the width.
    void WrapLines(LMeasurementRenderer& renderer, std::int32_t width, StringArray& lines) const;
    // How many leading characters of the line make its next wrapped line: a
    // whole line fits only when narrower than the width, a piece broken before
    // a space or after a hyphen when no wider than it. A word without either is
    // never split.
    std::int32_t FitLine(LMeasurementRenderer& renderer, std::int32_t width, const String& line) const;

    const String& GetText() const { return mText; }
    const ConstRCPtr<LFont>& GetFont() const { return mFont; }
    bool GetWordWrap() const { return mWordWrap; }
    float GetHorizontalAlignment() const { return mHorizontalAlignment; }
    float GetVerticalAlignment() const { return mVerticalAlignment; }
    const SizeT<std::int32_t>& GetAreaSize() const { return mAreaSize; }

private:
    // Measures in this text's font; every box is empty without a renderer.
    class CMeasurer;

    void ClearLayout();
    StringArray SplitLines() const;
    StringArray WrapLines(const CMeasurer& measurer, std::int32_t width) const;
    std::int32_t FitLine(const CMeasurer& measurer, std::int32_t width, const String& line) const;
    // Split or wrapped to the width, as the word-wrap flag says.
    StringArray MakeLines(const CMeasurer& measurer, std::int32_t width) const;
    std::int32_t GetLineHeight() const;
    void LayOut();

    String mText;
    ConstRCPtr<LFont> mFont;
    float mHorizontalAlignment = 0.0f;
    float mVerticalAlignment = 0.0f;
    bool mWordWrap = false;
    SizeT<std::int32_t> mAreaSize;
    // Empty until laid out.
    StringArray mLines;
    // Empty until placed.
    std::vector<RectT<float>> mLineRects;
};

} // namespace ZV
