#pragma once
// A font of the text back end (Pango over fontconfig): a face name, a size in
// pixels and style bits (1 bold, 2 italic, 4 underline, 8 strike-out). A face
// that fontconfig does not know falls back to the generic sans-serif face.
// Measures one line of text and is drawn by CGraphics. One thread at a time;
// each thread has its own text context.

#include "ZVFramework/Utilities/Storage/String.h"

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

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

    struct Attributes
    {
        String FaceName;
        float PixelSize = 0;
        std::int32_t Style = 0;
    };

    // Loads the fonts, with the glyphs of printable ASCII, into a text context on the calling thread,
    // for the given thread to take as its own when it first measures or draws text (waiting for the
    // preparation to end if it is under way then), so that its first texts need not find and read the
    // fonts. Once in the process; the context is left unused when that thread has made its own before.
    static void PrepareFor(std::thread::id thread, const std::vector<Attributes>& fonts);

    CTextFont(const String& faceName, float pixelSize, std::int32_t style);
    ~CTextFont();
    CTextFont(const CTextFont&) = delete;
    CTextFont& operator=(const CTextFont&) = delete;

    Metrics GetMetrics() const;
    // The right edge of the line's logical box, trailing spaces included.
    float MeasureWidth(const String& text) const;

    // The thread's layout holding the text in this font, for drawing; kept for
    // the next use of the same text and font, and valid until the thread lays
    // out 512 other texts.
    _PangoLayout* LayOut(const String& text) const;

private:
    _PangoFontDescription* mDescription;
    // Of the description, which never changes: looking a layout up hashes and
    // compares it with every draw of a text.
    std::size_t mDescriptionHash;
    // Unique to this font among all made in the process.
    std::uint64_t mSerial;
    bool mUnderline;
    bool mStrikeOut;
};

} // namespace ZV
