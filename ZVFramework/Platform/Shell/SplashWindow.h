#pragma once
// The splash screen's window: a picture with a progress bar below, centred on
// the screen. Made, used and destroyed on the splash thread only, so a back end
// must not share the user-interface thread's display connection or toolkit.

#include <cstdint>
#include <memory>
#include <vector>

namespace ZV::Platform
{

// Straight (non-premultiplied) ARGB pixels, row by row.
struct SplashPicture
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
};

class ISplashWindow
{
public:
    virtual ~ISplashWindow() = default;
    // Makes the bar when it is missing (range 0 to 100) and sets its position.
    virtual void SetProgress(std::int32_t position) = 0;
    // Handles what the display sent (exposures); returns at once.
    virtual void ProcessEvents() = 0;
};

// Shows a window for the picture, which outlives it; null when none can be made.
using SplashWindowFactory = std::unique_ptr<ISplashWindow> (*)(const SplashPicture& picture);

} // namespace ZV::Platform
