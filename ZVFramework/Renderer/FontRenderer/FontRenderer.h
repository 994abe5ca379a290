#pragma once
// The font renderer: turns a line of text in a font into glyphs and feeds them
// to a glyph processor. This base measures through the second of its two
// processors; the rasteriser is the derived class's. User-interface thread only.

#include "ZVFramework/Renderer/FontRenderer/GlyphProcessor.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LFontRenderer : public virtual LRefCountedObject
{
public:
    LFontRenderer(const RCPtr<LGlyphProcessor>& first, const RCPtr<LGlyphProcessor>& second);

    // The box of one line relative to the pen's start on the baseline, y
    // growing downwards: from the glyphs' left to one past their right, and
    // from the higher of their top and the font's ascent to the lower of their
    // bottom and the font's descent. A font that cannot be rendered measures
    // as an empty text. Writes it into `out` and returns `out`.
    virtual RectT<float>& MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font);
    // Whole-pixel line height, ascent (negative) and descent: 0, or E_FAIL,
    // writing nothing, when the font cannot be opened at its size.
    virtual ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& height, std::int32_t& ascent,
                                    std::int32_t& descent) = 0;
    // Walks the text through the processor with the pass flags (see
    // LGlyphProcessor); a positive limit stops the walk before the first glyph
    // whose right edge passes it. The number of characters walked, 0 when the
    // font cannot be opened (the processor is then not called).
    virtual std::int32_t RenderText(const String& text, const ConstRCPtr<LFont>& font,
                                    const RCPtr<LGlyphProcessor>& processor, std::int32_t start, float limit,
                                    std::int32_t flags) = 0;
    // The second processor's bounds; zeros without one.
    virtual void GetTextBounds(float& left, float& top, float& right, float& bottom);

    const RCPtr<LGlyphProcessor>& GetFirstProcessor() const { return mFirst; }
    const RCPtr<LGlyphProcessor>& GetSecondProcessor() const { return mSecond; }

private:
    RCPtr<LGlyphProcessor> mFirst;
    RCPtr<LGlyphProcessor> mSecond;
};

} // namespace ZV
