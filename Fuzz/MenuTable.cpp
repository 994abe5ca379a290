// A menu table as a string table holds it: one "key=text" line per entry, built into a menu as a popup
// menu or a context menu builds it. However its submenus list one another, the menu stays within the
// bound on the entries a table may build.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/ControlBase/MenuDescriptor.h"

#include <cstdint>
#include <string_view>

using namespace ZV;

namespace
{

std::size_t CountItems(const LMenuDescriptor& menu)
{
    std::size_t count = menu.GetItems().GetCount();
    for (std::uint32_t i = 0; i != menu.GetItems().GetCount(); ++i)
        count += CountItems(**menu.GetItems().GetAtConst(i));
    return count;
}

String Text(std::string_view utf8)
{
    String text;
    text.AssignNarrow(utf8.data(), static_cast<int>(utf8.size()));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    StringPairArray pairs;
    while (!rest.empty())
    {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        const std::size_t equals = line.find('=');
        pairs.Add({Text(line.substr(0, equals)),
                   equals == std::string_view::npos ? String() : Text(line.substr(equals + 1))});
    }
    const RCPtr<LMenuDescriptor> menu = LMenuDescriptor::BuildFromPairs(pairs);
    ZVFuzz::Require(menu && CountItems(*menu) <= 4096);
    return 0;
}
