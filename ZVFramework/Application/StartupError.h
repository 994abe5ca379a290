#pragma once
// The texts of the box that reports a failed start-up or an error that ended
// the main loop: the built-in English texts, replaced by the framework string
// table's "STARTUP_ERROR" and "STARTUP_ERROR_CAPTION" where it has them.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

class LStringTable;

struct StartupErrorTexts
{
    String Text;
    String Caption;
};

// The table may be empty (start-up failed before the tables were loaded).
StartupErrorTexts GetStartupErrorTexts(const RCPtr<LStringTable>& frameworkStrings);

} // namespace ZV
