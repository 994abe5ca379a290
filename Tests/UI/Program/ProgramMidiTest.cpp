// The MIDI back end the program's start-up chooses from VELTRA_MIDI: "simulated" puts a simulated
// keyboard behind the MIDI functions for the chooser's lifetime; any other value, or none, leaves
// the back end as it was (in the program, the ALSA sequencer).
#include "UI/Program/ProgramMidi.h"

#include "Platform/ScopedVariable.h"
#include "ZVFramework/Platform/Midi/MidiLayer.h"
#include "ZVFramework/Platform/Midi/MidiPlatform.h"
#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ZV;
using namespace ZV::Platform;

// The names of the input devices the MIDI functions list now.
std::u16string InputNames()
{
    std::u16string names;
    for (std::uint32_t device = 0; device < MidiInGetDeviceCount(); ++device)
    {
        SMidiInCaps caps{};
        EXPECT_EQ(MidiInGetCaps(device, caps), kMidiNoError);
        names += std::u16string(caps.GetName()) + u";";
    }
    return names;
}

// A layer of the test's own, so that "unchanged" never depends on the machine's ALSA ports.
class ProgramMidi : public testing::Test
{
protected:
    CVirtualMidiBackend mBackend;
    CVirtualMidiInput& mProbe{mBackend.AddInput(u"Probe")};
    CMidiLayer mLayer{mBackend};
    CMidiLayerScope mScope{mLayer};
};

TEST_F(ProgramMidi, SimulatedPutsTheKeyboardBehindTheMidiFunctionsForItsLifetime)
{
    {
        CProgramMidi midi("simulated");
        ASSERT_TRUE(midi.IsSimulated());
        ASSERT_NE(midi.GetSimulatedKeyboard(), nullptr);
        EXPECT_EQ(InputNames(), u"Veltra;");
        EXPECT_EQ(MidiOutGetDeviceCount(), 1u);
    }
    EXPECT_EQ(InputNames(), u"Probe;");
}

TEST_F(ProgramMidi, AnyOtherChoiceLeavesTheBackEndAsItWas)
{
    for (const char* choice : {static_cast<const char*>(nullptr), "", "alsa", "Simulated", "simulated "})
    {
        CProgramMidi midi(choice);
        EXPECT_FALSE(midi.IsSimulated()) << (choice ? choice : "unset");
        EXPECT_EQ(midi.GetSimulatedKeyboard(), nullptr);
        EXPECT_EQ(InputNames(), u"Probe;");
    }
}

TEST_F(ProgramMidi, TheChoiceIsReadFromTheEnvironment)
{
    {
        const ScopedVariable variable("VELTRA_MIDI", "simulated");
        EXPECT_TRUE(CProgramMidi().IsSimulated());
    }
    const ScopedVariable unset("VELTRA_MIDI", nullptr);
    EXPECT_FALSE(CProgramMidi().IsSimulated());
}

} // namespace
