#include "MidiPortTestSupport.h"

#include "ZVFramework/Midi/MidiPortDirectory.h"

namespace ZV::Test
{
namespace
{

using MidiPortListTest = MidiPortFixture;

std::vector<std::u16string> Names(const StringArray& list)
{
    std::vector<std::u16string> names;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list.GetAtConst(i)->GetString());
    return names;
}

TEST_F(MidiPortListTest, InputsAndOutputsAreListedUnderUniqueNames)
{
    mBackend.AddInput(u"Veltra");
    mBackend.AddInput(u"Synth");
    mBackend.AddInput(u"Veltra");
    mBackend.AddOutput(u"Veltra");
    StringArray inputs;
    StringArray outputs;
    EXPECT_EQ(ListMidiInputPorts(inputs), S_OK);
    EXPECT_EQ(ListMidiOutputPorts(outputs), S_OK);
    EXPECT_EQ(Names(inputs), (std::vector<std::u16string>{u"Veltra (1)", u"Veltra (2)", u"Synth"}));
    EXPECT_EQ(Names(outputs), std::vector<std::u16string>{u"Veltra"});
}

TEST_F(MidiPortListTest, AnUnpluggedDeviceIsNoLongerListed)
{
    mBackend.AddInput(u"Veltra").Unplug();
    mBackend.AddInput(u"Synth");
    StringArray inputs;
    EXPECT_EQ(ListMidiInputPorts(inputs), S_OK);
    EXPECT_EQ(Names(inputs), std::vector<std::u16string>{u"Synth"});
}

} // namespace
} // namespace ZV::Test
