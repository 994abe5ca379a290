#pragma once
// The device view's status object: made when the device view initialises,
// handed out by it, and holding nothing. Any thread.

#include "ZVFramework/ObjectBase/RefCountedObject.h"

class LStatusView final : public virtual ZV::LRefCountedObject
{
};
