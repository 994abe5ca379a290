#pragma once
// The base of every shared framework object: an atomic reference count, a count
// of back references (references the object's own machinery holds on itself), a
// release guard and the shareable flag used for copy-on-write. Objects are
// created with new and owned only through RCPtr; any thread may take and drop
// references.

#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/ObjectBase/StringFwd.h"

#include <atomic>
#include <cstdint>

namespace ZV
{

template <class T>
class RCPtr;

struct IStringable
{
    virtual String ToString() const = 0;

protected:
    ~IStringable() = default;
};

struct IUndoable : IStringable
{
    virtual void Undo() = 0;

protected:
    ~IUndoable() = default;
};

class LRefCountedObject : public IUndoable
{
public:
    LRefCountedObject() = default;
    // A copy is a new object: its counts start at 0 and it is shareable.
    LRefCountedObject(const LRefCountedObject&) : LRefCountedObject() {}
    LRefCountedObject& operator=(const LRefCountedObject&) { return *this; }

    // Default text: names the type (ObjectText.h).
    String ToString() const override;
    // Raises "Undo() not implemented for RefCountedObject".
    void Undo() override;
    virtual std::int32_t AddRef();
    // Drops one reference; when only back references would remain, runs
    // ReleaseBackReferences first. Destroys the object at zero.
    virtual std::int32_t Release();
    // Called by Release only. Overrides drop every back reference they hold and
    // return this default test.
    virtual ZVRESULT ReleaseBackReferences();
    // Raises "CreateCopy() not implemented for RefCountedObject"; copyable classes override it.
    virtual RCPtr<LRefCountedObject> CreateCopy() const;
    virtual ~LRefCountedObject() = default;

    // Raises when made unshareable while more than one reference exists.
    void SetUnshareable(bool unshareable);
    void AdjustBackReferenceCount(std::int32_t delta) { mBackReferenceCount.fetch_add(delta); }

    std::int32_t GetReferenceCount() const { return mReferenceCount.load(); }
    std::int32_t GetBackReferenceCount() const { return mBackReferenceCount.load(); }
    bool IsShareable() const { return mShareable.load(std::memory_order_relaxed); }

    // The back-reference protocol: take is AddRef then count + 1; drop is count - 1 then Release.
    void TakeBackReference()
    {
        AddRef();
        mBackReferenceCount.fetch_add(1);
    }
    void DropBackReference()
    {
        mBackReferenceCount.fetch_sub(1);
        Release();
    }

private:
    std::atomic<std::int32_t> mReferenceCount{0};
    std::atomic<std::int32_t> mBackReferenceCount{0};
    std::atomic<std::int32_t> mReleaseGuard{0};
    std::atomic<bool> mShareable{true};
};

} // namespace ZV
