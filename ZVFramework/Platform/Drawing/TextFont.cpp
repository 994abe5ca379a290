#include "ZVFramework/Platform/Drawing/TextFont.h"

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Drawing/Graphics.h"
#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <pango/pangocairo.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZV
{

namespace
{

constexpr std::int32_t kBold = 1;
constexpr std::int32_t kItalic = 2;
constexpr std::int32_t kUnderline = 4;
constexpr std::int32_t kStrikeOut = 8;

struct DescriptionFree
{
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};

struct ObjectUnref
{
    void operator()(void* object) const { g_object_unref(object); }
};

// The thread's Pango context and the layouts of the texts measured and drawn
// last, kept by font and text: laying a text out shapes it, which costs far
// more than drawing it, and windows draw the same labels frame after frame.
// Metrics are not hinted, so measured widths are where glyphs are drawn.
class TextContext final
{
public:
    // Enough for every label of a busy window.
    static constexpr std::size_t kKeptLayouts = 512;

    TextContext() : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default()))
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(mContext.get(), options);
        cairo_font_options_destroy(options);
    }
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    PangoContext* GetContext() const { return mContext.get(); }

    // The font a layout is asked for: its description, the description's hash
    // and the serial of the font object that holds it.
    struct FontKey
    {
        const PangoFontDescription& description;
        std::size_t hash;
        std::uint64_t serial;
    };

    // The kept layout of the text in the font with the lines, made when there
    // is none; valid until the thread lays out more texts than are kept.
    PangoLayout* GetLayout(const FontKey& font, std::uint32_t lines, std::u16string_view text)
    {
        const std::size_t hash =
            std::hash<std::u16string_view>()(text) ^ font.hash ^ (std::size_t(lines) << 1);
        const auto [first, last] = mIndex.equal_range(hash);
        for (auto entry = first; entry != last; ++entry)
        {
            Kept& kept = *entry->second;
            if (kept.lines == lines && kept.text == text && SameFont(kept, font))
            {
                mKept.splice(mKept.begin(), mKept, entry->second);
                return kept.layout.get();
            }
        }
        if (mKept.size() == kKeptLayouts)
            Forget(std::prev(mKept.end()));
        mKept.push_front({hash,
                          std::unique_ptr<PangoFontDescription, DescriptionFree>(
                              pango_font_description_copy(&font.description)),
                          font.serial, lines, std::u16string(text),
                          MakeLayout(font.description, lines, text)});
        mIndex.emplace(hash, mKept.begin());
        return mKept.front().layout.get();
    }

private:
    struct Kept
    {
        std::size_t hash;
        std::unique_ptr<PangoFontDescription, DescriptionFree> font;
        // The font object last found to hold this description: the same one
        // again needs no comparison of the descriptions.
        std::uint64_t fontSerial;
        std::uint32_t lines;
        std::u16string text;
        std::unique_ptr<PangoLayout, ObjectUnref> layout;
    };
    using KeptList = std::list<Kept>;

    std::unique_ptr<PangoLayout, ObjectUnref> MakeLayout(const PangoFontDescription& font,
                                                         std::uint32_t lines, std::u16string_view text) const
    {
        std::unique_ptr<PangoLayout, ObjectUnref> layout(pango_layout_new(mContext.get()));
        const StringA utf8 = ConvertToUtf8(text.data(), static_cast<int>(text.size()));
        pango_layout_set_font_description(layout.get(), &font);
        pango_layout_set_text(layout.get(), utf8.GetString(), utf8.GetLength());
        if (lines != 0)
        {
            PangoAttrList* attributes = pango_attr_list_new();
            if (lines & kUnderline)
                pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (lines & kStrikeOut)
                pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
            pango_layout_set_attributes(layout.get(), attributes);
            pango_attr_list_unref(attributes);
        }
        return layout;
    }
    static bool SameFont(Kept& kept, const FontKey& font)
    {
        if (kept.fontSerial == font.serial)
            return true;
        if (!pango_font_description_equal(kept.font.get(), &font.description))
            return false;
        kept.fontSerial = font.serial;
        return true;
    }
    void Forget(KeptList::iterator kept)
    {
        const auto [first, last] = mIndex.equal_range(kept->hash);
        for (auto entry = first; entry != last; ++entry)
            if (entry->second == kept)
            {
                mIndex.erase(entry);
                break;
            }
        mKept.erase(kept);
    }

    std::unique_ptr<PangoContext, ObjectUnref> mContext;
    // The most recently used first.
    KeptList mKept;
    std::unordered_multimap<std::size_t, KeptList::iterator> mIndex;
};

// A text context made ahead on another thread for one thread, which takes it as its own when it first
// measures or draws.
struct PreparedContext
{
    std::mutex Lock;
    bool Started = false;
    std::thread::id Thread;
    std::future<std::unique_ptr<TextContext>> Context;
};

PreparedContext& Prepared()
{
    // Never destroyed: a context nobody took may hold fonts of libraries already torn down at exit.
    static PreparedContext& prepared = *new PreparedContext;
    return prepared;
}

std::unique_ptr<TextContext>& ThreadTextContextSlot()
{
    thread_local std::unique_ptr<TextContext> context;
    return context;
}

std::unique_ptr<TextContext> TakePreparedContext()
{
    PreparedContext& prepared = Prepared();
    std::future<std::unique_ptr<TextContext>> context;
    {
        std::lock_guard guard(prepared.Lock);
        if (prepared.Thread != std::this_thread::get_id() || !prepared.Context.valid())
            return nullptr;
        context = std::move(prepared.Context);
    }
    return context.get();
}

TextContext& ThreadTextContext()
{
    std::unique_ptr<TextContext>& context = ThreadTextContextSlot();
    if (!context)
        context = TakePreparedContext();
    if (!context)
        context = std::make_unique<TextContext>();
    return *context;
}

// Loads the fonts into this thread's text context, measures and draws printable ASCII in each (the
// fonts keep the glyphs' sizes and pictures for every thread), and gives the context away.
std::unique_ptr<TextContext> PrepareContext(const std::vector<CTextFont::Attributes>& fonts)
{
    std::u16string printable;
    for (char16_t c = u' '; c <= u'~'; ++c)
        printable.push_back(c);
    const String text(printable.c_str());
    for (const CTextFont::Attributes& attributes : fonts)
    {
        const CTextFont font(attributes.FaceName, attributes.PixelSize, attributes.Style);
        // Twice the size holds the line; the font's metrics would cost a layout of their own.
        CDrawingImage line(static_cast<std::int32_t>(std::ceil(font.MeasureWidth(text))) + 1,
                           static_cast<std::int32_t>(std::ceil(attributes.PixelSize * 2.0f)) + 1);
        CGraphics graphics(line);
        graphics.DrawString(text, font, {0.0f, 0.0f}, 0xFF000000u);
        graphics.Flush();
    }
    return std::move(ThreadTextContextSlot());
}

std::uint64_t NextFontSerial()
{
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

CTextFont::CTextFont(const String& faceName, float pixelSize, std::int32_t style)
    : mDescription(pango_font_description_new()), mDescriptionHash(0), mSerial(NextFontSerial()),
      mUnderline(style & kUnderline), mStrikeOut(style & kStrikeOut)
{
    // The face that fontconfig resolved, whose own tables give the font metrics: so
    // what is measured and drawn is the face the metrics describe.
    const StringA family = ConvertToUtf8(faceName.GetString(), faceName.GetLength());
    const Platform::ResolvedFace& face = Platform::ResolveFace(family.GetString(), style);
    pango_font_description_set_family(mDescription, face.Family.c_str());
    pango_font_description_set_absolute_size(mDescription, pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(mDescription, style & kBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(mDescription, style & kItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    mDescriptionHash = pango_font_description_hash(mDescription);
}

CTextFont::~CTextFont()
{
    pango_font_description_free(mDescription);
}

CTextFont::Metrics CTextFont::GetMetrics() const
{
    PangoFontMetrics* metrics =
        pango_context_get_metrics(ThreadTextContext().GetContext(), mDescription, nullptr);
    const Metrics result{static_cast<float>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
                         static_cast<float>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE,
                         static_cast<float>(pango_font_metrics_get_height(metrics)) / PANGO_SCALE};
    pango_font_metrics_unref(metrics);
    return result;
}

float CTextFont::MeasureWidth(const String& text) const
{
    PangoRectangle logical;
    pango_layout_get_extents(LayOut(text), nullptr, &logical);
    return static_cast<float>(logical.x + logical.width) / PANGO_SCALE;
}

PangoLayout* CTextFont::LayOut(const String& text) const
{
    const std::uint32_t lines = (mUnderline ? kUnderline : 0) | (mStrikeOut ? kStrikeOut : 0);
    return ThreadTextContext().GetLayout(
        {*mDescription, mDescriptionHash, mSerial}, lines,
        std::u16string_view(text.GetString(), std::size_t(text.GetLength())));
}

void CTextFont::PrepareFor(std::thread::id thread, const std::vector<Attributes>& fonts)
{
    PreparedContext& prepared = Prepared();
    std::promise<std::unique_ptr<TextContext>> context;
    {
        std::lock_guard guard(prepared.Lock);
        if (std::exchange(prepared.Started, true))
            return;
        prepared.Thread = thread;
        prepared.Context = context.get_future();
    }
    try
    {
        context.set_value(PrepareContext(fonts));
    }
    catch (...)
    {
        // The thread then makes its own context.
        context.set_value(nullptr);
    }
}

} // namespace ZV
