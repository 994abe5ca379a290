// The application profile (Profile.ini) as the user's folder may hold it, with the main window's saved
// placement "WP" read from it and fitted to a desktop as the next start does. A placement that is read
// must write back to the same 44 bytes, and the fitted window must lie on the desktop.

#include "ZVFramework/Platform/Window/WindowPlacement.h"
#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Application/MainWindowGeometry.h"
#include "ZVFramework/Platform/Window/ProfileStore.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{

using ZV::Platform::WindowPlacement;
using ZVFuzz::Require;

// A fixed-size window's limits: the client area keeps its size inside a frame of these borders.
void KeepFixedClientSize(ZV::RectT<std::int32_t>& frame)
{
    frame.width = 760 + 2;
    frame.height = 464 + 21;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ZVFuzz::ScratchFile file("Profile.ini");
    const ZV::Platform::CProfileStore store(file.Write(data, size));
    const auto record = store.ReadBinary("VeltraEditorMainWindowClass", "WP");
    if (!record)
        return 0;
    const auto placement = WindowPlacement::FromRecord(*record);
    if (!placement)
        return 0;
    const auto written = placement->ToRecord();
    Require(std::equal(written.begin(), written.end(), record->begin(), record->end()));
    const ZV::RectT<std::int32_t>& normal = placement->NormalRect;
    Require(normal.width > 0 && normal.height > 0);
    for (const ZV::SizeT<std::int32_t> desktop : {ZV::SizeT<std::int32_t>{1280, 1024}, {640, 400}})
    {
        const ZV::RectT<std::int32_t> fitted = ZV::FitWindowToDesktop(normal, desktop, KeepFixedClientSize);
        // A desktop smaller than the window keeps the window's left and top edges on it.
        Require(fitted.x >= 0 && fitted.y >= 0);
        Require(fitted.width > desktop.width || fitted.x + fitted.width <= desktop.width);
        Require(fitted.height > desktop.height || fitted.y + fitted.height <= desktop.height);
        ZV::RectT<std::int32_t> unconstrained = ZV::FitWindowToDesktop(normal, desktop, nullptr);
        Require(unconstrained.x >= 0 && unconstrained.y >= 0 &&
                unconstrained.x + unconstrained.width <= desktop.width &&
                unconstrained.y + unconstrained.height <= desktop.height);
    }
    return 0;
}
