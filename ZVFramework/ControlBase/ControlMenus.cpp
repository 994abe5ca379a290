// LControl: the context menus that its string table describes, the menu a
// right click opens and the forwarding of its commands to the hot keys.

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"

#include <set>
#include <string_view>

namespace ZV
{

namespace
{

const String kContextMenuPrefix(u"CONTEXT_MENU");

// Cuts the first n characters from every key.
void CutKeys(StringPairArray& pairs, int n)
{
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        String& key = pairs.GetAt(i)->first;
        key = key.Mid(n);
    }
}

bool WindowHotKeysKnow(const RCPtr<LRootWindow>& window, const String& command)
{
    return window && window->GetHotKeyManager()->GetBindings().Contains(command);
}

bool ApplicationHotKeysKnow(const String& command)
{
    const IApplicationServices* application = GetApplicationServices();
    // The manager is gone once the application has shut down.
    return application && application->GetGlobalHotKeyManager() &&
           application->GetGlobalHotKeyManager()->GetBindings().Contains(command);
}

void AppendMenu(RCPtrArray<LMenuDescriptor, 1, 0>& menus, StringPairArray& pairs, int cut)
{
    CutKeys(pairs, cut);
    menus.Add(LMenuDescriptor::BuildFromPairs(pairs));
}

} // namespace

std::int32_t LControl::CreateContextMenuDescriptors(RCPtrArray<LMenuDescriptor, 1, 0>& menus)
{
    RCPtr<LStringTable> table;
    if (!GetStringTable(table))
        return 1;
    StringPairArray pairs;
    const String dotted = kContextMenuPrefix + String(u".");
    table->GetEntriesWithPrefix(dotted, pairs);
    if (pairs.GetCount() != 0)
    {
        AppendMenu(menus, pairs, dotted.GetLength());
        return 1;
    }
    table->GetEntriesWithPrefix(kContextMenuPrefix, pairs);
    std::set<String> names;
    for (std::uint32_t i = 0; i != pairs.GetCount(); ++i)
    {
        const std::u16string_view key(pairs.GetAtConst(i)->first.GetString());
        const std::size_t dot = key.find(u'.');
        if (dot != std::u16string_view::npos)
            names.insert(String(std::u16string(key.substr(0, dot)).c_str()));
    }
    // Each menu is fetched with its name and the dot, so that "CONTEXT_MENU1"
    // does not also take the keys of "CONTEXT_MENU10".
    for (const String& name : names)
    {
        const String prefix = name + String(u".");
        table->GetEntriesWithPrefix(prefix, pairs);
        AppendMenu(menus, pairs, prefix.GetLength());
    }
    return 1;
}

ZVRESULT LControl::SetContextMenuDescriptor(const RCPtr<LMenuDescriptor>& menu)
{
    if (mContextMenuDescriptor)
        HookMenuCommands(mContextMenuDescriptor, false);
    mContextMenuDescriptor = menu;
    if (menu)
        HookMenuCommands(menu, true);
    return S_OK;
}

ZVRESULT LControl::HookMenuCommands(const RCPtr<LMenuDescriptor>& menu, bool hook)
{
    if (!menu)
        return E_INVALIDARG;
    if (!mHandler)
        mHandler = MakeRC<LNotificationHandler<LControl>>(this);
    const RCPtr<LRootWindow>& window = GetRootWindow();
    const auto& items = menu->GetItems();
    for (std::uint32_t i = 0; i != items.GetCount(); ++i)
    {
        const RCPtr<LMenuItemDescriptor>& item = *items.GetAtConst(i);
        if (item->GetItems().GetCount() != 0)
        {
            HookMenuCommands(item, hook);
            continue;
        }
        const String& command = item->GetCommand();
        if (command.IsEmpty() || !(WindowHotKeysKnow(window, command) || ApplicationHotKeysKnow(command)))
            continue;
        if (hook)
            mHandler->RegisterDirectHandler(&LControl::ForwardMenuCommand, command.GetString());
        else
            mHandler->UnregisterHandler(nullptr, command.GetString());
    }
    return S_OK;
}

int LControl::ForwardMenuCommand(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification)
{
    const String name = GetNotificationName(notification->GetID());
    const RCPtr<LRootWindow>& window = GetRootWindow();
    const IApplicationServices* application = GetApplicationServices();
    RCPtr<LNotificationReceiver> target;
    if (WindowHotKeysKnow(window, name))
        target = window->GetHotKeyManager()->GetTarget();
    else if (application && application->GetGlobalHotKeyManager())
        target = application->GetGlobalHotKeyManager()->GetTarget();
    if (target)
        target->ReceiveNotification(nullptr, LNotification::Create(name.GetString(), LNotification::GetEmptyPayload()));
    return 1;
}

} // namespace ZV
