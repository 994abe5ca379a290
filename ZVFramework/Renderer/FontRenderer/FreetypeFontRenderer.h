#pragma once
// The font renderer over FreeType: opens the catalogued font file of each font
// through FreeType's cache manager (at most 8 faces, 16 sizes and 4 MiB),
// loads, measures and renders each character's glyph, applies kerning and
// advances the pen. The FreeType state and the font catalogue are process-wide
// and shared by every renderer: the first construction builds them, the last
// destruction releases them. User-interface thread only.

#include "ZVFramework/Renderer/FontRenderer/FontRenderer.h"

namespace ZV
{

class LFreetypeFontRenderer final : public LFontRenderer
{
public:
    LFreetypeFontRenderer(const RCPtr<LGlyphProcessor>& first, const RCPtr<LGlyphProcessor>& second);
    ~LFreetypeFontRenderer() override;
    LFreetypeFontRenderer(const LFreetypeFontRenderer&) = delete;
    LFreetypeFontRenderer& operator=(const LFreetypeFontRenderer&) = delete;

    // Ascent and descent from the size's metrics; the height is the larger of
    // the metrics' line height, the font's size in pixels (96 dpi) and the
    // ascent to descent span.
    ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& height, std::int32_t& ascent,
                            std::int32_t& descent) override;
    // Each UTF-16 code unit is one character (a surrogate pair walks as two).
    // A character without a glyph, or whose glyph cannot be loaded or
    // rendered, is skipped. Fonts below 8 points render monochrome.
    std::int32_t RenderText(const String& text, const ConstRCPtr<LFont>& font,
                            const RCPtr<LGlyphProcessor>& processor, std::int32_t start, float limit,
                            std::int32_t flags) override;
};

} // namespace ZV
