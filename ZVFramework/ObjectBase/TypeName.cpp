#include "ZVFramework/ObjectBase/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ZV
{

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return "class " + std::string(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace ZV
