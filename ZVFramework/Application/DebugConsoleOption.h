#pragma once
// The "-DEBUG_CONSOLE" option of the command line, which points the trace
// streams at standard error ("-DEBUG_CONSOLE") or at a UDP port
// ("-DEBUG_CONSOLE:9000" or "-DEBUG_CONSOLE:9000:host"). Pure functions; any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZV
{

struct DebugConsoleOption
{
    enum class Target
    {
        // No option, or a port text shorter than two characters: nothing is set up.
        None,
        Console,
        Network,
    };
    Target Kind = Target::None;
    std::int32_t Port = 0;
    // Empty for the trace streams' default host.
    std::string Host;
};

// Reads the option from the command line in UTF-8; letters of the option and
// of the host count in upper case.
DebugConsoleOption ParseDebugConsoleOption(std::string_view commandLine);

// Points the trace streams as the option says.
void ApplyDebugConsoleOption(const DebugConsoleOption& option);

} // namespace ZV
