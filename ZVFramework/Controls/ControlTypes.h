#pragma once
// The rows of the framework's control-type table that this library's classes
// fill: the button, the list box and its rows, the scroll bar, the slider, the
// panels and the label, in registration order, for RegisterFrameworkControlTypes.

#include "ZVFramework/ControlBase/ControlCreators.h"

#include <span>

namespace ZV
{

std::span<const ControlTypeRegistration> GetViewControlTypes();

} // namespace ZV
