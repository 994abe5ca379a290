#pragma once
// Intrusive smart pointers. Every copy takes a reference; a reference taken on an
// object whose shareable flag is false receives a private copy (copy-on-write).
// Conversions check the run-time type and give null when it does not match.
// One pointer variable is not synchronised; the counts are.

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/ObjectBase/RefCountedObject.h"
#include "ZVFramework/ObjectBase/TypeName.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace ZV
{

template <class T>
class ConstRCPtr
{
public:
    ConstRCPtr() = default;
    ConstRCPtr(std::nullptr_t) {}
    ConstRCPtr(const T* object) : mPtr(object) { Acquire(); }
    ConstRCPtr(const ConstRCPtr& other) : mPtr(other.mPtr) { Acquire(); }
    ConstRCPtr(ConstRCPtr&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}

    // Up-conversion from a derived class, or a checked conversion from any other.
    template <class U>
    ConstRCPtr(const ConstRCPtr<U>& other) requires(!std::is_same_v<U, T>) : mPtr(Convert(other.Get()))
    {
        Acquire();
    }

    ~ConstRCPtr() { Drop(mPtr); }

    ConstRCPtr& operator=(const ConstRCPtr& other)
    {
        Assign(other.mPtr);
        return *this;
    }
    ConstRCPtr& operator=(ConstRCPtr&& other) noexcept
    {
        if (this != &other)
            Drop(std::exchange(mPtr, std::exchange(other.mPtr, nullptr)));
        return *this;
    }
    ConstRCPtr& operator=(std::nullptr_t)
    {
        Drop(std::exchange(mPtr, nullptr));
        return *this;
    }

    const T* Get() const { return mPtr; }
    const T* operator->() const { return mPtr; }
    const T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

    // Replaces a shared reference by a private copy when others hold the object.
    void Unshare();
    // The held object's text, the empty string for null (defined with the strings).
    String ToString() const;

protected:
    void Assign(const T* object)
    {
        if (object == mPtr)
            return;
        const T* old = mPtr;
        mPtr = object;
        Acquire();
        Drop(old);
    }

    void Acquire()
    {
        if (!mPtr)
            return;
        Base(mPtr)->AddRef();
        if (Base(mPtr)->IsShareable())
            return;
        try
        {
            Unshare();
        }
        catch (...)
        {
            // A failed copy must not leak the reference just taken.
            Drop(std::exchange(mPtr, nullptr));
            throw;
        }
    }

    // Counting is not a change of the object's value, so const objects count too.
    static LRefCountedObject* Base(const T* object)
    {
        return const_cast<LRefCountedObject*>(static_cast<const LRefCountedObject*>(object));
    }
    static void Drop(const T* object)
    {
        if (object)
            Base(object)->Release();
    }

    template <class U>
    static const T* Convert(const U* object)
    {
        if constexpr (std::is_convertible_v<const U*, const T*>)
            return object;
        else
            return dynamic_cast<const T*>(object);
    }

    const T* mPtr = nullptr;
};

template <class T>
class RCPtr : public ConstRCPtr<T>
{
    using Const = ConstRCPtr<T>;

public:
    RCPtr() = default;
    RCPtr(std::nullptr_t) {}
    RCPtr(T* object) : Const(object) {}
    RCPtr(const RCPtr&) = default;
    RCPtr(RCPtr&&) noexcept = default;

    template <class U>
    RCPtr(const RCPtr<U>& other) requires(!std::is_same_v<U, T>) : Const(other)
    {
    }

    RCPtr& operator=(const RCPtr& other) = default;
    RCPtr& operator=(RCPtr&& other) noexcept = default;
    RCPtr& operator=(std::nullptr_t)
    {
        Const::operator=(nullptr);
        return *this;
    }

    T* Get() const { return const_cast<T*>(this->mPtr); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
};

template <class T>
void ConstRCPtr<T>::Unshare()
{
    if (!mPtr || Base(mPtr)->GetReferenceCount() <= 1)
        return;
    RCPtr<LRefCountedObject> copy = Base(mPtr)->CreateCopy();
    ConstRCPtr<T> converted(copy);
    Assign(converted.Get());
    converted = nullptr;
    copy = nullptr;
    if (!mPtr)
    {
        std::string type = TypeName(typeid(T));
        std::string function = "ZV::ConstRCPtr<" + type + ">::Unshare";
        Raise<std::logic_error>(type, {function.c_str(), "objectbase\\RefCountedObject", 369});
    }
}

template <class T, class U>
bool operator==(const ConstRCPtr<T>& a, const ConstRCPtr<U>& b)
{
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
}
template <class T>
bool operator==(const ConstRCPtr<T>& a, std::nullptr_t)
{
    return a.Get() == nullptr;
}
template <class T, class U>
bool operator<(const ConstRCPtr<T>& a, const ConstRCPtr<U>& b)
{
    return std::less<const void*>()(a.Get(), b.Get());
}

template <class T, class... Args>
RCPtr<T> MakeRC(Args&&... args)
{
    return RCPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace ZV
