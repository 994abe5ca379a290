#pragma once
// The MIDI port directory: lists the MIDI layer's input and output devices under unique names
// (repeated names numbered " (1)", " (2)", ...), matches a requested name against such a list (an
// entry that equals the name wins, otherwise every entry that contains it counts), and resolves a
// requested name, with its optional " (n)" suffix, to a device number to open. Names compare with
// their letters folded to lower case. Pure functions over the layer; any thread.

#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Utilities/Storage/StringArray.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ZV
{

// 0, or E_FAIL when a device's capabilities query failed; the list then holds the devices before it.
ZVRESULT ListMidiInputPorts(StringArray& ports);
ZVRESULT ListMidiOutputPorts(StringArray& ports);

// The names in order, each repeated name replaced by its numbered copies at its first place.
StringArray MakeUniquePortNames(StringArray names);

// 0 nothing matches, 1 exactly one does (its index in position), 2 or more the name is ambiguous.
// position is -1 when nothing matched.
std::uint32_t MatchPortName(const StringArray& ports, const String& name, std::int32_t& position);

// Splits a " (n)" or " (nn)" suffix off: the base name and the 0-based index (0 without a suffix).
void ParsePortName(const String& name, String& base, std::int32_t& index);

// The device name of a device number, or nothing when its capabilities query fails.
using MidiDeviceNameQuery = std::function<std::optional<String>(std::uint32_t device)>;

// The device that a requested name designates among count devices: the index-th device whose name
// contains the base name. Each examined device's name is left in deviceName.
std::optional<std::uint32_t> ResolveMidiPortName(const String& name, std::uint32_t count,
                                                 const MidiDeviceNameQuery& query, String& deviceName);

} // namespace ZV
