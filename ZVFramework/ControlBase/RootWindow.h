#pragma once
// The top of a window's control tree. Only its identity is needed so far: the
// factory attaches a newly made top-level control to one. The windowing layer
// gives it its content. User-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"

namespace ZV
{

class LRootWindow : public virtual LRefCountedObject
{
};

} // namespace ZV
