#pragma once
// A recorded repaint drawn again with plain Cairo and Pango calls, as a careful hand-written GTK
// program would draw the same window into an image surface of its size: the measure for the
// renderer's full repaint. Everything a program keeps between frames is made once, at
// construction; a frame clears the image and draws every operation in order. One thread at a time.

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
    Step MakePictureStep(const RecordedOperation& operation) const;
    Step MakeTextStep(const RecordedOperation& operation) const;
    void ClipTo(const RectT<std::int32_t>& clip);
    void Draw(const Step& step);

    RepaintRecording mRecording;
    std::vector<Surface> mPictures;
    std::unique_ptr<PangoContext, ObjectDeleter> mTextContext;
    std::vector<Step> mSteps;
    Surface mTarget;
    std::unique_ptr<cairo_t, CairoDeleter> mCairo;
    // The clip set on the target; empty for none.
    RectT<std::int32_t> mClip;
};

} // namespace ZV::Bench
