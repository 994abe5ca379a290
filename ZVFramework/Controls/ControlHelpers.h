#pragma once
// Small helpers the controls share: edges of condition bits and the
// application clock in seconds.

#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/ControlParams.h"

namespace ZV
{

inline bool ConditionTurnedOn(const LConditionsParam& conditions, std::uint32_t bit)
{
    return (conditions.GetNewConditions() & bit) && !(conditions.GetOldConditions() & bit);
}

inline bool ConditionTurnedOff(const LConditionsParam& conditions, std::uint32_t bit)
{
    return !(conditions.GetNewConditions() & bit) && (conditions.GetOldConditions() & bit);
}

// The application's elapsed time; 0 without an application.
inline double ElapsedSeconds()
{
    LFrameworkApp* application = GetApplication();
    return application ? application->GetElapsedTime() : 0.0;
}

} // namespace ZV
