#include "ZVFramework/ControlBase/RootWindow.h"

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

RCPtr<LControl>& LRootWindow::FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>&, bool)
{
    found = nullptr;
    return found;
}

} // namespace ZV
