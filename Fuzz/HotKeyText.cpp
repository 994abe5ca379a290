// Hot-key texts as a string table binds them ("Ctrl+VKEY_C", "Alt+[65]"): one text per line, each bound
// to one of a few notifications as a window's or the application's hot-key table binds it. Every key
// that a text names is found bound afterwards (to its own notification or an earlier one), and its
// texts can be made.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/ControlBase/HotKeyBindings.h"
#include "ZVFramework/ControlBase/StringTable.h"

#include <cstdint>
#include <string_view>
#include <vector>

using namespace ZV;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    LStringTable::Entries entries;
    std::vector<KeyCode> keys;
    for (int line = 0; !rest.empty(); ++line)
    {
        const std::string_view text = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), text.size() + 1));
        String wide;
        if (!text.empty())
            wide.AssignNarrow(text.data(), static_cast<int>(text.size()));
        // A few names only: notification names are interned for the life of the process.
        entries[String::Format(u"HOTKEY.%04d.NID_%d", line, line % 8)] = wide;
        const KeyCode key(wide);
        ZVFuzz::Require(key == KeyCode(wide));
        key.ToString();
        key.ToDisplayString();
        keys.push_back(key);
    }
    const auto table = MakeRC<LStringTable>(std::move(entries));
    HotKeyBindings bindings;
    bindings.LoadFromStringTable(table.Get(), String(u"HOTKEY"));
    for (const KeyCode& key : keys)
        ZVFuzz::Require(key.IsEmpty() == bindings.FindNotification(key).IsEmpty());
    return 0;
}
