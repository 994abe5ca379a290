#pragma once
// A hash index of 2^Bits buckets, each a list of (key, value) pairs with the
// newest last. GetKey takes the key out of a value and Hash maps a key to its
// bucket. No lock; the owner guards it.

#include "ZVFramework/Utilities/Storage/LPair.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace ZV
{

// Bits Shift .. Shift + Bits - 1 of a key, the bucket of hashed lists.
template <unsigned Bits, unsigned Shift, class K>
std::uint32_t GetBits(K key)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(key) >> Shift) & ((1u << Bits) - 1);
}

template <class T, class Key>
class IHashedList
{
public:
    virtual std::uint32_t GetCount() const = 0;
    virtual void RemoveAll() = 0;
    // Replaces the value of a key present (false) or adds the pair (true).
    virtual bool Add(const T& value) = 0;
    // The stored value of key, or fallback when the key is absent.
    virtual const T* Find(const Key& key, const T* fallback) const = 0;
    // True when the key was there.
    virtual bool Remove(const Key& key) = 0;
    virtual ~IHashedList() = default;
};

template <class T, class Key, Key (*GetKey)(const T&), unsigned Bits, std::uint32_t (*Hash)(Key)>
class HashedList final : public IHashedList<T, Key>
{
public:
    std::uint32_t GetCount() const override { return mCount; }

    void RemoveAll() override
    {
        for (auto& bucket : mBuckets)
            bucket.SetCount(0);
        mCount = 0;
    }

    bool Add(const T& value) override
    {
        Key key = GetKey(value);
        Bucket& bucket = BucketOf(key);
        std::int32_t i = IndexIn(bucket, key);
        if (i >= 0)
        {
            *bucket.GetAt(static_cast<std::uint32_t>(i)) = Pair::Create(key, value);
            return false;
        }
        bucket.Add(Pair::Create(key, value));
        ++mCount;
        return true;
    }

    const T* Find(const Key& key, const T* fallback) const override
    {
        const Bucket& bucket = BucketOf(key);
        std::int32_t i = IndexIn(bucket, key);
        return i < 0 ? fallback : &(*bucket.GetAtConst(static_cast<std::uint32_t>(i)))->GetValue();
    }

    bool Remove(const Key& key) override
    {
        Bucket& bucket = BucketOf(key);
        std::int32_t i = IndexIn(bucket, key);
        if (i < 0)
            return false;
        bucket.RemoveItems(static_cast<std::uint32_t>(i), 1);
        --mCount;
        return true;
    }

private:
    // The text of a pair: an integral key in decimal, else nothing.
    static String KeyToString(const Key& key)
    {
        if constexpr (std::is_integral_v<Key>)
            return String(std::to_string(key).c_str());
        else
            return String();
    }

    using Pair = LPair<Key, T, &KeyToString>;
    using Bucket = RCPtrArray<Pair, 1, 0>;

    Bucket& BucketOf(const Key& key) { return mBuckets[Hash(key) & ((1u << Bits) - 1)]; }
    const Bucket& BucketOf(const Key& key) const { return mBuckets[Hash(key) & ((1u << Bits) - 1)]; }

    // Searched from the newest pair down.
    static std::int32_t IndexIn(const Bucket& bucket, const Key& key)
    {
        for (std::int32_t i = static_cast<std::int32_t>(bucket.GetCount()) - 1; i >= 0; --i)
            if ((*bucket.GetAtConst(static_cast<std::uint32_t>(i)))->GetKey() == key)
                return i;
        return -1;
    }

    std::uint32_t mCount = 0;
    Bucket mBuckets[1u << Bits];
};

} // namespace ZV
