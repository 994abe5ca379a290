#pragma once
// Routing of received notifications to member functions. A handler belongs to
// one object of class T (a client) and binds (distributor, identifier) pairs to
// member functions of T; it is used on the thread that owns its client.
// CAutoNotificationDisabler turns one binding off for a scope.

#include "ZVFramework/Notification/NotificationDistributor.h"
#include "ZVFramework/ObjectBase/TypeName.h"

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

namespace ZV
{

// The key of a handler table; a null distributor marks a direct handler.
struct Receivable
{
    const LNotificationDistributor* distributor;
    NotificationID id;

    bool operator<(const Receivable& other) const
    {
        if (distributor != other.distributor)
            return std::less<const void*>()(distributor, other.distributor);
        return std::less<const void*>()(id, other.id);
    }
};

template <class T>
class LNotificationHandler final : public virtual LRefCountedObject
{
public:
    using Function = int (T::*)(const RCPtr<LNotificationDistributor>& sender,
                                const RCPtr<LNotification>& notification);

    // The owner is not held: it owns the handler.
    explicit LNotificationHandler(T* owner) : mOwner(owner) {}

    T* GetOwner() const { return mOwner; }

    // Registers the owner on distributor and binds function; a binding that
    // exists already stays. E_INVALIDARG without a distributor, E_FAIL when
    // the registration fails.
    ZVRESULT RegisterHandler(Function function, const RCPtr<LNotificationDistributor>& distributor,
                             const char16_t* name, int flags)
    {
        if (!distributor)
            return E_INVALIDARG;
        NotificationID id =
            static_cast<LNotificationClient*>(mOwner)->RegisterHandler(distributor, name, flags);
        if (!id)
            return E_FAIL;
        mTable.emplace(Receivable{distributor.Get(), id}, function);
        return S_OK;
    }

    // Binds function for notifications handed to the owner with no sender.
    ZVRESULT RegisterDirectHandler(Function function, const char16_t* name)
    {
        NotificationID id = InternNotificationID(name);
        if (!id)
            return E_FAIL;
        mTable.emplace(Receivable{nullptr, id}, function);
        return S_OK;
    }

    // Erases the binding only; the owner's registration stays.
    bool UnregisterHandler(const LNotificationDistributor* distributor, const char16_t* name)
    {
        return mTable.erase(Receivable{distributor, InternNotificationID(name)}) != 0;
    }

    // The bound function's result, or 0 when nothing is bound.
    int Dispatch(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification)
    {
        if (!notification)
            return 0;
        auto entry = mTable.find(Receivable{sender.Get(), InternNotificationID(notification->GetID())});
        if (entry == mTable.end())
            return 0;
        return (mOwner->*entry->second)(sender, notification);
    }

    // The bound function and the owner's registration flags; E_FAIL when either is missing.
    ZVRESULT GetRegistration(const LNotificationDistributor* distributor, const char16_t* name,
                             Function& function, int& flags) const
    {
        auto entry = mTable.find(Receivable{distributor, InternNotificationID(name)});
        if (entry == mTable.end() || !distributor)
            return E_FAIL;
        function = entry->second;
        return distributor->GetClientFlags(mOwner, name, flags);
    }

private:
    T* mOwner;
    std::map<Receivable, Function> mTable;
};

namespace NotificationDetail
{
// Raises "Failed Result" for code from the disabler of type, in the constructor or destructor.
void CheckDisabler(ZVRESULT code, const std::type_info& type, bool destructor, int line);
} // namespace NotificationDetail

// Takes one binding and its registration out for the scope and puts them back
// with the former flags at its end, so that an object can change its own state
// without receiving its own notification.
template <class T>
class CAutoNotificationDisabler final
{
public:
    CAutoNotificationDisabler(const RCPtr<LNotificationHandler<T>>& handler,
                              const RCPtr<LNotificationDistributor>& distributor, const char16_t* name)
        : mHandler(handler), mDistributor(distributor), mID(InternNotificationID(name))
    {
        NotificationDetail::CheckDisabler(
            mHandler->GetRegistration(mDistributor.Get(), mID, mFunction, mFlags), typeid(T), false, 247);
        ZVRESULT unregistered =
            static_cast<LNotificationClient*>(mHandler->GetOwner())->UnregisterHandler(mDistributor, mID);
        bool erased = mHandler->UnregisterHandler(mDistributor.Get(), mID);
        NotificationDetail::CheckDisabler(!erased ? E_FAIL : (unregistered < 0 ? unregistered : S_OK),
                                          typeid(T), false, 248);
    }

    // A failed re-registration raises, unless the scope is being left by an
    // exception already: a second exception would end the program.
    ~CAutoNotificationDisabler() noexcept(false)
    {
        ZVRESULT result = mHandler->RegisterHandler(mFunction, mDistributor, mID, mFlags);
        mDistributor = nullptr;
        mHandler = nullptr;
        if (std::uncaught_exceptions() == mUnwinding)
            NotificationDetail::CheckDisabler(result, typeid(T), true, 253);
    }

    CAutoNotificationDisabler(const CAutoNotificationDisabler&) = delete;
    CAutoNotificationDisabler& operator=(const CAutoNotificationDisabler&) = delete;

private:
    RCPtr<LNotificationHandler<T>> mHandler;
    RCPtr<LNotificationDistributor> mDistributor;
    NotificationID mID;
    int mFlags = 0;
    typename LNotificationHandler<T>::Function mFunction = nullptr;
    int mUnwinding = std::uncaught_exceptions();
};

} // namespace ZV
