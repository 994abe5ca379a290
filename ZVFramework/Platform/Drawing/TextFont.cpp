#include "ZVFramework/Platform/Drawing/TextFont.h"

#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

namespace ZV
{

namespace
{

// The thread's Pango context and the one layout every measurement and drawing
// reuses. Metrics are not hinted, so measured widths are where glyphs are drawn.
class TextContext final
{
public:
    TextContext()
        : mContext(pango_font_map_create_context(pango_cairo_font_map_get_default())),
          mLayout(pango_layout_new(mContext))
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(mContext, options);
        cairo_font_options_destroy(options);
        pango_layout_context_changed(mLayout);
    }
    ~TextContext()
    {
        g_object_unref(mLayout);
        g_object_unref(mContext);
    }
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    PangoContext* GetContext() const { return mContext; }
    PangoLayout* GetLayout() const { return mLayout; }

    // Widths measured on this thread, keyed by font and text: a control's text is measured again at
    // each layout pass, and laying it out is what costs. Bounded, as texts typed by hand are measured too.
    const float* FindWidth(const std::string& key) const
    {
        const auto found = mWidths.find(key);
        return found == mWidths.end() ? nullptr : &found->second;
    }
    void KeepWidth(std::string key, float width)
    {
        if (mWidths.size() >= kMaxWidths)
            mWidths.clear();
        mWidths.emplace(std::move(key), width);
    }

private:
    static constexpr std::size_t kMaxWidths = 4096;

    PangoContext* mContext;
    PangoLayout* mLayout;
    std::unordered_map<std::string, float> mWidths;
};

TextContext& ThreadTextContext()
{
    thread_local TextContext context;
    return context;
}

constexpr std::int32_t kBold = 1;
constexpr std::int32_t kItalic = 2;
constexpr std::int32_t kUnderline = 4;
constexpr std::int32_t kStrikeOut = 8;

} // namespace

CTextFont::CTextFont(const String& faceName, float pixelSize, std::int32_t style)
    : mDescription(pango_font_description_new()), mUnderline(style & kUnderline),
      mStrikeOut(style & kStrikeOut)
{
    // The face that fontconfig resolved, whose own tables give the font metrics: so
    // what is measured and drawn is the face the metrics describe.
    const StringA family = ConvertToUtf8(faceName.GetString(), faceName.GetLength());
    const Platform::ResolvedFace& face = Platform::ResolveFace(family.GetString(), style);
    pango_font_description_set_family(mDescription, face.Family.c_str());
    pango_font_description_set_absolute_size(mDescription, pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(mDescription, style & kBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(mDescription, style & kItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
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
    const StringA utf8 = ConvertToUtf8(text.GetString(), text.GetLength());
    std::string key = MeasureKey();
    key.append(utf8.GetString(), utf8.GetLength());
    TextContext& context = ThreadTextContext();
    if (const float* width = context.FindWidth(key))
        return *width;
    PangoRectangle logical;
    pango_layout_get_extents(LayOut(utf8), nullptr, &logical);
    const float width = static_cast<float>(logical.x + logical.width) / PANGO_SCALE;
    context.KeepWidth(std::move(key), width);
    return width;
}

PangoLayout* CTextFont::LayOut(const String& text) const
{
    return LayOut(ConvertToUtf8(text.GetString(), text.GetLength()));
}

std::string CTextFont::MeasureKey() const
{
    char* description = pango_font_description_to_string(mDescription);
    std::string key(description);
    g_free(description);
    key += mUnderline ? "|u" : "|";
    key += mStrikeOut ? "s|" : "|";
    return key;
}

PangoLayout* CTextFont::LayOut(const StringA& utf8) const
{
    PangoLayout* layout = ThreadTextContext().GetLayout();
    pango_layout_set_font_description(layout, mDescription);
    pango_layout_set_text(layout, utf8.GetString(), utf8.GetLength());
    if (mUnderline || mStrikeOut)
    {
        PangoAttrList* attributes = pango_attr_list_new();
        if (mUnderline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (mStrikeOut)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    else
        pango_layout_set_attributes(layout, nullptr);
    return layout;
}

} // namespace ZV
