#include "ZVFramework/ObjectBase/Exception.h"

#include <charconv>
#include <cstdint>

namespace ZV
{

const char* ExceptionBase::what() const noexcept
{
    if (auto* standard = dynamic_cast<const std::exception*>(this))
        return standard->what();
    return "Unknown exception";
}

std::string ResultToString(ZVRESULT code)
{
    char digits[65];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(code), 16).ptr;
    for (char* c = digits; c != end; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    return "ZVRESULT = " + std::string(digits, end);
}

std::string ErrorText(std::string_view kind, std::string_view message, const RaiseSite& site)
{
    std::string text(kind);
    if (!message.empty())
        text.append(" : ").append(message);
    text.append(" : ").append(site.function);
    text.append(" : ").append(site.path);
    text.append(" : Line ").append(std::to_string(site.line));
    return text;
}

void RaiseNullPointer(std::string_view message, const RaiseSite& site)
{
    std::string kind = "Runtime Error : Null Pointer";
    throw Exception<std::runtime_error>(ErrorText(kind, message, site));
}

void RaiseBadAlloc()
{
    throw Exception<std::bad_alloc>();
}

} // namespace ZV
