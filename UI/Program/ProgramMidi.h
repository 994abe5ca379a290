#pragma once
// The MIDI back end the program runs on, chosen once at start-up from the environment variable
// "VELTRA_MIDI": "simulated" installs, for this object's lifetime, a layer over the virtual back end
// with a simulated keyboard on it, so that the whole editor works without hardware; any other value,
// or none, leaves the ALSA sequencer in place. User-interface thread (made and destroyed there).

#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <optional>

namespace ZV
{

class CProgramMidi final
{
public:
    static constexpr const char* kVariable = "VELTRA_MIDI";
    static constexpr const char* kSimulated = "simulated";

    // The choice the variable's value (null when unset) makes.
    explicit CProgramMidi(const char* choice);
    // The choice of the process's environment.
    CProgramMidi();
    CProgramMidi(const CProgramMidi&) = delete;
    CProgramMidi& operator=(const CProgramMidi&) = delete;

    bool IsSimulated() const { return mSimulated.has_value(); }
    // The simulated keyboard; null on the ALSA sequencer.
    Platform::CSimulatedKeyboard* GetSimulatedKeyboard();

private:
    // Members in the order they must be made; destroyed in reverse, the scope first.
    struct SSimulated
    {
        SSimulated();

        Platform::CVirtualMidiBackend mBackend;
        Platform::CMidiLayer mLayer{mBackend};
        Platform::CSimulatedKeyboard mKeyboard{mBackend};
        Platform::CMidiLayerScope mScope{mLayer};
    };

    std::optional<SSimulated> mSimulated;
};

} // namespace ZV
