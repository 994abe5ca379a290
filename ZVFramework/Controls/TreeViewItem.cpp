#include "ZVFramework/Controls/TreeViewItem.h"

namespace ZV
{

void LTreeViewItem::SetIndentLevel(std::uint32_t level)
{
    const RCPtr<LButton> box = GetCheckBox();
    const RCPtr<LLayoutDescriptor>& layout = GetLayoutDescriptor();
    LLayoutDescriptor::Placement position;
    LLayoutDescriptor::SizeSpec size;
    if (!layout || Failed(layout->GetPlacement(0, position, size)))
        return;
    position.Position.Abs = static_cast<double>(level) * (box ? box->GetRect().width : 0.0);
    SetPlacement(0, position, size);
}

} // namespace ZV
