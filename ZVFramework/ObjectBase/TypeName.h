#pragma once

#include <string>
#include <typeinfo>

namespace ZV
{

// A type's name as the framework's texts spell it: "class " and the qualified
// name ("class ZV::LIBuffer").
std::string TypeName(const std::type_info& type);

} // namespace ZV
