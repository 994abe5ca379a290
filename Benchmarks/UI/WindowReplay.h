#pragma once
// A recorded repaint drawn through a top-level GDK window of its size, as a careful GTK program draws
// its window: the operations into an image that the window's display shares (X shared memory), kept
// from frame to frame, then a frame of GDK's over the whole window that copies the image to it, and a
// wait until the X server has drawn it. Drawn straight into GDK's frame instead, every operation would
// go to the X server (XRender), which takes longer. The floor of the editor's repaint through its
// window. Needs GDK started; user-interface thread.

#include "Benchmarks/UI/PlainReplay.h"

#include <gdk/gdk.h>

#include <cstdint>
#include <vector>

namespace ZV::Bench
{

class CWindowReplay final
{
public:
    explicit CWindowReplay(const CPlainReplay& replay);
    ~CWindowReplay();
    CWindowReplay(const CWindowReplay&) = delete;
    CWindowReplay& operator=(const CWindowReplay&) = delete;

    void DrawFrame();
    // The straight 0xFFRRGGBB pixels the window shows.
    std::vector<std::uint32_t> ReadPixels() const;

private:
    const CPlainReplay& mReplay;
    GdkWindow* mWindow = nullptr;
    cairo_surface_t* mImage = nullptr;
    cairo_t* mCairo = nullptr;
};

} // namespace ZV::Bench
