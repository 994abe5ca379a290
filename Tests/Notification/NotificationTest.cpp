#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

namespace
{

using ZV::LNotification;
using ZV::LRefCountedObject;
using ZV::RCPtr;

// A payload that counts its living instances.
struct Payload : LRefCountedObject
{
    Payload() { ++alive; }
    ~Payload() override { --alive; }
    static inline int alive = 0;
};

struct Pooling : ::testing::Test
{
    void SetUp() override { LNotification::SetPooling(true); }
    void TearDown() override { LNotification::SetPooling(false); }
};

TEST(Notification, CreationInternsTheNameAndKeepsThePayload)
{
    RCPtr<LRefCountedObject> payload(new Payload);
    RCPtr<LNotification> notification = LNotification::Create(u"NID_CREATE_TEST", payload);
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->GetID(), ZV::InternNotificationID(u"NID_CREATE_TEST"));
    EXPECT_EQ(notification->GetPayload(), payload);
    EXPECT_FALSE(notification->IsQueued());
    EXPECT_FALSE(LNotification::Create(u"", payload));
    EXPECT_FALSE(LNotification::Create(nullptr, payload));
}

TEST(Notification, WithoutPoolingReleasingDestroysThePayload)
{
    RCPtr<LNotification> notification =
        LNotification::Create(u"NID_A", RCPtr<LRefCountedObject>(new Payload));
    EXPECT_EQ(Payload::alive, 1);
    notification = nullptr;
    EXPECT_EQ(Payload::alive, 0);
}

TEST_F(Pooling, ReleasedNotificationsAreReusedNewestFirstWithoutTheirPayloads)
{
    RCPtr<LNotification> a = LNotification::Create(u"NID_A", RCPtr<LRefCountedObject>(new Payload));
    RCPtr<LNotification> b = LNotification::Create(u"NID_B", RCPtr<LRefCountedObject>(new Payload));
    LNotification* first = a.Get();
    LNotification* second = b.Get();
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(Payload::alive, 0);
    RCPtr<LRefCountedObject> payload(new Payload);
    RCPtr<LNotification> c = LNotification::Create(u"NID_C", payload);
    RCPtr<LNotification> d = LNotification::Create(u"NID_D", nullptr);
    EXPECT_EQ(c.Get(), second);
    EXPECT_EQ(d.Get(), first);
    EXPECT_EQ(ZV::GetNotificationName(c->GetID()), ZV::String(u"NID_C"));
    EXPECT_EQ(c->GetPayload(), payload);
    EXPECT_EQ(c->GetReferenceCount(), 1);
}

TEST_F(Pooling, ANotificationStillHeldElsewhereIsNotRecycled)
{
    RCPtr<LNotification> a = LNotification::Create(u"NID_A", RCPtr<LRefCountedObject>(new Payload));
    RCPtr<LNotification> other = a;
    a = nullptr;
    EXPECT_EQ(Payload::alive, 1);
    EXPECT_NE(LNotification::Create(u"NID_B", nullptr).Get(), other.Get());
}

} // namespace
