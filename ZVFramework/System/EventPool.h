#pragma once
// A fixed set of reference-counted auto-reset events with the array of their handles,
// so that one thread can wait until any of them is signalled and learn which. Any
// thread may Set or Reset an event (through GetEvent) while another waits; the set
// never changes after construction, so the pool takes no lock. It must not be
// destroyed while a thread waits in WaitAny.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/System/LEvent.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class EventPool
{
public:
    // count events, not signalled.
    explicit EventPool(std::uint32_t count);
    virtual ~EventPool();
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;

    std::uint32_t GetCount() const;
    // Not validated: index must be below GetCount.
    RCPtr<LEvent>& GetEvent(std::uint32_t index);
    // The index of the lowest signalled event, consuming only its signal; -1 on a
    // time-out, a failed wait, and at once for 0 events or more than 64.
    std::int32_t WaitAny(std::uint32_t timeoutMs);

private:
    struct State;

    std::unique_ptr<State> mState;
};

} // namespace ZV
