#include "UI/Program/ProgramMidi.h"

#include <cstdlib>
#include <string_view>

namespace ZV
{

CProgramMidi::SSimulated::SSimulated() = default;

CProgramMidi::CProgramMidi(const char* choice)
{
    if (choice && std::string_view(choice) == kSimulated)
        mSimulated.emplace();
}

CProgramMidi::CProgramMidi() : CProgramMidi(std::getenv(kVariable)) {}

Platform::CSimulatedKeyboard* CProgramMidi::GetSimulatedKeyboard()
{
    return mSimulated ? &mSimulated->mKeyboard : nullptr;
}

} // namespace ZV
