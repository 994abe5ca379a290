#include "ZVFramework/Application/StartupError.h"

#include "ZVFramework/ControlBase/StringTable.h"

namespace ZV
{

StartupErrorTexts GetStartupErrorTexts(const RCPtr<LStringTable>& frameworkStrings)
{
    StartupErrorTexts texts{u"The application encountered problems during startup and will now close.",
                            u"Error"};
    if (frameworkStrings)
    {
        frameworkStrings->GetString(u"STARTUP_ERROR", texts.Text);
        frameworkStrings->GetString(u"STARTUP_ERROR_CAPTION", texts.Caption);
    }
    return texts;
}

} // namespace ZV
