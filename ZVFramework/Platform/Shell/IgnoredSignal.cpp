#include "ZVFramework/Platform/Shell/IgnoredSignal.h"

namespace ZV::Platform
{

namespace
{

bool Ignore(int signal, struct sigaction& previous)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ::sigaction(signal, &ignore, &previous) == 0;
}

} // namespace

CIgnoredSignal::CIgnoredSignal(int signal) : mSignal(signal), mIgnored(Ignore(signal, mPrevious)) {}

CIgnoredSignal::~CIgnoredSignal()
{
    if (mIgnored)
        ::sigaction(mSignal, &mPrevious, nullptr);
}

} // namespace ZV::Platform
