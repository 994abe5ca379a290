#include "ZVFramework/ObjectBase/TaggableObject.h"

#include <gtest/gtest.h>

namespace
{

using ZV::LRefCountedObject;
using ZV::LTaggableObject;
using ZV::RCPtr;

TEST(TaggableObject, TagIsEmptyAtFirstAndReleasedWithTheObject)
{
    RCPtr<LTaggableObject> object = ZV::MakeRC<LTaggableObject>();
    EXPECT_FALSE(object->GetTag());
    RCPtr<LRefCountedObject> tag = ZV::MakeRC<LTaggableObject>();
    object->SetTag(tag);
    EXPECT_EQ(object->GetTag(), tag);
    EXPECT_EQ(tag->GetReferenceCount(), 2);
    object = nullptr;
    EXPECT_EQ(tag->GetReferenceCount(), 1);
}

} // namespace
