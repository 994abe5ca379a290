#include "ZVFramework/Application/DebugConsoleOption.h"

#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <algorithm>
#include <charconv>

namespace ZV
{

DebugConsoleOption ParseDebugConsoleOption(std::string_view commandLine)
{
    std::string upper(commandLine);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    DebugConsoleOption option;
    if (upper.find("-DEBUG_CONSOLE") == std::string::npos)
        return option;
    constexpr std::string_view withPort = "-DEBUG_CONSOLE:";
    const std::size_t at = upper.find(withPort);
    if (at == std::string::npos)
    {
        option.Kind = DebugConsoleOption::Target::Console;
        return option;
    }
    const std::size_t start = at + withPort.size();
    const std::size_t colon = upper.find(':', start);
    const std::size_t blank = upper.find(' ', start);
    const std::size_t end = colon != std::string::npos ? colon : std::min(blank, upper.size());
    if (end - start < 2)
        return option;
    option.Kind = DebugConsoleOption::Target::Network;
    std::from_chars(upper.data() + start, upper.data() + end, option.Port);
    if (colon != std::string::npos && colon < blank)
        option.Host = upper.substr(colon + 1, std::min(blank, upper.size()) - colon - 1);
    return option;
}

void ApplyDebugConsoleOption(const DebugConsoleOption& option)
{
    switch (option.Kind)
    {
    case DebugConsoleOption::Target::Console:
        OpenDebugConsole();
        break;
    case DebugConsoleOption::Target::Network:
        DebugStreams::SetUdpTarget(option.Host.empty() ? nullptr : option.Host.c_str(), option.Port);
        break;
    case DebugConsoleOption::Target::None:
        break;
    }
}

} // namespace ZV
