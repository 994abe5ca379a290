#include "Benchmarks/UI/PlainReplay.h"

#include "ZVFramework/Renderer/Font.h"

#include <algorithm>

namespace ZV::Bench
{

namespace
{

void SetSource(cairo_t* cairo, std::uint32_t argb)
{
    const auto channel = [argb](int shift) { return double(argb >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0), channel(24));
}

void Rectangle(cairo_t* cairo, const RectT<std::int32_t>& rect)
{
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
}

} // namespace

CPlainReplay::CPlainReplay(RepaintRecording recording)
    : mRecording(std::move(recording)),
      mTextContext(pango_font_map_create_context(pango_cairo_font_map_get_default())),
      mTarget(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mRecording.size.width, mRecording.size.height)),
      mCairo(cairo_create(mTarget.get())), mClip{0, 0, mRecording.size.width, mRecording.size.height}
{
    // The font options a desktop's settings hand a GTK program, here the ones the window's text uses.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(mTextContext.get(), options);
    cairo_font_options_destroy(options);
    cairo_set_antialias(mCairo.get(), CAIRO_ANTIALIAS_NONE);

    for (const RecordedPixels& pixels : mRecording.pixels)
        mPictures.push_back(MakePictureSurface(pixels));
    // Patterns and layouts are kept from frame to frame, as a program keeps its widgets' pictures
    // and, like GTK's labels, each label's laid-out text: a repaint only draws.
    for (const RecordedOperation& operation : mRecording.operations)
    {
        if (operation.kind == RecordedOperation::Kind::Picture)
            mSteps.push_back(MakePictureStep(operation));
        else if (operation.kind == RecordedOperation::Kind::Text)
            mSteps.push_back(MakeTextStep(operation));
        else
            mSteps.push_back({&operation, nullptr, {}, nullptr});
    }
}

// Premultiplied once; pictures without transparent pixels without alpha, as a picture loaded
// without an alpha channel is kept.
CPlainReplay::Surface CPlainReplay::MakePictureSurface(const RecordedPixels& pixels)
{
    const bool opaque = std::all_of(pixels.argb.begin(), pixels.argb.end(),
                                    [](std::uint32_t argb) { return argb >> 24 == 0xFF; });
    Surface surface(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                               pixels.width, pixels.height));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (std::int32_t y = 0; y < pixels.height; ++y)
        for (std::int32_t x = 0; x < pixels.width; ++x)
        {
            const std::uint32_t argb =
                pixels.argb[std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)];
            const std::uint32_t a = argb >> 24;
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                a << 24 | scale(argb >> 16 & 0xFF) << 16 | scale(argb >> 8 & 0xFF) << 8 | scale(argb & 0xFF);
        }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Stretched pictures are scaled by the pattern's matrix on every draw, bilinearly with the edges
// repeated; tiles repeat the cut-out from the destination's corner; centred pictures are placed
// unscaled in the middle of the destination and cut to it.
CPlainReplay::Step CPlainReplay::MakePictureStep(const RecordedOperation& operation) const
{
    cairo_surface_t* whole = mPictures[operation.pixels].get();
    const RectT<std::int32_t>& s = operation.source;
    const RectT<std::int32_t>& d = operation.rect;
    Step step{&operation, nullptr, {double(d.x), double(d.y), double(d.width), double(d.height)}, nullptr};
    if (s.width <= 0 || s.height <= 0)
        return step;
    const bool sameSize = s.width == d.width && s.height == d.height;
    const std::int32_t resizeType = sameSize ? kResizeStretch : operation.resizeType;
    cairo_matrix_t matrix;
    if (resizeType == kResizeCenter)
    {
        const double x = d.x + (d.width - s.width) * 0.5;
        const double y = d.y + (d.height - s.height) * 0.5;
        step.pattern.reset(cairo_pattern_create_for_surface(whole));
        cairo_matrix_init_translate(&matrix, s.x - x, s.y - y);
        cairo_pattern_set_filter(step.pattern.get(), CAIRO_FILTER_NEAREST);
        RectT<double>::Intersect(step.area, step.area, {x, y, double(s.width), double(s.height)});
    }
    else
    {
        const Surface part(cairo_surface_create_for_rectangle(whole, s.x, s.y, s.width, s.height));
        step.pattern.reset(cairo_pattern_create_for_surface(part.get()));
        const bool stretch = resizeType == kResizeStretch;
        cairo_matrix_init_scale(&matrix, stretch ? double(s.width) / d.width : 1.0,
                                stretch ? double(s.height) / d.height : 1.0);
        cairo_matrix_translate(&matrix, -d.x, -d.y);
        cairo_pattern_set_filter(step.pattern.get(), stretch ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(step.pattern.get(), stretch ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
    }
    cairo_pattern_set_matrix(step.pattern.get(), &matrix);
    return step;
}

CPlainReplay::Step CPlainReplay::MakeTextStep(const RecordedOperation& operation) const
{
    Layout layout(pango_layout_new(mTextContext.get()));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, operation.family.c_str());
    pango_font_description_set_absolute_size(font, operation.pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(font, operation.style & LFont::kBold ? PANGO_WEIGHT_BOLD
                                                                           : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, operation.style & LFont::kItalic ? PANGO_STYLE_ITALIC
                                                                            : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), operation.text.c_str(), int(operation.text.size()));
    if (operation.style & (LFont::kUnderline | LFont::kStrikeout))
    {
        PangoAttrList* attributes = pango_attr_list_new();
        if (operation.style & LFont::kUnderline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (operation.style & LFont::kStrikeout)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    return {&operation, nullptr, {}, std::move(layout)};
}

void CPlainReplay::DrawFrame()
{
    cairo_t* cairo = mCairo.get();
    ClipTo({0, 0, mRecording.size.width, mRecording.size.height});
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    for (const Step& step : mSteps)
        Draw(step);
    cairo_surface_flush(mTarget.get());
}

void CPlainReplay::ClipTo(const RectT<std::int32_t>& clip)
{
    if (clip == mClip)
        return;
    mClip = clip;
    cairo_reset_clip(mCairo.get());
    if (clip != RectT<std::int32_t>{0, 0, mRecording.size.width, mRecording.size.height})
    {
        Rectangle(mCairo.get(), clip);
        cairo_clip(mCairo.get());
    }
}

void CPlainReplay::Draw(const Step& step)
{
    cairo_t* cairo = mCairo.get();
    const RecordedOperation& operation = *step.operation;
    switch (operation.kind)
    {
    case RecordedOperation::Kind::Fill:
        if (operation.rect.width == 0 || operation.rect.height == 0)
            return;
        ClipTo(operation.clip);
        SetSource(cairo, operation.argb);
        Rectangle(cairo, operation.rect);
        cairo_fill(cairo);
        return;
    case RecordedOperation::Kind::Write:
        ClipTo({0, 0, mRecording.size.width, mRecording.size.height});
        cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
        SetSource(cairo, operation.argb);
        Rectangle(cairo, operation.rect);
        cairo_fill(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
        return;
    case RecordedOperation::Kind::Picture:
        if (!step.pattern)
            return;
        ClipTo(operation.clip);
        cairo_set_source(cairo, step.pattern.get());
        cairo_rectangle(cairo, step.area.x, step.area.y, step.area.width, step.area.height);
        cairo_fill(cairo);
        return;
    case RecordedOperation::Kind::Text:
        ClipTo(operation.clip);
        SetSource(cairo, operation.argb);
        cairo_move_to(cairo, operation.rect.x, operation.rect.y);
        pango_cairo_show_layout(cairo, step.layout.get());
        cairo_new_path(cairo);
        return;
    }
}

std::uint32_t CPlainReplay::GetPixel(std::int32_t x, std::int32_t y) const
{
    cairo_surface_flush(mTarget.get());
    const unsigned char* data = cairo_image_surface_get_data(mTarget.get());
    return reinterpret_cast<const std::uint32_t*>(data +
                                                  y * cairo_image_surface_get_stride(mTarget.get()))[x];
}

} // namespace ZV::Bench
