#pragma once
// Notification identifiers: every distinct "NID_" name is stored once in a
// process-wide table and the pointer to the stored text is the identifier, so
// identifiers compare by pointer. Names are matched exactly (case counts) and
// never removed; an identifier stays valid, and its text never moves, until the
// process ends. Any thread may intern and look up names.
//
// Lock order: the name lock is innermost towards the queue lock and the
// registration lock; it is never held together with either.

#include "ZVFramework/System/Mutex.h"
#include "ZVFramework/Utilities/Storage/StringArray.h"

namespace ZV
{

using NotificationID = const char16_t*;

// The identifier of a name; null for a null or empty name. An identifier
// interns to itself.
NotificationID InternNotificationID(const char16_t* name);

// The name table; read it only while holding the name lock.
StringArrayT<char16_t, char>& GetNotificationIDTable();

// The lock of the name table and of the notification pool. It is recursive:
// creation holds it while interning takes it again.
Mutex& GetNotificationNameLock();

// The name of an identifier (sharing the table's buffer), or the empty string
// when the pointer is not an identifier. Returned by value because another
// thread's interning may move the table's entries.
String GetNotificationName(NotificationID id);

} // namespace ZV
