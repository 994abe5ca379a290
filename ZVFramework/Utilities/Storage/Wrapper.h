#pragma once
// Make an object of class type T reference-counted by deriving from it: LWrapper for
// plain classes (the value lists that the device link queues), LWrapperStringable for a
// type whose text a function gives (strings in notifications and on the clipboard). The
// creator fills the T part before handing the object on; later holders only read it.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/ObjectBase/TaggableObject.h"
#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Variant.h"

#include <type_traits>

namespace ZV
{

template <class T, class Base = LRefCountedObject>
class LWrapper final : public T, public virtual Base
{
public:
    // Around a default-constructed T.
    static RCPtr<LWrapper> Create() { return RCPtr<LWrapper>(new LWrapper); }

    // A variant-based T that owns its own copy of value's kind and payload.
    static RCPtr<LWrapper> Create(const Variant& value) requires std::is_base_of_v<Variant, T>
    {
        RCPtr<LWrapper> wrapper = Create();
        static_cast<Variant&>(*wrapper) = value;
        return wrapper;
    }

private:
    LWrapper() = default;
};

// The text of a wrapped string: the string itself, sharing its buffer.
inline String StringToString(const String& text)
{
    return text;
}

template <class T, String (*ToStringFn)(const T&) = &StringToString, class Base = LTaggableObject>
class LWrapperStringable final : public T, public Base
{
public:
    static RCPtr<LWrapperStringable> Create(const T& value)
    {
        return RCPtr<LWrapperStringable>(new LWrapperStringable(value));
    }

    String ToString() const override { return ToStringFn(*this); }

private:
    explicit LWrapperStringable(const T& value) : T(value) {}
};

} // namespace ZV
