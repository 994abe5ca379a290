#include "Application/BareShell.h"
#include "Tests/Support/HeadlessShell.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{

using namespace ZV;

// Records the names it receives; on "NID_ECHO" posts "NID_ECHO_REPLY", and on
// "NID_AGAIN" posts "NID_AGAIN" again, for ever.
class LRecordingClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        const std::string name = GetNotificationName(notification->GetID()).ToNarrow().GetString();
        Received.push_back(name);
        if (name == "NID_ECHO")
            Post(u"NID_ECHO_REPLY");
        if (name == "NID_AGAIN")
            Post(u"NID_AGAIN");
        return 0;
    }

    static void Post(const char16_t* name)
    {
        PostNotification(GetApplicationNotificationCenter(), name, LNotification::GetEmptyPayload());
    }

    std::vector<std::string> Received;
};

class LLoggingRootWindow final : public LRootWindow
{
public:
    LLoggingRootWindow(std::vector<std::string>& log, std::string name, bool hasMore)
        : mLog(log), mName(std::move(name)), mHasMore(hasMore)
    {
    }
    bool ProcessQueuedNotifications(bool firstPass) override
    {
        mLog.push_back(mName + (firstPass ? " first pass" : " pass"));
        return mHasMore;
    }
    ZVRESULT EndModal(std::int32_t result) override
    {
        mLog.push_back(mName + " end " + std::to_string(result));
        return S_OK;
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
    bool mHasMore;
};

using Testing::CBareShell;

class IdlePass : public testing::Test
{
protected:
    IdlePass() : Client(MakeRC<LRecordingClient>())
    {
        for (const char16_t* name : {u"NID_IDLE", u"NID_ECHO", u"NID_ECHO_REPLY", u"NID_AGAIN"})
            Client->RegisterHandler(GetApplicationNotificationCenter(), name, 0);
    }
    ~IdlePass() override { Client->UnregisterAll(); }

    RCPtr<LTestApplication> Application = MakeRC<LTestApplication>();
    RCPtr<LRecordingClient> Client;
};

TEST_F(IdlePass, AFirstPassDeliversTheQueuesAndThenIdle)
{
    LRecordingClient::Post(u"NID_ECHO");
    EXPECT_TRUE(Application->ProcessIdle(true));
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_ECHO", "NID_IDLE"}));
    // The reply posted during the pass waits for the next one, which is no first pass.
    EXPECT_FALSE(Application->ProcessIdle(false));
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_ECHO", "NID_IDLE", "NID_ECHO_REPLY"}));
}

// A root window whose queue delivers "NID_ECHO" to the client, which answers on
// the "application" centre, a queue that the pass has delivered already.
class IdlePassAcrossQueues : public IdlePass
{
protected:
    IdlePassAcrossQueues()
    {
        Client->RegisterHandler(Window, u"NID_ECHO", 0);
        Application->AddRootWindow(Window);
    }
    ~IdlePassAcrossQueues() override
    {
        Client->UnregisterAll();
        Application->RemoveRootWindow(Window);
    }

    void PostToWindow() { PostNotification(Window, u"NID_ECHO", LNotification::GetEmptyPayload()); }

    RCPtr<LRootWindow> Window = LRootWindow::Create(nullptr, nullptr);
};

TEST_F(IdlePassAcrossQueues, APostToAQueueDeliveredEarlierInThePassAsksForAnotherPass)
{
    PostToWindow();
    EXPECT_TRUE(Application->ProcessIdle(true));
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_IDLE", "NID_ECHO"}));
    EXPECT_FALSE(Application->ProcessIdle(false));
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_IDLE", "NID_ECHO", "NID_ECHO_REPLY"}));
}

TEST_F(IdlePassAcrossQueues, TheAnswerIsDeliveredInTheSameIdlePeriod)
{
    Testing::CHeadlessShell services;
    CBareShell shell;
    std::vector<std::string> beforeQuit;
    services.Loop.Script([this] { PostToWindow(); });
    services.Loop.Script(
        [&]
        {
            beforeQuit = Client->Received;
            services.Loop.PostQuit();
        });
    shell.RunMessageLoop();
    // No timer exists: only the idle period of the scripted post can have delivered the answer.
    EXPECT_EQ(beforeQuit, (std::vector<std::string>{"NID_IDLE", "NID_IDLE", "NID_ECHO", "NID_ECHO_REPLY"}));
    EXPECT_EQ(services.Loop.GetIdleCalls(), (std::deque<std::int32_t>{0, 0, 1}));
}

TEST_F(IdlePassAcrossQueues, ALoopWithNothingPendingRunsOnePassPerMessage)
{
    Testing::CHeadlessShell services;
    CBareShell shell;
    int ticks = 0;
    services.Loop.AddTimer(33,
                           [&]
                           {
                               if (++ticks == 5)
                                   services.Loop.PostQuit();
                           });
    shell.RunMessageLoop();
    EXPECT_EQ(services.Loop.GetIdleCalls(), (std::deque<std::int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Client->Received, std::vector<std::string>(5, "NID_IDLE"));
}

TEST_F(IdlePass, EveryRootWindowIsAskedFromTheLastToTheFirst)
{
    std::vector<std::string> log;
    Application->AddRootWindow(MakeRC<LLoggingRootWindow>(log, "main", false));
    Application->AddRootWindow(MakeRC<LLoggingRootWindow>(log, "busy", true));
    Application->AddRootWindow(MakeRC<LLoggingRootWindow>(log, "dialog", false));
    EXPECT_TRUE(Application->ProcessIdle(false));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog pass", "busy pass", "main pass"}));
}

TEST_F(IdlePass, TheExitRequestEndsEveryWindowButTheMainOne)
{
    std::vector<std::string> log;
    for (const char* name : {"main", "dialog", "tool"})
        Application->AddRootWindow(MakeRC<LLoggingRootWindow>(log, name, false));
    Application->ReceiveNotification(
        nullptr, LNotification::Create(u"NID_APP_EXIT_REQ", LNotification::GetEmptyPayload()));
    EXPECT_TRUE(Application->IsExitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"tool end 0", "dialog end 0"}));
}

TEST_F(IdlePass, OtherNotificationsLeaveTheApplicationRunning)
{
    Application->ReceiveNotification(nullptr,
                                     LNotification::Create(u"NID_ECHO", LNotification::GetEmptyPayload()));
    EXPECT_FALSE(Application->IsExitRequested());
}

TEST_F(IdlePass, OneIdlePeriodRunsAtMostThreePasses)
{
    CBareShell shell;
    LRecordingClient::Post(u"NID_AGAIN");
    EXPECT_TRUE(shell.OnIdle(0));
    EXPECT_TRUE(shell.OnIdle(1));
    EXPECT_FALSE(shell.OnIdle(2));
    EXPECT_EQ(Client->Received,
              (std::vector<std::string>{"NID_AGAIN", "NID_IDLE", "NID_AGAIN", "NID_AGAIN"}));
}

TEST_F(IdlePass, NoPassOnceExitIsRequestedOrWithoutAnApplication)
{
    CBareShell shell;
    Application->ReceiveNotification(
        nullptr, LNotification::Create(u"NID_APP_EXIT_REQ", LNotification::GetEmptyPayload()));
    EXPECT_FALSE(shell.OnIdle(0));
    Application = nullptr;
    EXPECT_FALSE(shell.OnIdle(0));
    EXPECT_TRUE(Client->Received.empty());
}

TEST_F(IdlePass, TheLoopCountsIdleCallsFromZeroAfterEachMessage)
{
    Testing::CHeadlessShell services;
    CBareShell shell;
    LRecordingClient::Post(u"NID_AGAIN");
    services.Loop.Script([] {});
    services.Loop.Script([&services] { services.Loop.PostQuit(); });
    shell.RunMessageLoop();
    EXPECT_EQ(services.Loop.GetIdleCalls(), (std::deque<std::int32_t>{0, 1, 2, 0, 1, 2}));
}

} // namespace
