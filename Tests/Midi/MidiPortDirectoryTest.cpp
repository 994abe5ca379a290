#include "ZVFramework/Midi/MidiPortDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ZV
{
namespace
{

StringArray List(std::initializer_list<const char16_t*> names)
{
    StringArray list;
    for (const char16_t* name : names)
        list.Add(String(name));
    return list;
}

std::vector<std::u16string> Names(const StringArray& list)
{
    std::vector<std::u16string> names;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list.GetAtConst(i)->GetString());
    return names;
}

TEST(MidiPortDirectory, RepeatedNamesAreNumberedAtTheirFirstPlace)
{
    const struct
    {
        StringArray names;
        std::vector<std::u16string> unique;
    } cases[] = {
        {List({u"A", u"B", u"A"}), {u"A (1)", u"A (2)", u"B"}},
        {List({u"veltra", u"VELTRA"}), {u"veltra", u"VELTRA"}},
        {List({u"Veltra", u"Veltra"}), {u"Veltra (1)", u"Veltra (2)"}},
        {List({u"Veltra", u"Veltra Keys", u"Veltra"}), {u"Veltra (1)", u"Veltra (2)", u"Veltra Keys"}},
        {List({}), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(MakeUniquePortNames(c.names)), c.unique);
}

TEST(MidiPortDirectory, AnExactNameWinsOverEveryContainingOne)
{
    const struct
    {
        StringArray ports;
        const char16_t* name;
        std::uint32_t count;
        std::int32_t position;
    } cases[] = {
        {List({u"XVeltra", u"Veltra"}), u"Veltra", 1, 1},
        {List({u"Veltra", u"Veltra Keys"}), u"vELTRA", 1, 0},
        {List({u"Veltra Keys", u"Veltra"}), u"VELTRA", 1, 1},
        {List({u"Veltra", u"Veltra Keys"}), u"Velt", 2, 0},
        {List({u"veltra", u"VELTRA"}), u"Veltra", 1, 0},
        {List({u"Veltra (1)", u"Veltra (2)"}), u"Veltra", 2, 0},
        {List({u"Veltra (1)", u"Veltra (2)"}), u"Veltra (2)", 1, 1},
        {List({u"Other", u"My Veltra Keys"}), u"veltra", 1, 1},
        {List({u"Other", u"Synth"}), u"Veltra", 0, -1},
        {List({u"Other", u"Synth", u"Third"}), u"", 3, 0},
        {List({}), u"Veltra", 0, -1},
    };
    for (const auto& c : cases)
    {
        std::int32_t position = 42;
        EXPECT_EQ(MatchPortName(c.ports, String(c.name), position), c.count)
            << String(c.name).ToNarrow().GetString();
        EXPECT_EQ(position, c.position) << String(c.name).ToNarrow().GetString();
    }
}

TEST(MidiPortDirectory, ASuffixOfOneOrTwoDigitsSelectsTheNthDevice)
{
    const struct
    {
        const char16_t* name;
        const char16_t* base;
        std::int32_t index;
    } cases[] = {
        {u"Veltra", u"Veltra", 0},
        {u"Veltra (2)", u"Veltra", 1},
        {u"Veltra (12)", u"Veltra", 11},
        {u"Veltra (123)", u"Veltra (123)", 0},
        {u"Veltra (x)", u"Veltra", -1},
        {u"Ab", u"Ab", 0},
        {u"(1)", u"(1)", 0},
        {u"X(3)", u"", 2},
        {u"", u"", 0},
    };
    for (const auto& c : cases)
    {
        String base;
        std::int32_t index = 42;
        ParsePortName(String(c.name), base, index);
        EXPECT_EQ(std::u16string(base.GetString()), c.base) << String(c.name).ToNarrow().GetString();
        EXPECT_EQ(index, c.index) << String(c.name).ToNarrow().GetString();
    }
}

// Devices by number; a device without a name fails its capabilities query.
MidiDeviceNameQuery Devices(std::vector<const char16_t*> names)
{
    return [names](std::uint32_t device) -> std::optional<String>
    {
        if (device >= names.size() || !names[device])
            return std::nullopt;
        return String(names[device]);
    };
}

TEST(MidiPortDirectory, ARequestedNameResolvesToTheDeviceTheMatchChose)
{
    const struct
    {
        std::vector<const char16_t*> devices;
        const char16_t* name;
        std::optional<std::uint32_t> device;
        const char16_t* deviceName;
    } cases[] = {
        // The exact name opens its own device, not an earlier one that merely contains it.
        {{u"XVeltra", u"Veltra"}, u"Veltra", 1, u"Veltra"},
        {{u"Veltra", u"Veltra Keys", u"Veltra"}, u"Veltra (2)", 2, u"Veltra"},
        {{u"Veltra", u"Veltra"}, u"veltra (1)", 0, u"Veltra"},
        {{u"Other", u"Veltra Keys"}, u"Veltra", 1, u"Veltra Keys"},
        {{u"veltra", u"VELTRA"}, u"VELTRA", 0, u"veltra"},
        // Names the list does not match resolve by the base name and the suffix's index.
        {{u"Veltra"}, u"Veltra (1)", 0, u"Veltra"},
        {{u"Veltra Keys", u"Veltra Pad"}, u"Veltra (2)", 1, u"Veltra Pad"},
        {{u"Veltra"}, u"Veltra (3)", std::nullopt, u"Veltra"},
        {{u"Other"}, u"Veltra", std::nullopt, u"Other"},
        {{nullptr, u"Veltra"}, u"Veltra", 1, u"Veltra"},
        {{}, u"Veltra", std::nullopt, u""},
    };
    for (const auto& c : cases)
    {
        String deviceName;
        EXPECT_EQ(ResolveMidiPortName(String(c.name), static_cast<std::uint32_t>(c.devices.size()),
                                      Devices(c.devices), deviceName),
                  c.device)
            << String(c.name).ToNarrow().GetString();
        EXPECT_EQ(std::u16string(deviceName.GetString()), c.deviceName)
            << String(c.name).ToNarrow().GetString();
    }
}

} // namespace
} // namespace ZV
