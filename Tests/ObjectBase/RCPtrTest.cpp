#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"

#include <gtest/gtest.h>

namespace
{

using ZV::ConstRCPtr;
using ZV::LRefCountedObject;
using ZV::RCPtr;

struct Animal : virtual LRefCountedObject
{
};
struct Dog : Animal
{
};
struct Stone : virtual LRefCountedObject
{
};

TEST(RCPtr, NullCopiesAndSelfAssignmentTouchNoCount)
{
    RCPtr<Dog> empty;
    RCPtr<Dog> copy = empty;
    EXPECT_FALSE(copy);
    RCPtr<Dog> dog(new Dog);
    RCPtr<Dog>& alias = dog;
    dog = alias;
    EXPECT_EQ(dog->GetReferenceCount(), 1);
    RCPtr<Dog> second = dog;
    EXPECT_EQ(dog->GetReferenceCount(), 2);
    second = nullptr;
    EXPECT_EQ(dog->GetReferenceCount(), 1);
}

TEST(RCPtr, ConversionsCheckTheRunTimeType)
{
    RCPtr<Dog> dog(new Dog);
    RCPtr<LRefCountedObject> object = dog;
    EXPECT_EQ(dog->GetReferenceCount(), 2);
    RCPtr<Animal> animal(object);
    EXPECT_EQ(animal.Get(), dog.Get());
    RCPtr<Stone> stone(object);
    EXPECT_FALSE(stone);
    EXPECT_EQ(dog->GetReferenceCount(), 3);
    ConstRCPtr<Dog> readOnly = dog;
    EXPECT_TRUE(readOnly == dog);
}

TEST(RCPtr, TakingAnUnshareableBufferGivesACopy)
{
    RCPtr<ZV::LIBuffer> buffer = ZV::LStringBuffer::Create(4);
    std::memcpy(buffer->GetData(), "abcd", 4);
    buffer->SetUnshareable(true);
    RCPtr<ZV::LIBuffer> other = buffer;
    EXPECT_NE(other.Get(), buffer.Get());
    EXPECT_EQ(other->GetReferenceCount(), 1);
    EXPECT_EQ(buffer->GetReferenceCount(), 1);
    EXPECT_FALSE(buffer->IsShareable());
    EXPECT_TRUE(other->IsShareable());
    EXPECT_EQ(std::memcmp(other->GetData(), "abcd", 4), 0);
}

TEST(RCPtr, TakingAnUnshareableObjectNobodyElseHoldsKeepsIt)
{
    auto* raw = new Dog;
    raw->SetUnshareable(true);
    RCPtr<Dog> dog(raw);
    EXPECT_EQ(dog.Get(), raw);
}

TEST(RCPtr, TakingASharedUnshareableObjectWithoutCopyRaises)
{
    RCPtr<Dog> dog(new Dog);
    dog->SetUnshareable(true);
    try
    {
        RCPtr<Dog> second = dog;
        FAIL();
    }
    catch (const ZV::Exception<std::logic_error>& e)
    {
        EXPECT_STREQ(e.what(), "Logic Error : CreateCopy() not implemented for RefCountedObject : "
                               "ZV::LRefCountedObject::CreateCopy : objectbase\\RefCountedObject : Line 228");
    }
    EXPECT_EQ(dog->GetReferenceCount(), 1);
}

// A copy that is not of the held type ends in the "Logic Error" of Unshare.
struct Odd : virtual LRefCountedObject
{
    RCPtr<LRefCountedObject> CreateCopy() const override { return RCPtr<LRefCountedObject>(new Stone); }
};

TEST(RCPtr, UnshareRaisesWhenTheCopyIsNotTheHeldType)
{
    RCPtr<Odd> odd(new Odd);
    odd->SetUnshareable(true);
    try
    {
        RCPtr<Odd> second = odd;
        FAIL();
    }
    catch (const ZV::Exception<std::logic_error>& e)
    {
        std::string text = e.what();
        EXPECT_EQ(text, "Logic Error : class (anonymous namespace)::Odd : "
                        "ZV::ConstRCPtr<class (anonymous namespace)::Odd>::Unshare : "
                        "objectbase\\RefCountedObject : Line 369");
    }
    EXPECT_EQ(odd->GetReferenceCount(), 1);
}

} // namespace
