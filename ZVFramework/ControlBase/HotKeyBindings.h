#pragma once
// One table of hot keys: key codes bound to notification names, read from
// string-table entries "<prefix>.<notification name>" whose texts are key
// texts ("Ctrl+VKEY_C"). A key combination is bound to at most one
// notification of a table: the first binding wins and later ones are refused,
// so the order of the search never changes its answer. The empty key code is
// never bound. A plain value of its owner (a control, a hot-key manager);
// user-interface thread.

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/Notification/NotificationID.h"
#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Utilities/Storage/Array.h"

#include <map>

namespace ZV
{

class LStringTable;

class HotKeyBindings final
{
public:
    // Binds every entry whose key begins with prefix + "." (case counts), in
    // ascending key order; a refused binding is skipped. E_INVALIDARG without a table.
    ZVRESULT LoadFromStringTable(const LStringTable* table, const String& prefix);
    // 0 when bound; E_INVALIDARG for the empty key code, a key already bound
    // here (to any notification) or an empty name.
    ZVRESULT AddBinding(const KeyCode& key, const String& notificationName);
    // The notification bound to a matching key code, or the empty text.
    String FindNotification(const KeyCode& key) const;
    bool Contains(const String& notificationName) const;
    // Empty for an empty or unbound name.
    Array<KeyCode> GetKeyCodes(const String& notificationName) const;
    // The empty key code for an empty or unbound name.
    KeyCode GetFirstKeyCode(const String& notificationName) const;
    void Clear() { mBindings.clear(); }
    bool IsEmpty() const { return mBindings.empty(); }

private:
    const Array<KeyCode>* Find(const String& notificationName) const;

    // Interned identifiers compare by identity.
    std::map<NotificationID, Array<KeyCode>> mBindings;
};

} // namespace ZV
