#include "Tests/Support/WindowlessMainWindow.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlCreators.h"
#include "ZVFramework/ControlBase/RootWindow.h"

namespace ZV::Testing
{

void AddWindowlessMainWindow(LFrameworkApp& application)
{
    if (const RCPtr<LControlFactory>& factory = application.GetControlFactory())
        factory->RegisterControlCreateFunction(u"Kestrane.MainControl", &CreateControlInstance<LControl>);
    application.AddRootWindow(LRootWindow::Create(nullptr, nullptr));
}

} // namespace ZV::Testing
