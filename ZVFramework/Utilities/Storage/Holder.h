#pragma once
// Makes one plain value a reference-counted object, so that it can travel in
// notifications and queues. The value lives in a cell of its own that stays the same
// for the holder's life. Written by its producer before it is handed on, only read after.

#include "ZVFramework/ObjectBase/RCPtr.h"

#include <memory>

namespace ZV
{

template <class T>
class LHolder final : public virtual LRefCountedObject
{
public:
    // A holder of T's zero value.
    static RCPtr<LHolder> Create() { return Create(T{}); }
    static RCPtr<LHolder> Create(const T& value) { return RCPtr<LHolder>(new LHolder(value)); }

    explicit LHolder(const T& value) : mCell(std::make_unique<T>(value)) {}

    T& GetValue() { return *mCell; }
    const T& GetValue() const { return *mCell; }

private:
    std::unique_ptr<T> mCell;
};

} // namespace ZV
