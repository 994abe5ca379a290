#pragma once
// A per-client filter of captured MIDI messages, set on a port object with SetClientFilter. The port
// object asks it on its pool worker, under its filter-table lock, whether one captured message goes to
// the client. Nothing in the editor implements one: clients without a filter receive every message.

#include "ZVFramework/ObjectBase/RefCountedObject.h"

#include <cstdint>

namespace ZV
{

class LIMidiFilterByIncludePrefixList : public virtual LRefCountedObject
{
public:
    // true: deliver the message of count bytes to the client.
    virtual bool Accept(const signed char* bytes, std::uint32_t count) = 0;
};

} // namespace ZV
