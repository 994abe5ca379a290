#include "ZVFramework/ObjectBase/RefCountedObject.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/ObjectBase/ObjectText.h"
#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/ObjectBase/TypeName.h"
// For the string type alone: its maker is installed, so nothing of the string layer is linked from here.
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

namespace
{

ObjectTextMaker gObjectTextMaker = nullptr;

} // namespace

void SetObjectTextMaker(ObjectTextMaker maker)
{
    gObjectTextMaker = maker;
}

String LRefCountedObject::ToString() const
{
    return gObjectTextMaker("LRefCountedObject::ToString() not overridden. Returning TypeName: " +
                            TypeName(typeid(*this)));
}

void LRefCountedObject::Undo()
{
    Raise<std::logic_error>("Undo() not implemented for RefCountedObject",
                            {"ZV::LRefCountedObject::Undo", "objectbase\\RefCountedObject", 155});
}

std::int32_t LRefCountedObject::AddRef()
{
    return mReferenceCount.fetch_add(1) + 1;
}

std::int32_t LRefCountedObject::Release()
{
    std::int32_t count = mReferenceCount.load();
    std::int32_t backReferences = mBackReferenceCount.load();
    if (count == backReferences + 1 && backReferences > 0)
    {
        // One compare-exchange takes the guard, so two threads releasing at once
        // never run the hook twice, and nested releases skip it.
        std::int32_t idle = 0;
        if (mReleaseGuard.compare_exchange_strong(idle, 1))
        {
            ReleaseBackReferences();
            mReleaseGuard.fetch_sub(1);
        }
    }
    std::int32_t remaining = mReferenceCount.fetch_sub(1) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

ZVRESULT LRefCountedObject::ReleaseBackReferences()
{
    return mBackReferenceCount.load() == 0 && mReferenceCount.load() == 1 ? S_OK : E_FAIL;
}

RCPtr<LRefCountedObject> LRefCountedObject::CreateCopy() const
{
    Raise<std::logic_error>("CreateCopy() not implemented for RefCountedObject",
                            {"ZV::LRefCountedObject::CreateCopy", "objectbase\\RefCountedObject", 228});
}

void LRefCountedObject::SetUnshareable(bool unshareable)
{
    if (unshareable && mReferenceCount.load() > 1)
        Raise<std::runtime_error>(
            {"ZV::LRefCountedObject::SetUnshareable", "ObjectBase\\RefCountedObject", 29});
    mShareable.store(!unshareable);
}

} // namespace ZV
