#include "ZVFramework/Platform/Drawing/TextFont.h"

#include "ZVFramework/Platform/Fonts/FontFace.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <pango/pangocairo.h>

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

private:
    PangoContext* mContext;
    PangoLayout* mLayout;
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
    PangoRectangle logical;
    pango_layout_get_extents(LayOut(text), nullptr, &logical);
    return static_cast<float>(logical.x + logical.width) / PANGO_SCALE;
}

PangoLayout* CTextFont::LayOut(const String& text) const
{
    PangoLayout* layout = ThreadTextContext().GetLayout();
    const StringA utf8 = ConvertToUtf8(text.GetString(), text.GetLength());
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
