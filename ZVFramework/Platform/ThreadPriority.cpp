#include "ZVFramework/Platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace ZV::Platform
{

void RunCurrentThreadInBackground()
{
    // On Linux the nice value belongs to the thread: the process's other threads keep theirs.
    constexpr int kLowestPriority = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
}

} // namespace ZV::Platform
