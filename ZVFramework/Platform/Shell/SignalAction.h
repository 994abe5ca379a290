#pragma once
// What the process does on a signal now. A program started with a signal ignored keeps it so (as
// nohup starts one): it watches only signals whose action is still the default. Any thread.

namespace ZV::Platform
{

// Whether the signal has its default action: neither ignored nor caught. False for a number that
// names no signal.
bool HasDefaultSignalAction(int signal);

} // namespace ZV::Platform
