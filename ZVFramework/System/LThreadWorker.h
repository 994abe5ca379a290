#pragma once
// The work object that the threaders and the thread pool run. Held through
// RCPtr<LThreadWorker>; Run executes on the threader's thread with no framework lock
// held, so whatever it shares with other threads it guards itself.

#include "ZVFramework/ObjectBase/RCPtr.h"

#include <cstdint>

namespace ZV
{

class LThreadWorker : public virtual LRefCountedObject
{
public:
    // One unit of work with this run's parameter object (possibly null). The
    // threaders ignore the result.
    virtual std::int32_t Run(const RCPtr<LRefCountedObject>& parameter) = 0;
};

} // namespace ZV
