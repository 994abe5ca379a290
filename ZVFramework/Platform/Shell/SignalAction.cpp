#include "ZVFramework/Platform/Shell/SignalAction.h"

#include <signal.h>

namespace ZV::Platform
{

bool HasDefaultSignalAction(int signal)
{
    struct sigaction current = {};
    // A caught signal's handler shares its place with sa_handler, and is never null.
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

} // namespace ZV::Platform
