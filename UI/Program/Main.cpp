// The editor program: its set-up (the GTK shell services, the MIDI back end) around the framework's start-up.

#include "UI/Program/EditorProgram.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <string>
#include <string_view>

namespace
{

// The whole command line as one text, the program path first; an argument
// with a blank is quoted.
ZV::String CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view argument(argv[i]);
        if (i != 0)
            line += ' ';
        if (argument.find(' ') == std::string_view::npos)
            line += argument;
        else
            line += '"' + std::string(argument) + '"';
    }
    return ZV::ConvertFromUtf8(line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    ZV::CEditorProgram program;
    return program.Run(CommandLine(argc, argv));
}
