#pragma once
// For tests whose application stands in for the main window: a root window
// without an operating-system window, in which start-up can make the skin's
// main control (registered as a plain control when its type has no creator).

namespace ZV
{
class LFrameworkApp;
}

namespace ZV::Testing
{

void AddWindowlessMainWindow(LFrameworkApp& application);

} // namespace ZV::Testing
