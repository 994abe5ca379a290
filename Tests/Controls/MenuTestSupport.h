#pragma once
// Pieces of skin the menu tests share.

#include "Controls/ControlsTestSupport.h"

namespace ZVTest
{

// A menu row 10 high: a check box at its left, the hot-key label at its right.
inline std::string MenuRow()
{
    return Control("Framework.MenuItem", "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"10\"",
                   Control("Framework.Label", "hotKeyLabel", At(40, 0, 20, 10)) +
                       Control("Framework.Button", "checkBox", At(1, 1, 8, 8), "", Param("AUTO_VALUE_SET", "true"),
                               "States14"),
                   "", "States14");
}

} // namespace ZVTest
