#pragma once
// The rows of the framework's control-type table that this library's classes
// fill, in registration order, for RegisterFrameworkControlTypes.

#include "ZVFramework/ControlBase/ControlCreators.h"

#include <span>

namespace ZV
{

std::span<const ControlTypeRegistration> GetViewControlTypes();

} // namespace ZV
