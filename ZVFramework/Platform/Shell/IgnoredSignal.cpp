#include "ZVFramework/Platform/Shell/IgnoredSignal.h"

namespace ZV::Platform
{

CIgnoredSignal::CIgnoredSignal(int signal) : mSignal(signal)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(mSignal, &ignore, &mPrevious);
}

CIgnoredSignal::~CIgnoredSignal()
{
    ::sigaction(mSignal, &mPrevious, nullptr);
}

} // namespace ZV::Platform
