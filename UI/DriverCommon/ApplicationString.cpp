#include "UI/DriverCommon/ApplicationString.h"

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/StringTable.h"

namespace ZV
{

String GetApplicationString(const String& key)
{
    String text;
    LFrameworkApp* application = GetApplication();
    if (!application || !application->GetControlFactory())
        return text;
    RCPtr<LStringTable> table;
    if (application->GetControlFactory()->GetApplicationStringTable(table))
        table->GetString(key, text);
    return text;
}

} // namespace ZV
