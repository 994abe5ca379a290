#include "ZVFramework/Application/IdleWakeTimer.h"
#include "Application/BareShell.h"
#include "Tests/Support/HeadlessShell.h"
#include "Tests/Support/TestApplication.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace ZV;

// Runs the action for every notification it receives, recording its name and
// the loop's virtual time.
class LTimedClient final : public LNotificationClient
{
public:
    explicit LTimedClient(const Platform::CHeadlessMessageLoop& loop) : mLoop(loop) {}

    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        Received.push_back(std::string(GetNotificationName(notification->GetID()).ToNarrow().GetString()) +
                           " at " + std::to_string(mLoop.GetVirtualMilliseconds()));
        if (Action)
            Action();
        return 0;
    }

    std::vector<std::string> Received;
    std::function<void()> Action;

private:
    const Platform::CHeadlessMessageLoop& mLoop;
};

using Testing::CBareShell;

class IdleWakeTimer : public testing::Test
{
protected:
    IdleWakeTimer()
    {
        Application->AddRootWindow(Window);
        Application->SetIdleWakeTimer(&Timer);
    }
    ~IdleWakeTimer() override
    {
        Client->UnregisterAll();
        Application->SetIdleWakeTimer(nullptr);
        Application->RemoveRootWindow(Window);
    }

    // What a control's idle request registers.
    void RequestIdle() { Client->RegisterHandler(Window, u"NID_IDLE", 0); }
    void DropIdleRequest() { Client->UnregisterHandler(Window, u"NID_IDLE"); }

    Testing::CHeadlessShell Services;
    RCPtr<LTestApplication> Application = MakeRC<LTestApplication>();
    RCPtr<LRootWindow> Window = LRootWindow::Create(nullptr, nullptr);
    RCPtr<LTimedClient> Client = MakeRC<LTimedClient>(Services.Loop);
    CIdleWakeTimer Timer{33};
};

TEST_F(IdleWakeTimer, RestsAfterAnIdlePassWithNothingToDoAndRunsWhileWorkWaits)
{
    EXPECT_TRUE(Timer.IsRunning());
    Application->ProcessIdle(true);
    EXPECT_FALSE(Timer.IsRunning());

    RequestIdle();
    Application->ProcessIdle(true);
    EXPECT_TRUE(Timer.IsRunning());
    DropIdleRequest();
    Application->ProcessIdle(false);
    EXPECT_FALSE(Timer.IsRunning());

    // A notification that a pass leaves queued (it posts itself again).
    Client->Action = [this] { PostNotification(Window, u"NID_AGAIN", LNotification::GetEmptyPayload()); };
    Client->RegisterHandler(Window, u"NID_AGAIN", 0);
    PostNotification(Window, u"NID_AGAIN", LNotification::GetEmptyPayload());
    EXPECT_TRUE(Application->ProcessIdle(true));
    EXPECT_TRUE(Timer.IsRunning());
    Client->UnregisterAll();
    Window->Clear();
    Application->ProcessIdle(true);
    EXPECT_FALSE(Timer.IsRunning());
}

TEST_F(IdleWakeTimer, AnIdleRequestGetsAPassEveryTickUntilItIsDropped)
{
    CBareShell shell;
    RequestIdle();
    Client->Action = [this]
    {
        if (Client->Received.size() == 4)
        {
            DropIdleRequest();
            Services.Loop.PostQuit();
        }
    };
    shell.RunMessageLoop();
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_IDLE at 0", "NID_IDLE at 33", "NID_IDLE at 66",
                                                          "NID_IDLE at 99"}));
    EXPECT_FALSE(Timer.IsRunning());
}

TEST_F(IdleWakeTimer, OnlyAPostFromAnotherThreadWakesTheRestingLoop)
{
    const auto post = []
    { PostNotification(GetApplicationNotificationCenter(), u"NID_ECHO", LNotification::GetEmptyPayload()); };
    // While the timer runs, its next tick brings the pass.
    std::thread(post).join();
    EXPECT_FALSE(Services.Loop.IsWoken());
    Application->ProcessIdle(true);
    ASSERT_FALSE(Timer.IsRunning());

    // On this thread an idle pass follows anyway.
    post();
    EXPECT_FALSE(Services.Loop.IsWoken());
    Application->ProcessIdle(true);
    ASSERT_FALSE(Timer.IsRunning());

    std::thread(post).join();
    EXPECT_TRUE(Services.Loop.IsWoken());
    // The pass that the wake brings delivers it, and the timer rests again.
    CBareShell shell;
    Client->RegisterHandler(GetApplicationNotificationCenter(), u"NID_ECHO", 0);
    Client->Action = [this] { Services.Loop.PostQuit(); };
    shell.RunMessageLoop();
    EXPECT_EQ(Client->Received, (std::vector<std::string>{"NID_ECHO at 0"}));
    EXPECT_FALSE(Timer.IsRunning());
}

} // namespace
