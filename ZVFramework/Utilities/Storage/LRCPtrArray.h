#pragma once
// An array of smart pointers that is itself a reference-counted, taggable
// object, so that it can be shared through a smart pointer. No lock; the owner
// guards it.

#include "ZVFramework/ObjectBase/TaggableObject.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

namespace ZV
{

template <class T, unsigned G = 1, unsigned S = 0>
class LRCPtrArray final : public RCPtrArray<T, G, S>, public LTaggableObject
{
public:
    // count null elements.
    static RCPtr<LRCPtrArray> Create(std::uint32_t count = 0)
    {
        return RCPtr<LRCPtrArray>(new LRCPtrArray(count));
    }

private:
    explicit LRCPtrArray(std::uint32_t count) : RCPtrArray<T, G, S>(count) {}
};

} // namespace ZV
