#pragma once
// An array of owning smart pointers that is itself a reference-counted,
// taggable object, so that several owners can share one list (a skin's look
// list). Made with a fixed number of empty entries. No lock: the owners guard it.

#include "ZVFramework/ObjectBase/TaggableObject.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

namespace ZV
{

template <class T, unsigned G = 1, unsigned S = 0>
class LRCPtrArray final : public RCPtrArray<T, G, S>, public LTaggableObject
{
public:
    explicit LRCPtrArray(std::uint32_t count) : RCPtrArray<T, G, S>(count) {}
};

} // namespace ZV
