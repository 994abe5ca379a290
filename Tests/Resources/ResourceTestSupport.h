#pragma once
// Helpers of the resource tests: the factory loaded from the embedded
// documents, string tables found by their IDs, and the skin's descriptor tree
// walked by path.

#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ZVTest
{

using namespace ZV;

inline String Wide(std::string_view utf8)
{
    return ConvertFromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

inline std::string Utf8(const String& text)
{
    return text.ToNarrow().GetString();
}

// A factory that has loaded the program's string tables and skin.
inline RCPtr<LControlFactory> LoadedFactory(std::int32_t lcid = 0x0409)
{
    RCPtr<LControlFactory> factory = MakeRC<LControlFactory>(Wide("Veltra Editor"));
    EXPECT_EQ(factory->LoadApplicationResources(Wide("::"), lcid), S_OK);
    return factory;
}

// The table of an ID as the program asks for it: "Framework", "|Kestrane", or
// the class of the asking control's parent ("Kestrane" for a top-level
// control), "|" and the control's name. Empty when there is no such table.
inline RCPtr<LStringTable> FindTable(const LControlFactory& factory, std::string_view id)
{
    RCPtr<LStringTable> table;
    if (id == "Framework")
        return factory.GetFrameworkStringTable(table);
    const auto bar = id.find('|');
    const std::string_view owner = id.substr(0, bar);
    const String name = Wide(id.substr(bar + 1));
    if (owner.empty())
        return factory.GetApplicationStringTable(table);
    if (Wide(owner) == factory.GetApplicationName())
        return factory.GetControlStringTable(table, nullptr, name);
    const RCPtr<LControl> parent = MakeRC<LControl>(nullptr, Wide("parent"));
    parent->ApplyDescriptor(MakeRC<LControlDescriptor>(Wide(owner), Wide("parent"), nullptr));
    return factory.GetControlStringTable(table, parent, name);
}

// The text of a key, or "<absent>".
inline std::string TextOf(const RCPtr<LStringTable>& table, std::string_view key)
{
    String text(u"<absent>");
    if (table)
        table->GetString(Wide(key), text);
    return Utf8(text);
}

// The child of that name, or null.
inline const LControlDescriptor* FindChild(const LControlDescriptor& parent, std::string_view name)
{
    const auto& children = parent.GetSubControls();
    for (std::uint32_t i = 0; i < children.GetCount(); ++i)
    {
        if (Utf8(children.GetDataConst()[i]->GetName()) == name)
            return children.GetDataConst()[i].Get();
    }
    return nullptr;
}

// The descriptor at a path of names separated by "/" from the skin set's root, or null.
inline const LControlDescriptor* FindDescriptor(const LControlFactory& factory, std::string_view path)
{
    const LControlDescriptor* current = factory.GetSkinSets().GetDataConst()[0].Get();
    while (current && !path.empty())
    {
        const auto slash = path.find('/');
        current = FindChild(*current, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

// Every descriptor below the root, depth first, with its path.
inline void ForEachDescriptor(const LControlDescriptor& root,
                              const std::function<void(const LControlDescriptor&, const std::string&)>& visit,
                              const std::string& path = {})
{
    const auto& children = root.GetSubControls();
    for (std::uint32_t i = 0; i < children.GetCount(); ++i)
    {
        const LControlDescriptor& child = *children.GetDataConst()[i];
        const std::string childPath =
            path.empty() ? Utf8(child.GetName()) : path + "/" + Utf8(child.GetName());
        visit(child, childPath);
        ForEachDescriptor(child, visit, childPath);
    }
}

} // namespace ZVTest
