#include "ZVFramework/Utilities/Storage/HashedList.h"
#include "ZVFramework/Utilities/Storage/LRCPtrArray.h"
#include "ZVFramework/Utilities/Storage/RCPtrMap.h"

#include <gtest/gtest.h>

namespace
{

// A value that carries its own key.
struct Entry
{
    int key;
    int payload;
};

int KeyOf(const Entry& record)
{
    return record.key;
}

using RecordList = ZV::HashedList<Entry, int, &KeyOf, 8, &ZV::GetBits<8, 4, int>>;

TEST(HashedList, BucketsAreTheGivenBitsOfTheKey)
{
    EXPECT_EQ((ZV::GetBits<8, 4, int>(0x1234)), 0x23u);
    EXPECT_EQ((ZV::GetBits<8, 0, long>(0x1234)), 0x34u);
}

TEST(HashedList, AddingAPresentKeyReplacesItsValue)
{
    RecordList list;
    EXPECT_TRUE(list.Add({0x10, 1}));
    EXPECT_TRUE(list.Add({0x1010, 2})); // the same bucket
    EXPECT_FALSE(list.Add({0x10, 3}));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Find(0x10, nullptr)->payload, 3);
    EXPECT_EQ(list.Find(0x1010, nullptr)->payload, 2);
}

TEST(HashedList, FindOfAnAbsentKeyReturnsTheFallbackItself)
{
    RecordList list;
    list.Add({1, 1});
    Entry fallback{};
    EXPECT_EQ(list.Find(2, &fallback), &fallback);
}

TEST(HashedList, RemoveAndRemoveAllKeepTheCount)
{
    RecordList list;
    list.Add({1, 1});
    list.Add({2, 2});
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(1));
    EXPECT_EQ(list.GetCount(), 1u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Find(2, nullptr), nullptr);
}

struct Object : ZV::LRefCountedObject
{
};

TEST(RCPtrMap, MapsObjectsByIdentity)
{
    ZV::RCPtr<Object> a(new Object), b(new Object);
    ZV::RCPtr<Object> value(new Object), other(new Object);
    ZV::RCPtrMap<Object, Object, 8> map;
    EXPECT_FALSE(map.Get(a.Get()));
    map.Set(a.Get(), value);
    map.Set(b.Get(), value);
    map.Set(a.Get(), other);
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(map.Get(a.Get()), other);
    EXPECT_EQ(map.Get(b.Get()), value);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    map.Clear();
    EXPECT_FALSE(map.Get(b.Get()));
    EXPECT_EQ(a->GetReferenceCount(), 1);
}

TEST(LRCPtrArray, IsASharedTaggableArray)
{
    ZV::RCPtr<ZV::LRCPtrArray<Object>> array = ZV::LRCPtrArray<Object>::Create(2);
    EXPECT_EQ(array->GetCount(), 2u);
    EXPECT_FALSE(array->GetTag());
    ZV::RCPtr<Object> element(new Object);
    array->Add(element);
    array->SetTag(element);
    EXPECT_EQ(element->GetReferenceCount(), 3);
    array = nullptr;
    EXPECT_EQ(element->GetReferenceCount(), 1);
}

} // namespace
