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
      mCairo(cairo_create(mTarget.get()))
{
    // The font options a desktop's settings hand a GTK program, here the ones the window's text uses.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(mTextContext.get(), options);
    cairo_font_options_destroy(options);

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
    mClears = !FirstFillCoversWindow();
}

// An opaque fill of the whole window first leaves nothing of what was there before it.
bool CPlainReplay::FirstFillCoversWindow() const
{
    if (mRecording.operations.empty())
        return false;
    const RecordedOperation& first = mRecording.operations.front();
    const RectT<std::int32_t> window{0, 0, mRecording.size.width, mRecording.size.height};
    RectT<std::int32_t> covered;
    RectT<std::int32_t>::Intersect(covered, first.rect, window);
    if (first.kind == RecordedOperation::Kind::Fill)
        RectT<std::int32_t>::Intersect(covered, covered, first.clip);
    return first.kind != RecordedOperation::Kind::Picture && first.kind != RecordedOperation::Kind::Text &&
           first.argb >> 24 == 0xFF && covered == window;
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

// Stretched pictures are scaled once, bilinearly with the edges repeated, into a picture of the size
// they are drawn at; tiles repeat the cut-out from the destination's corner; centred pictures are
// placed unscaled in the middle of the destination and cut to it.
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
    else if (resizeType == kResizeTile)
    {
        const Surface part(cairo_surface_create_for_rectangle(whole, s.x, s.y, s.width, s.height));
        step.pattern.reset(cairo_pattern_create_for_surface(part.get()));
        cairo_matrix_init_translate(&matrix, -d.x, -d.y);
        cairo_pattern_set_filter(step.pattern.get(), CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(step.pattern.get(), CAIRO_EXTEND_REPEAT);
    }
    else
    {
        const Surface drawn = DrawnSize(whole, s, d);
        step.pattern.reset(cairo_pattern_create_for_surface(drawn.get()));
        cairo_matrix_init_translate(&matrix, -d.x, -d.y);
        cairo_pattern_set_filter(step.pattern.get(), CAIRO_FILTER_NEAREST);
    }
    cairo_pattern_set_matrix(step.pattern.get(), &matrix);
    return step;
}

// The cut-out of a picture at the size it is drawn at, without alpha when the picture has none.
CPlainReplay::Surface CPlainReplay::DrawnSize(cairo_surface_t* whole, const RectT<std::int32_t>& source,
                                              const RectT<std::int32_t>& destination)
{
    const Surface part(
        cairo_surface_create_for_rectangle(whole, source.x, source.y, source.width, source.height));
    if (source.width == destination.width && source.height == destination.height)
        return Surface(cairo_surface_reference(part.get()));
    Surface drawn(cairo_image_surface_create(cairo_image_surface_get_format(whole), destination.width,
                                             destination.height));
    const Pattern pattern(cairo_pattern_create_for_surface(part.get()));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, double(source.width) / destination.width,
                            double(source.height) / destination.height);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    const std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(drawn.get()));
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cairo.get(), pattern.get());
    cairo_paint(cairo.get());
    cairo_surface_flush(drawn.get());
    return drawn;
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

void CPlainReplay::Draw(cairo_t* cairo) const
{
    cairo_save(cairo);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    RectT<std::int32_t> clip{0, 0, mRecording.size.width, mRecording.size.height};
    if (mClears)
    {
        cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    }
    // The save that ClipTo restores to set another clip.
    cairo_save(cairo);
    for (const Step& step : mSteps)
        Draw(cairo, clip, step);
    cairo_restore(cairo);
    cairo_restore(cairo);
}

void CPlainReplay::DrawFrame()
{
    Draw(mCairo.get());
    cairo_surface_flush(mTarget.get());
}

// Clips are set between a save and a restore, so another clip starts again from the context's own.
void CPlainReplay::ClipTo(cairo_t* cairo, RectT<std::int32_t>& current, const RectT<std::int32_t>& clip) const
{
    if (clip == current)
        return;
    current = clip;
    cairo_restore(cairo);
    cairo_save(cairo);
    if (clip != RectT<std::int32_t>{0, 0, mRecording.size.width, mRecording.size.height})
    {
        Rectangle(cairo, clip);
        cairo_clip(cairo);
    }
}

void CPlainReplay::Draw(cairo_t* cairo, RectT<std::int32_t>& clip, const Step& step) const
{
    const RecordedOperation& operation = *step.operation;
    switch (operation.kind)
    {
    case RecordedOperation::Kind::Fill:
        if (operation.rect.width == 0 || operation.rect.height == 0)
            return;
        ClipTo(cairo, clip, operation.clip);
        SetSource(cairo, operation.argb);
        Rectangle(cairo, operation.rect);
        cairo_fill(cairo);
        return;
    case RecordedOperation::Kind::Write:
        ClipTo(cairo, clip, {0, 0, mRecording.size.width, mRecording.size.height});
        cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
        SetSource(cairo, operation.argb);
        Rectangle(cairo, operation.rect);
        cairo_fill(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
        return;
    case RecordedOperation::Kind::Picture:
        if (!step.pattern)
            return;
        ClipTo(cairo, clip, operation.clip);
        cairo_set_source(cairo, step.pattern.get());
        cairo_rectangle(cairo, step.area.x, step.area.y, step.area.width, step.area.height);
        cairo_fill(cairo);
        return;
    case RecordedOperation::Kind::Text:
        ClipTo(cairo, clip, operation.clip);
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
