#pragma once
// A range of GL display lists, compiled once and replayed. The names are made at
// the first Begin and deleted by the destructor, in the GL context current on
// the calling thread. Drawing thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/ObjectBase/Result.h"

#include <cstdint>

namespace ZV
{

class LGLDisplayList : public virtual LRefCountedObject
{
public:
    // Null for a count of 0, else a range of `count` lists without names yet.
    static RCPtr<LGLDisplayList> Create(std::int32_t count);
    explicit LGLDisplayList(std::int32_t count) : mCount(count) {}
    ~LGLDisplayList() override;

    // Starts compiling list `index` of the range; E_FAIL when no names can be made.
    ZVRESULT Begin(std::int32_t index);
    // Ends the compilation; E_FAIL without names.
    ZVRESULT End();
    // Replays `count` lists from `start`: E_FAIL without names or at a list that
    // is gone, E_INVALIDARG past the range.
    ZVRESULT Call(std::int32_t start, std::int32_t count);

    // The first name; -1 while none was made.
    std::int32_t GetFirst() const { return mFirst; }
    std::int32_t GetCount() const { return mCount; }

private:
    bool HasNames() const;

    std::int32_t mFirst = -1;
    std::int32_t mCount;
};

} // namespace ZV
