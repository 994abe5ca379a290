#include "ZVFramework/Notification/NotificationHandler.h"

#include "Recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using namespace NotificationTest;
using ZV::CAutoNotificationDisabler;
using ZV::LNotificationHandler;

class Handled : public ZV::LNotificationClient
{
public:
    Handled() : handler(new LNotificationHandler<Handled>(this)) {}

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        return handler->Dispatch(sender, notification);
    }
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               ZV::NotificationID id) override
    {
        handler->UnregisterHandler(distributor.Get(), id);
        return UnregisterHandler(distributor, id);
    }

    int OnFirst(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
    {
        log.push_back("first");
        return 1;
    }
    int OnSecond(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&)
    {
        log.push_back("second");
        return 2;
    }

    RCPtr<LNotificationHandler<Handled>> handler;
    Log log;
};

struct Handler : ::testing::Test
{
    void TearDown() override { owner->UnregisterAll(); }
    RCPtr<LNotification> Make() { return LNotification::Create(u"NID_TEST", nullptr); }

    RCPtr<Handled> owner{new Handled};
    RCPtr<LNotificationDistributor> distributor = MakeDistributor();
};

TEST_F(Handler, DispatchCallsTheFunctionBoundToSenderAndIdentifier)
{
    EXPECT_EQ(owner->handler->RegisterHandler(&Handled::OnFirst, distributor, u"NID_TEST", 0), S_OK);
    EXPECT_EQ(owner->handler->RegisterHandler(&Handled::OnSecond, distributor, u"NID_TEST", 0), S_OK);
    EXPECT_EQ(owner->GetRegistrationCount(), 1);
    EXPECT_EQ(distributor->Distribute(Make()), S_OK);
    EXPECT_EQ(owner->log, (Log{"first"}));
    EXPECT_EQ(owner->handler->Dispatch(MakeDistributor(), Make()), 0);
    EXPECT_EQ(owner->handler->Dispatch(distributor, Make()), 1);
}

TEST_F(Handler, RegistrationFailuresAreReported)
{
    EXPECT_EQ(owner->handler->RegisterHandler(&Handled::OnFirst, nullptr, u"NID_TEST", 0), E_INVALIDARG);
    EXPECT_EQ(owner->handler->RegisterHandler(&Handled::OnFirst, distributor, u"", 0), E_FAIL);
    EXPECT_EQ(owner->handler->RegisterDirectHandler(&Handled::OnFirst, u""), E_FAIL);
    EXPECT_FALSE(owner->handler->UnregisterHandler(distributor.Get(), u"NID_TEST"));
}

TEST_F(Handler, DirectHandlersServeNotificationsWithoutSender)
{
    EXPECT_EQ(owner->handler->RegisterDirectHandler(&Handled::OnSecond, u"NID_TEST"), S_OK);
    EXPECT_EQ(owner->handler->Dispatch(nullptr, Make()), 2);
    EXPECT_EQ(distributor->Distribute(Make()), S_FALSE);
}

TEST_F(Handler, ADisablerSilencesTheBindingForItsScopeAndRestoresItsFlags)
{
    owner->handler->RegisterHandler(&Handled::OnFirst, distributor, u"NID_TEST", 4);
    {
        CAutoNotificationDisabler<Handled> disabler(owner->handler, distributor, u"NID_TEST");
        EXPECT_EQ(distributor->Distribute(Make()), S_FALSE);
        EXPECT_EQ(owner->GetRegistrationCount(), 0);
    }
    int flags = 0;
    EXPECT_EQ(distributor->GetClientFlags(owner.Get(), u"NID_TEST", flags), S_OK);
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(distributor->Distribute(Make()), S_OK);
    EXPECT_EQ(owner->log, (Log{"first"}));
}

TEST_F(Handler, ADisablerLeftByAnExceptionStillRestoresTheBinding)
{
    owner->handler->RegisterHandler(&Handled::OnFirst, distributor, u"NID_TEST", 0);
    EXPECT_THROW(
        {
            CAutoNotificationDisabler<Handled> disabler(owner->handler, distributor, u"NID_TEST");
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    distributor->Distribute(Make());
    EXPECT_EQ(owner->log, (Log{"first"}));
}

TEST_F(Handler, ADisablerWithoutBindingRaisesFailedResult)
{
    try
    {
        CAutoNotificationDisabler<Handled> disabler(owner->handler, distributor, u"NID_TEST");
        FAIL() << "no exception";
    }
    catch (const ZV::Exception<ZV::FailedResultException>& error)
    {
        EXPECT_STREQ(error.what(),
                     "Failed Result : ZVRESULT = 80004005 : ZV::CAutoNotificationDisabler<class "
                     "(anonymous namespace)::Handled>::CAutoNotificationDisabler : "
                     "notification\\NotificationHandler : Line 247");
    }
}

} // namespace
