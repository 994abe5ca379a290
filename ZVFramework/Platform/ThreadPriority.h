#pragma once
// The calling thread's share of the processor. Any thread.

namespace ZV::Platform
{

// Lowers the calling thread to the least priority the system grants without privileges, so that it
// runs only where the program's other threads and other programs leave a core free. It cannot be
// raised again. A system that refuses leaves the thread as it was, which changes nothing but speed.
void RunCurrentThreadInBackground();

} // namespace ZV::Platform
