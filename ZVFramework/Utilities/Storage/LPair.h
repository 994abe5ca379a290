#pragma once
// A key with its value as one reference-counted object; its text is the key's, given by
// KeyToString. Used for a changed parameter with its descriptor and for hash-list entries.
// Both parts are copied at creation and only read afterwards.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

template <class K, class V, String (*KeyToString)(const K&)>
class LPair final : public virtual LRefCountedObject
{
public:
    static RCPtr<LPair> Create(const K& key, const V& value) { return RCPtr<LPair>(new LPair(key, value)); }

    const K& GetKey() const { return mKey; }
    const V& GetValue() const { return mValue; }

    String ToString() const override { return KeyToString(mKey); }

private:
    LPair(const K& key, const V& value) : mKey(key), mValue(value) {}

    K mKey;
    V mValue;
};

} // namespace ZV
