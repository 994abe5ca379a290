#pragma once
// The signals that end the program (a log-out's SIGTERM, Ctrl+C's SIGINT, a closed terminal's SIGHUP),
// for the tests that start it: a program started so has their default action, however the test itself
// was started (a shell's background job ignores SIGINT, and a program keeps what it inherits ignored).

#include <signal.h>

#include <algorithm>
#include <vector>

namespace ZVTest
{

// The ending signals but the ones given: with POSIX_SPAWN_SETSIGDEF, those the started program has
// with their default action.
inline sigset_t EndingSignalsBut(const std::vector<int>& excluded = {})
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        if (std::find(excluded.begin(), excluded.end(), signal) == excluded.end())
            sigaddset(&signals, signal);
    }
    return signals;
}

} // namespace ZVTest
