#include "ZVFramework/Notification/NotificationID.h"

namespace ZV
{

Mutex& GetNotificationNameLock()
{
    // Never destroyed: notifications are released until the very end of the process.
    static Mutex* lock = new Mutex;
    return *lock;
}

StringArrayT<char16_t, char>& GetNotificationIDTable()
{
    static auto* table = new StringArrayT<char16_t, char>;
    return *table;
}

namespace
{

// The index of the entry whose text is that very pointer, or -1.
std::int32_t FindByPointer(NotificationID id)
{
    return GetNotificationIDTable().FindByData(id);
}

} // namespace

NotificationID InternNotificationID(const char16_t* name)
{
    if (!name || name[0] == 0)
        return nullptr;
    CAutoLock lock(GetNotificationNameLock());
    auto& table = GetNotificationIDTable();
    if (FindByPointer(name) >= 0)
        return name;
    String copy(name);
    std::int32_t index = table.Find(copy, true, 0);
    if (index < 0)
    {
        table.Add(copy);
        index = static_cast<std::int32_t>(table.GetCount()) - 1;
    }
    return table.GetAt(static_cast<std::uint32_t>(index))->GetString();
}

String GetNotificationName(NotificationID id)
{
    CAutoLock lock(GetNotificationNameLock());
    std::int32_t index = FindByPointer(id);
    return index < 0 ? String() : *GetNotificationIDTable().GetAt(static_cast<std::uint32_t>(index));
}

} // namespace ZV
