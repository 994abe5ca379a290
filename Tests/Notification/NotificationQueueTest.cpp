#include "ZVFramework/Notification/NotificationQueue.h"

#include "Recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace NotificationTest;
using ZV::LNotificationQueue;

struct Queue : ::testing::Test
{
    void SetUp() override
    {
        queue->Attach(distributor);
        for (const char16_t* name : {u"NID_1", u"NID_2", u"NID_3", u"NID_IDLE"})
            client->RegisterHandler(distributor, name, 0);
    }
    void TearDown() override
    {
        client->UnregisterAll();
        queue->Detach();
    }
    ZVRESULT Post(const char16_t* name) { return queue->Post(LNotification::Create(name, nullptr)); }

    Log log;
    RCPtr<LNotificationDistributor> distributor = MakeDistributor();
    RCPtr<LNotificationQueue> queue{new LNotificationQueue};
    RCPtr<Recorder> client = MakeRecorder("client", log);
};

TEST_F(Queue, PostingTheSameNotificationTwiceIsRefused)
{
    RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
    EXPECT_EQ(queue->Post(notification), S_OK);
    EXPECT_TRUE(notification->IsQueued());
    EXPECT_EQ(queue->Post(notification), E_INVALIDARG);
    EXPECT_EQ(queue->Post(nullptr), E_INVALIDARG);
    EXPECT_EQ(ZV::PostNotification(queue, u"", nullptr), E_INVALIDARG);
    queue->ProcessQueue(false);
    EXPECT_FALSE(notification->IsQueued());
    EXPECT_EQ(log, (Log{"client:NID_1"}));
}

TEST_F(Queue, PostingToAQueueNeverAttachedFails)
{
    RCPtr<LNotificationQueue> lone(new LNotificationQueue);
    RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
    EXPECT_EQ(lone->Post(notification), E_FAIL);
    EXPECT_FALSE(notification->IsQueued());
    lone->Detach();
}

TEST_F(Queue, PostedNotificationsAreSentInPostingOrder)
{
    for (const char16_t* name : {u"NID_3", u"NID_1", u"NID_2", u"NID_1", u"NID_3"})
        EXPECT_EQ(ZV::PostNotification(queue, name, nullptr), S_OK);
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_3", "client:NID_1", "client:NID_2", "client:NID_1", "client:NID_3"}));
}

TEST_F(Queue, WhatAReceiverPostsWaitsForTheNextPass)
{
    client->onReceive = [&](auto&, const RCPtr<LNotification>& notification)
    {
        if (Text(notification->GetID()) == "NID_1")
            Post(u"NID_2");
    };
    Post(u"NID_1");
    EXPECT_TRUE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_1"}));
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_1", "client:NID_2"}));
}

TEST_F(Queue, ANestedPassOnlySendsIdleAndTheOuterPassDeliversTheRest)
{
    client->onReceive = [&](auto&, const RCPtr<LNotification>& notification)
    {
        if (Text(notification->GetID()) == "NID_1")
            queue->ProcessQueue(true);
    };
    Post(u"NID_1");
    Post(u"NID_2");
    Post(u"NID_3");
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_1", "client:NID_IDLE", "client:NID_2", "client:NID_3"}));
}

TEST_F(Queue, IdleOnAnEmptyQueueSendsOnlyIdle)
{
    EXPECT_FALSE(queue->ProcessQueue(true));
    EXPECT_EQ(log, (Log{"client:NID_IDLE"}));
}

TEST_F(Queue, ThreeHundredPostsAreAllKeptInOrder)
{
    std::vector<LNotification*> posted;
    for (int i = 0; i < 300; ++i)
    {
        RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
        posted.push_back(notification.Get());
        queue->Post(notification);
    }
    std::vector<LNotification*> received;
    client->onReceive = [&](auto&, const RCPtr<LNotification>& notification)
    { received.push_back(notification.Get()); };
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(received, posted);
}

TEST_F(Queue, ALatestOnlyRegistrationReceivesOnlyTheLastPost)
{
    RCPtr<Recorder> latest = MakeRecorder("latest", log);
    latest->RegisterHandler(distributor, u"NID_1", LNotificationDistributor::LatestOnly);
    std::vector<LNotification*> posted, ordinary, newest;
    client->onReceive = [&](auto&, const RCPtr<LNotification>& notification)
    { ordinary.push_back(notification.Get()); };
    latest->onReceive = [&](auto&, const RCPtr<LNotification>& notification)
    { newest.push_back(notification.Get()); };
    for (int i = 0; i < 3; ++i)
    {
        RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
        posted.push_back(notification.Get());
        queue->Post(notification);
    }
    queue->ProcessQueue(false);
    EXPECT_EQ(ordinary, posted);
    EXPECT_EQ(newest, std::vector<LNotification*>{posted[2]});
    EXPECT_EQ(distributor->Distribute(LNotification::Create(u"NID_1", nullptr)), S_OK);
    EXPECT_EQ(newest.size(), 1u);
    latest->UnregisterAll();
}

TEST_F(Queue, AfterDetachNothingIsPostedOrForwarded)
{
    RCPtr<ZV::LNotificationReceiver> receiver = queue->GetPostingReceiver();
    ASSERT_TRUE(receiver);
    Post(u"NID_1");
    queue->Detach();
    EXPECT_EQ(queue->GetCount(), 0u);
    EXPECT_EQ(Post(u"NID_1"), E_FAIL);
    EXPECT_FALSE(queue->GetPostingReceiver());
    EXPECT_EQ(queue->Attach(distributor), E_FAIL);
    receiver->ReceiveNotification(nullptr, LNotification::Create(u"NID_1", nullptr));
    EXPECT_EQ(queue->GetCount(), 0u);
    EXPECT_EQ(queue->GetBackReferenceCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Queue, PostingReceiversQueueCopies)
{
    RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
    queue->Post(notification);
    RCPtr<ZV::LNotificationReceiver> receiver = queue->GetPostingReceiver();
    receiver->ReceiveNotification(nullptr, notification);
    receiver->ReceiveNotification(nullptr, notification);
    EXPECT_EQ(receiver->UnregisterNotification(distributor, notification->GetID()), E_FAIL);
    EXPECT_EQ(queue->GetCount(), 3u);
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_1", "client:NID_1", "client:NID_1"}));
}

TEST_F(Queue, AReceiverThatThrowsDoesNotStopLaterPasses)
{
    client->onReceive = [&](auto&, auto&) { throw std::runtime_error("receiver failed"); };
    RCPtr<LNotification> notification = LNotification::Create(u"NID_1", nullptr);
    queue->Post(notification);
    Post(u"NID_2");
    EXPECT_THROW(queue->ProcessQueue(false), std::runtime_error);
    EXPECT_FALSE(notification->IsQueued());
    client->onReceive = nullptr;
    EXPECT_FALSE(queue->ProcessQueue(false));
    EXPECT_EQ(log, (Log{"client:NID_1", "client:NID_2"}));
}

} // namespace
