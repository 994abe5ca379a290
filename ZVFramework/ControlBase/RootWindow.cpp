#include "ZVFramework/ControlBase/RootWindow.h"

#include "ZVFramework/ControlBase/Control.h"

#include <limits>

namespace ZV
{

RCPtr<LControl>& LRootWindow::FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>&, bool)
{
    found = nullptr;
    return found;
}

void LRootWindow::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    mDirtyRegion.AddRect(x, y, AddSaturated(x, width), AddSaturated(y, height));
}

void LRootWindow::TakeInvalidRegion(RectRegion& region)
{
    region = std::move(mDirtyRegion);
    mDirtyRegion.Clear();
}

PointT<std::int32_t> LRootWindow::GetCursorPosition()
{
    constexpr std::int32_t far = std::numeric_limits<std::int32_t>::min();
    return {far, far};
}

} // namespace ZV
