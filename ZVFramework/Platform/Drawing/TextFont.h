#pragma once
// A font of the text back end (Pango over fontconfig): a face name, a size in
// pixels and style bits (1 bold, 2 italic, 4 underline, 8 strike-out). A face
// that fontconfig does not know falls back to the generic sans-serif face.
// Measures one line of text and is drawn by CGraphics. One thread at a time;
// each thread has its own text context.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>
#include <string>

struct _PangoFontDescription;
struct _PangoLayout;

namespace ZV
{

class CTextFont final
{
public:
    struct Metrics
    {
        // Pixels above the baseline (positive), below it, and from one line's
        // baseline to the next.
        float ascent = 0;
        float descent = 0;
        float lineSpacing = 0;
    };

    CTextFont(const String& faceName, float pixelSize, std::int32_t style);
    ~CTextFont();
    CTextFont(const CTextFont&) = delete;
    CTextFont& operator=(const CTextFont&) = delete;

    Metrics GetMetrics() const;
    // The right edge of the line's logical box, trailing spaces included.
    float MeasureWidth(const String& text) const;

    // The thread's layout holding the text in this font, for drawing.
    _PangoLayout* LayOut(const String& text) const;

private:
    // The font as measuring tells fonts apart, followed by a separator.
    std::string MeasureKey() const;
    _PangoLayout* LayOut(const StringA& utf8) const;

    _PangoFontDescription* mDescription;
    bool mUnderline;
    bool mStrikeOut;
};

} // namespace ZV
