#include "ZVFramework/Notification/NotificationCenter.h"

#include "Recorder.h"

#include <gtest/gtest.h>

namespace
{

using namespace NotificationTest;
using ZV::LNotificationCenter;
using ZV::LNotificationCenterManager;
using ZV::String;

struct Centers : ::testing::Test
{
    void TearDown() override { LNotificationCenterManager::GetInstance() = nullptr; }
    LNotificationCenterManager& Manager() { return *LNotificationCenterManager::GetInstance(); }

    Log log;
};

TEST_F(Centers, CentresAreFoundByExactName)
{
    RCPtr<LNotificationCenter> first = Manager().GetCenter(u"first");
    ASSERT_TRUE(first);
    EXPECT_EQ(Manager().GetCenter(String(u"first")), first);
    EXPECT_EQ(Manager().FindCenter(u"first"), first);
    RCPtr<LNotificationCenter> other = Manager().GetCenter(u"First");
    EXPECT_NE(other, first);
    EXPECT_FALSE(Manager().GetCenter(u""));
    EXPECT_FALSE(Manager().FindCenter(u"absent"));
    EXPECT_FALSE(Manager().FindCenter(u""));
}

TEST_F(Centers, AFreshCentreCountsItsSelfReferencesAsBackReferences)
{
    RCPtr<LNotificationCenter> center = Manager().GetCenter(u"fresh");
    EXPECT_EQ(center->GetReferenceCount(), 3 + 1);
    EXPECT_EQ(center->GetBackReferenceCount(), 2);
    EXPECT_EQ(ZV::GetApplicationNotificationCenter(), Manager().GetCenter(u"application"));
}

TEST_F(Centers, NewerCentresAreProcessedFirst)
{
    RCPtr<LNotificationCenter> first = Manager().GetCenter(u"first");
    RCPtr<LNotificationCenter> second = Manager().GetCenter(u"second");
    RCPtr<Recorder> client = MakeRecorder("client", log);
    client->RegisterHandler(first, u"NID_FIRST", 0);
    client->RegisterHandler(second, u"NID_SECOND", 0);
    ZV::PostNotification(first, u"NID_FIRST", nullptr);
    ZV::PostNotification(second, u"NID_SECOND", nullptr);
    EXPECT_FALSE(Manager().ProcessQueues(false));
    EXPECT_EQ(log, (Log{"client:NID_SECOND", "client:NID_FIRST"}));
    client->UnregisterAll();
}

TEST_F(Centers, PostsToACentreWhoseTurnIsStillToComeAreDeliveredInTheSamePass)
{
    RCPtr<LNotificationCenter> first = Manager().GetCenter(u"first");
    RCPtr<LNotificationCenter> second = Manager().GetCenter(u"second");
    RCPtr<Recorder> client = MakeRecorder("client", log);
    for (auto& center : {first, second})
    {
        client->RegisterHandler(center, u"NID_TO_FIRST", 0);
        client->RegisterHandler(center, u"NID_TO_SECOND", 0);
        client->RegisterHandler(center, u"NID_START", 0);
    }
    client->onReceive =
        [&](const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification)
    {
        if (sender == second && Text(notification->GetID()) == "NID_START")
        {
            ZV::PostNotification(first, u"NID_TO_FIRST", nullptr);
            ZV::PostNotification(second, u"NID_TO_SECOND", nullptr);
        }
    };
    ZV::PostNotification(second, u"NID_START", nullptr);
    EXPECT_TRUE(Manager().ProcessQueues(false));
    EXPECT_EQ(log, (Log{"client:NID_START", "client:NID_TO_FIRST"}));
    EXPECT_FALSE(Manager().ProcessQueues(false));
    EXPECT_EQ(log.back(), "client:NID_TO_SECOND");
    client->UnregisterAll();
}

TEST_F(Centers, AnIdlePassSendsOneIdlePerCentre)
{
    RCPtr<Recorder> client = MakeRecorder("client", log);
    for (const char16_t* name : {u"first", u"second"})
        client->RegisterHandler(Manager().GetCenter(name), u"NID_IDLE", 0);
    EXPECT_FALSE(Manager().ProcessQueues(true));
    EXPECT_EQ(log, (Log{"client:NID_IDLE", "client:NID_IDLE"}));
    client->UnregisterAll();
}

TEST_F(Centers, AnyCentreHoldingNotificationsCountsAsQueued)
{
    RCPtr<LNotificationCenter> first = Manager().GetCenter(u"first");
    Manager().GetCenter(u"second");
    EXPECT_FALSE(Manager().HasQueuedNotifications());
    ZV::PostNotification(first, u"NID_FIRST", nullptr);
    EXPECT_TRUE(Manager().HasQueuedNotifications());
    Manager().ProcessQueues(false);
    EXPECT_FALSE(Manager().HasQueuedNotifications());
}

TEST_F(Centers, ReleasingTheManagerUnregistersClientsAndDropsWhatIsQueued)
{
    struct Watched : Recorder
    {
        using Recorder::Recorder;
        ~Watched() override { *destroyed = true; }
        bool* destroyed = nullptr;
    };
    bool clientDestroyed = false;
    RCPtr<Watched> client(new Watched("client", log));
    client->destroyed = &clientDestroyed;
    RCPtr<LNotificationCenter> center = Manager().GetCenter(u"doomed");
    client->RegisterHandler(center, u"NID_LOST", 0);
    RCPtr<LNotification> queued = LNotification::Create(u"NID_LOST", nullptr);
    center->Post(queued);
    center = nullptr;
    LNotificationCenterManager::GetInstance() = nullptr;
    EXPECT_EQ(client->GetRegistrationCount(), 0);
    EXPECT_EQ(client->GetBackReferenceCount(), 0);
    EXPECT_EQ(client->GetReferenceCount(), 1);
    EXPECT_FALSE(queued->IsQueued());
    EXPECT_EQ(queued->GetReferenceCount(), 1);
    EXPECT_TRUE(log.empty());
    client = nullptr;
    EXPECT_TRUE(clientDestroyed);
}

} // namespace
