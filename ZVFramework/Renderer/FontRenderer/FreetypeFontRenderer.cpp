#include "ZVFramework/Renderer/FontRenderer/FreetypeFontRenderer.h"

#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/FontRenderer/FontFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_GLYPH_H

namespace ZV
{

namespace
{

constexpr FT_UInt kMaxFaces = 8;
constexpr FT_UInt kMaxSizes = 16;
constexpr FT_ULong kMaxBytes = 4194304;
constexpr FT_UInt kDotsPerInch = 96;
// Fonts below this size in points render monochrome.
constexpr float kAntialiasedSize = 8.0f;

// One set for the process, shared by every font renderer.
struct FreetypeState
{
    std::int32_t users = 0;
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_CMapCache characterMapCache = nullptr;
    FTC_ImageCache imageCache = nullptr;
    // What the face requester caught, raised again once FreeType has returned.
    std::exception_ptr requesterError;
};

FreetypeState& State()
{
    static FreetypeState state;
    return state;
}

// FreeType takes a null face identifier for none, so identifier n travels as n + 1.
FTC_FaceID ToFaceId(std::int32_t fileId)
{
    return reinterpret_cast<FTC_FaceID>(static_cast<std::uintptr_t>(fileId) + 1);
}

std::int32_t FromFaceId(FTC_FaceID faceId)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(faceId) - 1);
}

FT_Error RequestFace(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face)
{
    try
    {
        const String& path = LFontFileInfo::GetFilePath(FromFaceId(faceId));
        return FT_New_Face(library, path.ToNarrow().GetString(), 0, face);
    }
    catch (...)
    {
        State().requesterError = std::current_exception();
        return FT_Err_Out_Of_Memory;
    }
}

// The font's size in points as 26.6; 0 (which no lookup accepts) for a size
// that is not positive or does not fit.
FT_ULong ToCharacterSize(float size)
{
    const float scaled = size * 64.0f;
    if (!(scaled >= 1.0f) || scaled >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<FT_ULong>(scaled);
}

// Null when the font's face cannot be opened at its size.
FT_Size LookupSize(const ConstRCPtr<LFont>& font)
{
    FreetypeState& state = State();
    FTC_ScalerRec scaler{};
    scaler.face_id = ToFaceId(LFontFileInfo::GetFileID(font));
    scaler.width = 0;
    scaler.height = static_cast<FT_UInt>(ToCharacterSize(font->GetSize()));
    scaler.pixel = 0;
    scaler.x_res = kDotsPerInch;
    scaler.y_res = kDotsPerInch;
    if (!state.manager || scaler.height == 0)
        return nullptr;
    FT_Size size = nullptr;
    const FT_Error error = FTC_Manager_LookupSize(state.manager, &scaler, &size);
    if (state.requesterError)
        std::rethrow_exception(std::exchange(state.requesterError, nullptr));
    return error == 0 ? size : nullptr;
}

std::int32_t ClampToInt32(FT_Pos value)
{
    return static_cast<std::int32_t>(std::clamp<FT_Pos>(value, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

struct GlyphDeleter
{
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphHolder = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;

// The slot's rendered bitmap as one byte of coverage per pixel: monochrome
// pixels become 0 or 255, grey ones are copied. Other pixel modes (embedded
// strikes of 2 or 4 bits) and bottom-up bitmaps give no bitmap: the glyph then
// takes its place without pixels.
RCPtr<LPixelBuffer<std::uint8_t>> CopyBitmap(const FT_Bitmap& source)
{
    const auto width = static_cast<std::int32_t>(source.width);
    const auto rows = static_cast<std::int32_t>(source.rows);
    if (source.pitch < 0)
        return nullptr;
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY)
        return LPixelBuffer<std::uint8_t>::Create(width, rows, source.pitch, rows != 0 ? source.buffer : nullptr);
    if (source.pixel_mode != FT_PIXEL_MODE_MONO)
        return nullptr;
    RCPtr<LPixelBuffer<std::uint8_t>> bitmap = LPixelBuffer<std::uint8_t>::Create(width, rows, width, nullptr);
    for (std::int32_t r = 0; r < rows; ++r)
    {
        const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(r) * source.pitch;
        for (std::int32_t c = 0; c < width; ++c)
            if (row[c / 8] & (0x80 >> (c % 8)))
                *bitmap->GetPixelAddress(c, r) = 255;
    }
    return bitmap;
}

// Renders the face's loaded glyph anti-aliased or monochrome, trying the other
// mode when the first fails.
bool RenderSlot(FT_GlyphSlot slot, float fontSize)
{
    const bool antialiased = fontSize >= kAntialiasedSize;
    const FT_Render_Mode first = antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    const FT_Render_Mode second = antialiased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    return FT_Render_Glyph(slot, first) == 0 || FT_Render_Glyph(slot, second) == 0;
}

} // namespace

LFreetypeFontRenderer::LFreetypeFontRenderer(const RCPtr<LGlyphProcessor>& first,
                                             const RCPtr<LGlyphProcessor>& second)
    : LFontRenderer(first, second)
{
    FreetypeState& state = State();
    if (state.users++ != 0)
        return;
    LFontFileInfo::BuildCatalogue();
    // A failure stops the chain; the renderer is still made, and without a
    // manager every size lookup fails.
    if (FT_Init_FreeType(&state.library) != 0)
    {
        state.library = nullptr;
        return;
    }
    if (FTC_Manager_New(state.library, kMaxFaces, kMaxSizes, kMaxBytes, &RequestFace, nullptr, &state.manager) != 0)
    {
        state.manager = nullptr;
        return;
    }
    if (FTC_CMapCache_New(state.manager, &state.characterMapCache) == 0)
        FTC_ImageCache_New(state.manager, &state.imageCache);
}

LFreetypeFontRenderer::~LFreetypeFontRenderer()
{
    FreetypeState& state = State();
    if (--state.users != 0)
        return;
    // The manager releases its caches with itself.
    if (state.manager)
        FTC_Manager_Done(state.manager);
    if (state.library)
        FT_Done_FreeType(state.library);
    state = FreetypeState{};
    LFontFileInfo::EmptyCatalogue();
}

ZVRESULT LFreetypeFontRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& height,
                                               std::int32_t& ascent, std::int32_t& descent)
{
    const FT_Size size = LookupSize(font);
    if (!size)
        return E_FAIL;
    const FT_Size_Metrics& metrics = size->metrics;
    ascent = -ClampToInt32(metrics.ascender >> 6);
    descent = -ClampToInt32(metrics.descender >> 6);
    const auto pixelSize = static_cast<std::int32_t>(static_cast<float>(kDotsPerInch) * font->GetSize() / 72.0f);
    height = std::max({ClampToInt32(metrics.height >> 6), pixelSize, descent - ascent});
    return S_OK;
}

std::int32_t LFreetypeFontRenderer::RenderText(const String& text, const ConstRCPtr<LFont>& font,
                                               const RCPtr<LGlyphProcessor>& processor, std::int32_t start,
                                               float limit, std::int32_t flags)
{
    if (!processor)
        return 0;
    const FT_Size size = LookupSize(font);
    if (!size)
        return 0;
    const FT_Face face = size->face;
    const bool kerning = FT_HAS_KERNING(face);
    const RCPtr<LGlyphProcessor> sink = processor; // kept alive through the walk
    LGlyphProcessor::SGlyphInfo info;
    info.index = start;
    FT_UInt previous = 0;
    const std::int32_t length = text.GetLength();
    std::int32_t walked = length;
    sink->Begin(font, flags);
    for (std::int32_t i = 0; i < length; ++i)
    {
        info.character = text[i];
        info.glyphIndex = 0;
        info.bitmap = nullptr;
        info.left = info.top = info.right = info.bottom = 0;
        info.advanceX = info.advanceY = 0;
        const std::uint16_t work = sink->GetCachedGlyph(info);
        const FT_UInt glyphIndex = work != 0 ? FT_Get_Char_Index(face, static_cast<FT_ULong>(info.character))
                                             : info.glyphIndex;
        if (glyphIndex == 0)
            continue;
        GlyphHolder glyph;
        if (work != 0)
        {
            FT_Glyph loaded = nullptr;
            if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0 || FT_Get_Glyph(face->glyph, &loaded) != 0)
            {
                info.index = i + 1;
                continue;
            }
            glyph.reset(loaded);
            info.glyphIndex = glyphIndex;
            info.advanceX = ClampToInt32(face->glyph->advance.x);
            info.advanceY = ClampToInt32(face->glyph->advance.y);
        }
        if (glyph && (work & (LGlyphProcessor::kWorkExtents | LGlyphProcessor::kWorkBitmap)))
        {
            FT_BBox box{};
            FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
            info.left = ClampToInt32(box.xMin);
            info.top = ClampToInt32(-box.yMax);
            info.right = ClampToInt32(box.xMax);
            info.bottom = ClampToInt32(-box.yMin);
        }
        if (glyph && (work & LGlyphProcessor::kWorkBitmap))
        {
            if (!RenderSlot(face->glyph, font->GetSize()))
            {
                info.index = i + 1;
                continue;
            }
            info.bitmap = CopyBitmap(face->glyph->bitmap);
        }
        if (kerning && previous != 0)
        {
            FT_Vector delta{};
            FT_Get_Kerning(face, previous, glyphIndex, FT_KERNING_DEFAULT, &delta);
            info.penX += static_cast<float>(delta.x) / 64.0f;
        }
        else if (kerning && info.left < 0)
            info.penX -= static_cast<float>(info.left);
        if (limit > 0.0f && info.penX + static_cast<float>(info.right) > limit)
        {
            walked = i;
            break;
        }
        sink->ProcessGlyph(info);
        glyph.reset();
        info.penX += static_cast<float>(info.advanceX) / 64.0f;
        info.penY += static_cast<float>(info.advanceY) / 64.0f;
        info.bitmap = nullptr;
        previous = glyphIndex;
        info.index = i + 1;
    }
    sink->End();
    return walked;
}

} // namespace ZV
