#pragma once
// A recorded repaint drawn again with plain Cairo and Pango calls, as a careful hand-written GTK
// program would draw the same window: the measure for the editor's full repaint, into an image
// surface of the window's size or into a window (CWindowReplay). Everything a program keeps between
// frames is made once, at construction, with the shortcuts the picture renderer takes too: stretched
// pictures kept at the size they are drawn, opaque ones without alpha, and no clearing of a window
// that its first fill covers. A frame draws every operation in order. One thread at a time.

#include "Benchmarks/UI/RepaintRecorder.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZV::Bench
{

class CPlainReplay final
{
public:
    explicit CPlainReplay(RepaintRecording recording);

    const SizeT<std::int32_t>& GetSize() const { return mRecording.size; }
    // Every operation in order, into a context whose origin is the window's corner; the context's
    // clip is as it was after.
    void Draw(cairo_t* cairo) const;
    // A frame into the replay's own image.
    void DrawFrame();
    // The premultiplied 0xAARRGGBB pixel of the last frame.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;

private:
    struct SurfaceDeleter
    {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct PatternDeleter
    {
        void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    };
    struct CairoDeleter
    {
        void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    };
    struct ObjectDeleter
    {
        void operator()(void* object) const { g_object_unref(object); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;
    using Layout = std::unique_ptr<PangoLayout, ObjectDeleter>;

    // One operation with what it draws from: a picture's pattern and the rectangle it fills, or a
    // text run's layout.
    struct Step
    {
        const RecordedOperation* operation = nullptr;
        Pattern pattern;
        RectT<double> area;
        Layout layout;
    };

    static Surface MakePictureSurface(const RecordedPixels& pixels);
    static Surface DrawnSize(cairo_surface_t* whole, const RectT<std::int32_t>& source,
                             const RectT<std::int32_t>& destination);
    Step MakePictureStep(const RecordedOperation& operation) const;
    Step MakeTextStep(const RecordedOperation& operation) const;
    bool FirstFillCoversWindow() const;
    void ClipTo(cairo_t* cairo, RectT<std::int32_t>& current, const RectT<std::int32_t>& clip) const;
    void Draw(cairo_t* cairo, RectT<std::int32_t>& clip, const Step& step) const;

    RepaintRecording mRecording;
    std::vector<Surface> mPictures;
    std::unique_ptr<PangoContext, ObjectDeleter> mTextContext;
    std::vector<Step> mSteps;
    bool mClears = true;
    Surface mTarget;
    std::unique_ptr<cairo_t, CairoDeleter> mCairo;
};

} // namespace ZV::Bench
