#include "ZVFramework/Midi/MidiPortDirectory.h"

#include "ZVFramework/Platform/Midi/MidiPlatform.h"

#include <vector>

namespace ZV
{

namespace
{

// The device names as the unique list numbers them, each with the device it stands for.
struct SNumberedDevice
{
    String mName;
    std::uint32_t mDevice;
};

// Repeated names (letter case counts) become " (1)", " (2)", ... at the place of their first
// occurrence; other names keep their order.
template <class Item, class NameOf, class Rename>
std::vector<Item> Number(std::vector<Item> items, NameOf nameOf, Rename rename)
{
    std::vector<Item> result;
    while (!items.empty())
    {
        const String name = nameOf(items.front());
        std::vector<Item> copies;
        for (auto it = items.begin(); it != items.end();)
        {
            if (nameOf(*it) == name)
            {
                copies.push_back(*it);
                it = items.erase(it);
            }
            else
                ++it;
        }
        if (copies.size() == 1)
        {
            result.push_back(copies.front());
            continue;
        }
        for (std::size_t k = 0; k < copies.size(); ++k)
            result.push_back(rename(copies[k], name + String::Format(u" (%d)", static_cast<int>(k + 1))));
    }
    return result;
}

template <class Caps, class GetCount, class GetCaps>
ZVRESULT ListPorts(StringArray& ports, GetCount getCount, GetCaps getCaps)
{
    StringArray raw;
    ZVRESULT result = S_OK;
    const std::uint32_t count = getCount();
    for (std::uint32_t device = 0; device < count; ++device)
    {
        Caps caps;
        if (getCaps(device, caps) != Platform::kMidiNoError)
        {
            result = E_FAIL;
            break;
        }
        raw.Add(String(caps.GetName().data()));
    }
    ports = MakeUniquePortNames(raw);
    return result;
}

// The index-th device whose lower-cased name contains the lower-cased base.
std::optional<std::uint32_t> FindContainingDevice(const std::vector<SNumberedDevice>& devices,
                                                  const String& base, std::int32_t index)
{
    const String needle = base.ToLower();
    std::int32_t seen = 0;
    for (const SNumberedDevice& device : devices)
    {
        if (device.mName.ToLower().Find(needle) < 0)
            continue;
        if (seen++ == index)
            return device.mDevice;
    }
    return std::nullopt;
}

} // namespace

ZVRESULT ListMidiInputPorts(StringArray& ports)
{
    return ListPorts<Platform::SMidiInCaps>(
        ports, [] { return Platform::MidiInGetDeviceCount(); },
        [](std::uint32_t device, Platform::SMidiInCaps& caps)
        { return Platform::MidiInGetCaps(device, caps); });
}

ZVRESULT ListMidiOutputPorts(StringArray& ports)
{
    return ListPorts<Platform::SMidiOutCaps>(
        ports, [] { return Platform::MidiOutGetDeviceCount(); },
        [](std::uint32_t device, Platform::SMidiOutCaps& caps)
        { return Platform::MidiOutGetCaps(device, caps); });
}

StringArray MakeUniquePortNames(StringArray names)
{
    std::vector<String> items;
    for (std::uint32_t i = 0; i < names.GetCount(); ++i)
        items.push_back(*names.GetAtConst(i));
    StringArray result;
    for (const String& name : Number(
             std::move(items), [](const String& item) { return item; },
             [](const String&, const String& numbered) { return numbered; }))
        result.Add(name);
    return result;
}

std::uint32_t MatchPortName(const StringArray& ports, const String& name, std::int32_t& position)
{
    const String wanted = name.ToLower();
    position = -1;
    std::uint32_t count = 0;
    for (std::int32_t i = ports.FindContaining(wanted, false, 0); i >= 0;
         i = ports.FindContaining(wanted, false, static_cast<std::uint32_t>(i) + 1))
    {
        if (ports.GetAtConst(static_cast<std::uint32_t>(i))->ToLower() == wanted)
        {
            position = i;
            return 1;
        }
        if (position < 0)
            position = i;
        ++count;
    }
    return count;
}

void ParsePortName(const String& name, String& base, std::int32_t& index)
{
    const int length = name.GetLength();
    // The first character of the suffix (a blank in numbered names) is not examined.
    for (const int suffix : {4, 5})
    {
        if (length < suffix || name[length - suffix + 1] != u'(' || name[length - 1] != u')')
            continue;
        index = name.Mid(length - suffix + 2, suffix - 3).ToInt() - 1;
        base = name.Left(length - suffix);
        return;
    }
    base = name;
    index = 0;
}

std::optional<std::uint32_t> ResolveMidiPortName(const String& name, std::uint32_t count,
                                                 const MidiDeviceNameQuery& query, String& deviceName)
{
    std::vector<SNumberedDevice> devices;
    for (std::uint32_t device = 0; device < count; ++device)
    {
        if (std::optional<String> found = query(device))
        {
            deviceName = *found;
            devices.push_back({*found, device});
        }
    }

    // The device that the name matches in the numbered list, exactly as the port object matched it:
    // an exact name must not open another device that merely contains it.
    const std::vector<SNumberedDevice> numbered = Number(
        devices, [](const SNumberedDevice& device) { return device.mName; },
        [](SNumberedDevice device, const String& numberedName)
        {
            device.mName = numberedName;
            return device;
        });
    StringArray list;
    for (const SNumberedDevice& device : numbered)
        list.Add(device.mName);
    std::int32_t position = -1;
    std::optional<std::uint32_t> chosen;
    if (MatchPortName(list, name, position) == 1)
        chosen = numbered[static_cast<std::size_t>(position)].mDevice;
    else
    {
        String base;
        std::int32_t index = 0;
        ParsePortName(name, base, index);
        chosen = FindContainingDevice(devices, base, index);
    }
    if (chosen)
        for (const SNumberedDevice& device : devices)
            if (device.mDevice == *chosen)
                deviceName = device.mName;
    return chosen;
}

} // namespace ZV
