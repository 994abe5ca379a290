#pragma once
// Font faces through fontconfig and FreeType. A requested family and style
// resolve, as fontconfig configures it, to one installed face: aliases apply
// ("Arial" is a metric-compatible face such as Liberation Sans) and a family
// that is not installed gets the configuration's default sans-serif face. The
// face's own tables give its vertical design metrics, from which the pixel
// metrics of a font size follow as GDI+ computes them. Measuring and drawing
// text use the resolved family, so what is measured is what is drawn.
// Resolutions are cached for the process under one lock: any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZV::Platform
{

// Font style bits, as GDI+ numbers them.
inline constexpr std::int32_t kFontStyleBold = 1;
inline constexpr std::int32_t kFontStyleItalic = 2;
inline constexpr std::int32_t kFontStyleUnderline = 4;
inline constexpr std::int32_t kFontStyleStrikeout = 8;

// In font design units. Cell ascent and descent are the Windows ascent and
// descent of the face; the line spacing adds the external leading that its
// horizontal header asks for beyond them.
struct FaceDesignMetrics
{
    float EmHeight = 0.0f;
    float CellAscent = 0.0f;
    float CellDescent = 0.0f;
    float LineSpacing = 0.0f;

    friend bool operator==(const FaceDesignMetrics&, const FaceDesignMetrics&) = default;
};

struct ResolvedFace
{
    // The family of the chosen face, as fontconfig names it (UTF-8).
    std::string Family;
    // Of the request; underline and strike-out are drawn, not chosen.
    bool Bold = false;
    bool Italic = false;
    std::string File;
    FaceDesignMetrics Metrics;
};

// Whole pixels; the ascent is negative (above the baseline).
struct FontPixelMetrics
{
    std::int32_t LineHeight = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;

    friend bool operator==(const FontPixelMetrics&, const FontPixelMetrics&) = default;
};

// Starts fontconfig reading its configuration and font caches on a thread of its own, which takes
// longer than anything else of a first resolution; the first resolution then waits for that reading
// instead of doing it again. Without it the first resolution reads on the calling thread.
void ReadFontConfigurationAhead();

// The face that text of that family (UTF-8) and style is drawn with. Never
// fails: without any usable installed face the family is kept and the
// metrics are those of the Arial design, so that layout still has metrics.
const ResolvedFace& ResolveFace(std::string_view family, std::int32_t style);

// Starts resolving the face on a thread of its own, for a face that the calling thread is about to
// need: its own resolution then waits for that one instead of doing the work itself.
void ResolveFaceAhead(std::string_view family, std::int32_t style);

// Pixel metrics of a face at a size in points at 96 dots per inch, each
// rounded to the next whole pixel away from zero unless within 0.001 of one.
FontPixelMetrics ComputeFontPixelMetrics(const FaceDesignMetrics& metrics, float size);

} // namespace ZV::Platform
