#pragma once
// A reference-counted base that carries one optional tag: a reference to any other
// reference-counted object, empty after construction and released with the object.
// Used under the rules of the object that derives from it.

#include "ZVFramework/ObjectBase/RCPtr.h"

namespace ZV
{

class LTaggableObject : public virtual LRefCountedObject
{
public:
    const RCPtr<LRefCountedObject>& GetTag() const { return mTag; }
    void SetTag(RCPtr<LRefCountedObject> tag) { mTag = std::move(tag); }

private:
    RCPtr<LRefCountedObject> mTag;
};

} // namespace ZV
