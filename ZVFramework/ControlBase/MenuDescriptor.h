#pragma once
// A context menu's model. Only its identity is needed so far: a control keeps
// the one its context menu shows. The menu layer gives it its items.
// User-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"

namespace ZV
{

class LMenuDescriptor : public virtual LRefCountedObject
{
};

} // namespace ZV
