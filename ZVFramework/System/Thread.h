#pragma once
// ZV::Thread owns one thread, created suspended behind a start gate and let go by
// Resume. The routine and the thread's bookkeeping live in a control block that the
// thread shares, so a thread that outlives its Thread object never touches freed
// memory: a Thread destroyed while its thread runs detaches it instead of ending the
// process. The owner drives it from one thread; HasEnded and Wait may be called from
// any thread. A thread never waits for itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace ZV
{

class Thread
{
public:
    // The thread's work; its result is the thread's exit code.
    using Routine = std::function<std::uint32_t()>;

    static constexpr std::int32_t kPriorityIdle = -15;
    static constexpr std::int32_t kPriorityLowest = -2;
    static constexpr std::int32_t kPriorityBelowNormal = -1;
    static constexpr std::int32_t kPriorityNormal = 0;
    static constexpr std::int32_t kPriorityAboveNormal = 1;
    static constexpr std::int32_t kPriorityHighest = 2;
    static constexpr std::int32_t kPriorityTimeCritical = 15;

    // Creates the thread suspended. A creation failure is not reported: every later
    // operation then fails (waits answer false at once).
    explicit Thread(Routine routine);
    // Never waits for a running thread: it detaches it. A thread never resumed is
    // released from its gate without running the routine.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Resume();
    // Priorities and the priority boost are recorded; the scheduler is left alone,
    // as it refuses such changes to ordinary processes.
    bool SetPriority(std::int32_t priority);
    bool SetPriorityBoost(bool allow);
    std::int32_t GetPriority() const;
    bool GetPriorityBoost() const;

    bool HasEnded() const;
    // True when the thread ended within the time-out; false at once on the thread itself.
    bool Wait(std::uint32_t timeoutMs);
    bool IsCurrent() const { return std::this_thread::get_id() == mThread.get_id(); }

private:
    struct Control;

    std::shared_ptr<Control> mControl; // null when the thread could not be created
    std::thread mThread;
};

} // namespace ZV
