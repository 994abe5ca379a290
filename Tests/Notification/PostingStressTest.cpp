// Worker threads post to the application centre while the test thread, as the
// user-interface thread, registers, unregisters and delivers.

#include "ZVFramework/Notification/NotificationCenter.h"

#include "Recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

using namespace NotificationTest;
using ZV::LNotificationCenterManager;
using ZV::LRefCountedObject;

// The payload: which worker posted it, and its sequence number there.
struct Stamp : LRefCountedObject
{
    Stamp(int worker, int sequence) : worker(worker), sequence(sequence) {}
    int worker;
    int sequence;
};

class Counter : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&,
                            const RCPtr<LNotification>& notification) override
    {
        RCPtr<Stamp> stamp(notification->GetPayload());
        if (!stamp)
            return 0;
        int& last = lastSequence[static_cast<std::size_t>(stamp->worker)];
        if (stamp->sequence != last + 1)
            outOfOrder = true;
        last = stamp->sequence;
        ++received;
        return 0;
    }

    std::vector<int> lastSequence = std::vector<int>(8, -1);
    int received = 0;
    bool outOfOrder = false;
};

TEST(PostingStress, PostsFromSeveralThreadsAllArriveInOrderPerThread)
{
    constexpr int workers = 4;
    constexpr int postsPerWorker = 2000;
    LNotification::SetPooling(true);
    RCPtr<Counter> counter(new Counter);
    counter->RegisterHandler(ZV::GetApplicationNotificationCenter(), u"NID_STRESS", 0);

    std::atomic<bool> start{false};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker)
        threads.emplace_back(
            [worker, &start]
            {
                while (!start.load())
                    std::this_thread::yield();
                for (int sequence = 0; sequence < postsPerWorker; ++sequence)
                {
                    RCPtr<ZV::LNotificationCenter> center = ZV::GetApplicationNotificationCenter();
                    ZV::PostNotification(center, u"NID_STRESS",
                                         RCPtr<LRefCountedObject>(new Stamp(worker, sequence)));
                }
            });
    start = true;

    // Churn registrations on the same centre while the posts arrive.
    Log log;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int round = 0;
    while (counter->received < workers * postsPerWorker && std::chrono::steady_clock::now() < deadline)
    {
        RCPtr<Recorder> passer = MakeRecorder("passer", log);
        passer->RegisterHandler(ZV::GetApplicationNotificationCenter(), u"NID_STRESS",
                                (++round % 2) ? 0 : LNotificationDistributor::LatestOnly);
        LNotificationCenterManager::GetInstance()->ProcessQueues(round % 3 == 0);
        passer->UnregisterAll();
        log.clear();
    }
    for (auto& thread : threads)
        thread.join();
    LNotificationCenterManager::GetInstance()->ProcessQueues(false);

    EXPECT_EQ(counter->received, workers * postsPerWorker);
    EXPECT_FALSE(counter->outOfOrder);
    counter->UnregisterAll();
    LNotificationCenterManager::GetInstance() = nullptr;
    LNotification::SetPooling(false);
}

} // namespace
