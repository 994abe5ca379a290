#include "ZVFramework/Platform/Fonts/FontFace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace ZV::Platform
{

namespace
{

// The Arial design (units per em, Windows ascent and descent, line spacing),
// for a machine on which fontconfig finds no face at all.
constexpr FaceDesignMetrics kArialDesign{2048.0f, 1854.0f, 434.0f, 2355.0f};

struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct LibraryDeleter
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

Pattern MatchFace(const std::string& family, bool bold, bool italic)
{
    Pattern request(FcPatternCreate());
    if (!request)
        return nullptr;
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (!FcConfigSubstitute(nullptr, request.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(nullptr, request.get(), &result));
}

std::string GetString(const FcPattern& pattern, const char* property)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(&pattern, property, 0, &value) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(value);
}

// Line spacing as GDI+ reports it for TrueType faces: the Windows ascent and
// descent plus the part of the horizontal header's line gap that its own
// ascender and descender leave over.
FaceDesignMetrics ReadTrueTypeMetrics(const FT_Face face, const TT_OS2& os2, const TT_HoriHeader& hhea)
{
    const float ascent = os2.usWinAscent;
    const float descent = os2.usWinDescent;
    const float headerExtent = static_cast<float>(hhea.Ascender) - static_cast<float>(hhea.Descender);
    const float externalLeading = std::max(0.0f, hhea.Line_Gap - ((ascent + descent) - headerExtent));
    return {static_cast<float>(face->units_per_EM), ascent, descent, ascent + descent + externalLeading};
}

std::optional<FaceDesignMetrics> ReadDesignMetrics(FT_Library library, const std::string& file, int index)
{
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &rawFace) != 0)
        return std::nullopt;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (!FT_IS_SCALABLE(face.get()) || face->units_per_EM == 0)
        return std::nullopt;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_HHEA));
    if (os2 && hhea && os2->version != 0xFFFF)
        return ReadTrueTypeMetrics(face.get(), *os2, *hhea);
    const float ascent = face->ascender;
    const float descent = -static_cast<float>(face->descender);
    return FaceDesignMetrics{static_cast<float>(face->units_per_EM), ascent, descent,
                             std::max<float>(face->height, ascent + descent)};
}

ResolvedFace Resolve(FT_Library library, const std::string& family, bool bold, bool italic)
{
    ResolvedFace resolved{family, bold, italic, {}, kArialDesign};
    const Pattern match = MatchFace(family, bold, italic);
    if (!match || !library)
        return resolved;
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    std::string file = GetString(*match, FC_FILE);
    std::optional<FaceDesignMetrics> metrics = ReadDesignMetrics(library, file, index);
    if (!metrics)
        return resolved;
    resolved.Family = GetString(*match, FC_FAMILY);
    resolved.File = std::move(file);
    resolved.Metrics = *metrics;
    return resolved;
}

// Family names compare without regard to ASCII case, as fontconfig compares them.
std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Rounded half away from zero and held to the 32-bit range.
std::int32_t ToPixels(float value)
{
    const float rounded = std::round(value);
    if (!(rounded > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// A family folded to lower case, bold and italic.
using FaceKey = std::tuple<std::string, bool, bool>;

FaceKey KeyOf(std::string_view family, std::int32_t style)
{
    return {FoldCase(family), (style & kFontStyleBold) != 0, (style & kFontStyleItalic) != 0};
}

// The resolutions, and fontconfig's reading of its configuration when it was started ahead.
struct FaceCache
{
    std::mutex Lock;
    // Entries are never removed, so references to them stay valid.
    std::map<FaceKey, ResolvedFace> Faces;
    std::future<void> Configuration;
    // One FreeType library for every face read, made at the first: making one loads all its modules.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> Library;
    // Resolutions started ahead; declared last, so that they end before the rest is destroyed.
    std::vector<std::future<void>> Ahead;
};

FT_Library GetLibrary(FaceCache& cache)
{
    if (!cache.Library)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return nullptr;
        cache.Library.reset(library);
    }
    return cache.Library.get();
}

FaceCache& Cache()
{
    static FaceCache cache;
    return cache;
}

} // namespace

void ReadFontConfigurationAhead()
{
    FaceCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    if (cache.Configuration.valid() || !cache.Faces.empty())
        return;
    try
    {
        cache.Configuration = std::async(std::launch::async, [] { FcInit(); });
    }
    catch (const std::system_error&)
    {
        // Without a thread the first resolution reads the configuration itself.
    }
}

const ResolvedFace& ResolveFace(std::string_view family, std::int32_t style)
{
    FaceCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    FaceKey key = KeyOf(family, style);
    auto found = cache.Faces.find(key);
    if (found == cache.Faces.end())
    {
        // Fontconfig would otherwise read its configuration a second time alongside the first reading.
        if (cache.Configuration.valid())
            cache.Configuration.get();
        ResolvedFace resolved =
            Resolve(GetLibrary(cache), std::string(family), std::get<1>(key), std::get<2>(key));
        found = cache.Faces.emplace(std::move(key), std::move(resolved)).first;
    }
    return found->second;
}

void ResolveFaceAhead(std::string_view family, std::int32_t style)
{
    FaceCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    // A face resolved before (the skin set again) needs no thread.
    if (cache.Faces.contains(KeyOf(family, style)))
        return;
    std::erase_if(cache.Ahead, [](const std::future<void>& ahead)
                  { return ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    try
    {
        cache.Ahead.push_back(std::async(std::launch::async,
                                         [name = std::string(family), style] { ResolveFace(name, style); }));
    }
    catch (const std::system_error&)
    {
        // Without a thread the face is resolved where it is first needed.
    }
}

FontPixelMetrics ComputeFontPixelMetrics(const FaceDesignMetrics& metrics, float size)
{
    const float lineSpacingAt72Dpi = metrics.LineSpacing * size / metrics.EmHeight;
    const float ascent = metrics.CellAscent * size * -96.0f / (metrics.EmHeight * 72.0f);
    const float descent = metrics.CellDescent * size * 96.0f / (metrics.EmHeight * 72.0f);
    return {ToPixels(lineSpacingAt72Dpi * 96.0f / 72.0f + 0.499f), ToPixels(ascent - 0.499f),
            ToPixels(descent + 0.499f)};
}

} // namespace ZV::Platform
