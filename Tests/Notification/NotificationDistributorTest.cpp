#include "Recorder.h"

#include <gtest/gtest.h>

namespace
{

using namespace NotificationTest;
using ZV::LNotificationClient;

struct Distributor : ::testing::Test
{
    void SetUp() override
    {
        for (const char* name : {"first", "second", "third"})
        {
            clients.push_back(MakeRecorder(name, log));
            clients.back()->RegisterHandler(distributor, u"NID_TEST", 0);
        }
    }
    void TearDown() override
    {
        for (auto& client : clients)
            client->UnregisterAll();
    }
    ZVRESULT Send() { return distributor->Distribute(LNotification::Create(u"NID_TEST", nullptr)); }
    Recorder& Client(int i) { return *clients[static_cast<std::size_t>(i)]; }

    Log log;
    RCPtr<LNotificationDistributor> distributor = MakeDistributor();
    std::vector<RCPtr<Recorder>> clients;
};

TEST_F(Distributor, TheNewestRegistrationReceivesFirst)
{
    EXPECT_EQ(Send(), S_OK);
    EXPECT_EQ(log, (Log{"third:NID_TEST", "second:NID_TEST", "first:NID_TEST"}));
}

TEST_F(Distributor, SendingWhatNobodyRegisteredOrNothingCallsNobody)
{
    EXPECT_EQ(distributor->Distribute(LNotification::Create(u"NID_NOBODY", nullptr)), S_FALSE);
    EXPECT_EQ(distributor->Distribute(nullptr), E_INVALIDARG);
    Client(0).UnregisterAll();
    Client(1).UnregisterAll();
    Client(2).UnregisterAll();
    EXPECT_EQ(Send(), S_FALSE);
    EXPECT_TRUE(log.empty());
}

TEST_F(Distributor, EveryRemainingReceiverIsCalledOnceWhateverIsRemovedDuringDelivery)
{
    struct Case
    {
        int receiving;
        int removed;
        Log expected;
    };
    const Case cases[] = {
        {1, 1, {"third:NID_TEST", "second:NID_TEST", "first:NID_TEST"}},
        {1, 2, {"third:NID_TEST", "second:NID_TEST", "first:NID_TEST"}},
        {1, 0, {"third:NID_TEST", "second:NID_TEST"}},
        {2, 0, {"third:NID_TEST", "second:NID_TEST"}},
    };
    for (const Case& test : cases)
    {
        TearDown();
        clients.clear();
        log.clear();
        SetUp();
        Recorder& removed = Client(test.removed);
        Client(test.receiving).onReceive = [&](auto&, auto&)
        { removed.UnregisterHandler(distributor, u"NID_TEST"); };
        Send();
        EXPECT_EQ(log, test.expected) << "receiving " << test.receiving << ", removed " << test.removed;
    }
}

TEST_F(Distributor, AClientRegisteredDuringASendDoesNotReceiveIt)
{
    RCPtr<Recorder> late = MakeRecorder("late", log);
    Client(1).onReceive = [&](auto&, auto&) { late->RegisterHandler(distributor, u"NID_TEST", 0); };
    Send();
    EXPECT_EQ(log, (Log{"third:NID_TEST", "second:NID_TEST", "first:NID_TEST"}));
    late->UnregisterAll();
}

TEST_F(Distributor, ASendNestedInAReceiverDoesNotCutTheOuterPassShort)
{
    bool nested = false;
    Client(2).onReceive = [&](auto&, auto&)
    {
        if (!std::exchange(nested, true))
            Send();
    };
    Send();
    EXPECT_EQ(log, (Log{"third:NID_TEST", "third:NID_TEST", "second:NID_TEST", "first:NID_TEST",
                        "second:NID_TEST", "first:NID_TEST"}));
}

// A caller that picks its receivers walks the registrations itself, from the last
// down, and continues below the index each delivery step returns.
TEST_F(Distributor, AWalkThatChoosesItsReceiversSurvivesRemovalsDuringDelivery)
{
    struct Case
    {
        int removedByThird; // -1: nobody
        Log expected;
    };
    const Case cases[] = {
        {-1, {"third:NID_TEST", "first:NID_TEST"}},
        {2, {"third:NID_TEST", "first:NID_TEST"}},
        {1, {"third:NID_TEST", "first:NID_TEST"}},
        {0, {"third:NID_TEST"}},
    };
    for (const Case& test : cases)
    {
        TearDown();
        clients.clear();
        log.clear();
        SetUp();
        if (test.removedByThird >= 0)
        {
            Recorder& removed = Client(test.removedByThird);
            Client(2).onReceive = [&](auto&, auto&) { removed.UnregisterHandler(distributor, u"NID_TEST"); };
        }
        RCPtr<LNotification> notification = LNotification::Create(u"NID_TEST", nullptr);
        auto pool = distributor->FindClientPool(notification->GetID());
        ASSERT_TRUE(pool);
        // Every registration but the second's is chosen.
        for (std::int32_t i = static_cast<std::int32_t>(pool->GetRegistrationCount()) - 1; i >= 0; --i)
            if (pool->GetRegistration(static_cast<std::uint32_t>(i))->mClient.Get() != &Client(1))
                i = pool->DeliverToClient(distributor.Get(), i, notification);
        EXPECT_EQ(log, test.expected) << "removed by third " << test.removedByThird;
    }
}

TEST_F(Distributor, RegisteringTwiceKeepsOneRegistrationWithTheNewFlags)
{
    Recorder& client = Client(0);
    EXPECT_EQ(client.GetBackReferenceCount(), 1);
    EXPECT_NE(client.RegisterHandler(distributor, u"NID_TEST", 6), nullptr);
    EXPECT_EQ(distributor->RegisterClient(RCPtr<LNotificationClient>(&client), u"NID_TEST", 6), S_FALSE);
    int flags = 0;
    EXPECT_EQ(distributor->GetClientFlags(&client, u"NID_TEST", flags), S_OK);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(client.GetRegistrationCount(), 1);
    EXPECT_EQ(client.GetBackReferenceCount(), 1);
    EXPECT_EQ(distributor->GetRegistrationCount(), 3);
    EXPECT_EQ(distributor->GetClientFlags(&client, u"NID_OTHER", flags), E_FAIL);
}

TEST_F(Distributor, BackReferencesCountRegistrationsExactly)
{
    Client(0).RegisterHandler(distributor, u"NID_OTHER", 0);
    EXPECT_EQ(distributor->GetBackReferenceCount(), 4 + 1);
    EXPECT_EQ(distributor->GetReferenceCount(), 1 + 4 + 1);
    EXPECT_EQ(Client(0).GetBackReferenceCount(), 2);
    EXPECT_EQ(Client(0).GetReferenceCount(), 1 + 2);
    EXPECT_EQ(Client(0).UnregisterHandler(distributor, u"NID_OTHER"), S_OK);
    EXPECT_EQ(Client(0).UnregisterHandler(distributor, u"NID_OTHER"), S_FALSE);
    EXPECT_EQ(Client(0).UnregisterHandler(nullptr, u"NID_OTHER"), E_INVALIDARG);
    EXPECT_TRUE(distributor->HasClient(&Client(0)));
    EXPECT_EQ(Client(0).UnregisterAll(), 1);
    EXPECT_FALSE(distributor->HasClient(&Client(0)));
    EXPECT_EQ(Client(0).GetBackReferenceCount(), 0);
    EXPECT_EQ(Client(0).GetReferenceCount(), 1);
    EXPECT_EQ(Client(1).UnregisterAll() + Client(2).UnregisterAll(), 2);
    EXPECT_EQ(distributor->GetBackReferenceCount(), 0);
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
}

TEST_F(Distributor, AClientHeldOnlyByItsRegistrationsIsUnregisteredAndDestroyed)
{
    struct Mortal : Recorder
    {
        Mortal(Log& log, bool& destroyed) : Recorder("mortal", log), destroyed(destroyed) {}
        ~Mortal() override { destroyed = true; }
        bool& destroyed;
    };
    bool destroyed = false;
    RCPtr<Mortal> mortal(new Mortal(log, destroyed));
    mortal->RegisterHandler(distributor, u"NID_TEST", 0);
    mortal->RegisterHandler(distributor, u"NID_OTHER", 0);
    mortal = nullptr;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(distributor->GetRegistrationCount(), 3);
}

TEST_F(Distributor, UnregisterAllClientsAsksEveryClientToLeave)
{
    EXPECT_EQ(distributor->UnregisterAllClients(), S_OK);
    EXPECT_EQ(distributor->GetRegistrationCount(), 0);
    EXPECT_EQ(distributor->GetBackReferenceCount(), 0);
    EXPECT_EQ(Send(), S_FALSE);
}

} // namespace
