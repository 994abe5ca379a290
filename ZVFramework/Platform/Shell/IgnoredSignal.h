#pragma once
// A signal that the process ignores while the object lives; the action it had before comes back after.
// Ignoring SIGXFSZ makes a write past the process's file size limit fail (EFBIG), as a write to a full
// disk fails, where its default action would end the process. The action is the process's: make and
// destroy these on one thread, in reverse order.

#include <signal.h>

namespace ZV::Platform
{

class CIgnoredSignal final
{
public:
    explicit CIgnoredSignal(int signal);
    ~CIgnoredSignal();
    CIgnoredSignal(const CIgnoredSignal&) = delete;
    CIgnoredSignal& operator=(const CIgnoredSignal&) = delete;

private:
    int mSignal;
    struct sigaction mPrevious = {};
    // False for a number that names no signal, or one that cannot be ignored: nothing to put back.
    bool mIgnored;
};

} // namespace ZV::Platform
