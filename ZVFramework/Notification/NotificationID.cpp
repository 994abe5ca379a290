#include "ZVFramework/Notification/NotificationID.h"

#include <string_view>
#include <unordered_map>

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

// Where each name of the table is, by its text pointer and by its text, so that interning and
// reverse lookup do not walk the whole table. Read and written under the name lock; it indexes the
// entries that were appended to the table since it last looked.
class NameIndex
{
public:
    // The index of the entry whose text is that very pointer, or -1.
    std::int32_t FindByPointer(NotificationID id)
    {
        CatchUp();
        const auto found = mByPointer.find(id);
        return found == mByPointer.end() ? -1 : found->second;
    }
    // The index of the first entry equal to the name, or -1.
    std::int32_t FindByText(std::u16string_view name)
    {
        CatchUp();
        const auto found = mByText.find(name);
        return found == mByText.end() ? -1 : found->second;
    }

private:
    void CatchUp()
    {
        const auto& table = GetNotificationIDTable();
        for (; mIndexed < table.GetCount(); ++mIndexed)
        {
            // An entry's text never moves, so the views stay valid when the table grows.
            const String& entry = *table.GetAtConst(mIndexed);
            const auto index = static_cast<std::int32_t>(mIndexed);
            mByPointer.insert_or_assign(entry.GetString(), index);
            mByText.emplace(std::u16string_view(entry.GetString(), entry.GetLength()), index);
        }
    }

    std::uint32_t mIndexed = 0;
    std::unordered_map<NotificationID, std::int32_t> mByPointer;
    std::unordered_map<std::u16string_view, std::int32_t> mByText;
};

NameIndex& GetNameIndex()
{
    // Never destroyed, as the table it indexes.
    static auto* index = new NameIndex;
    return *index;
}

} // namespace

NotificationID InternNotificationID(const char16_t* name)
{
    if (!name || name[0] == 0)
        return nullptr;
    CAutoLock lock(GetNotificationNameLock());
    NameIndex& index = GetNameIndex();
    if (index.FindByPointer(name) >= 0)
        return name;
    auto& table = GetNotificationIDTable();
    std::int32_t found = index.FindByText(name);
    if (found < 0)
    {
        table.Add(String(name));
        found = static_cast<std::int32_t>(table.GetCount()) - 1;
    }
    return table.GetAt(static_cast<std::uint32_t>(found))->GetString();
}

String GetNotificationName(NotificationID id)
{
    CAutoLock lock(GetNotificationNameLock());
    const std::int32_t index = GetNameIndex().FindByPointer(id);
    return index < 0 ? String() : *GetNotificationIDTable().GetAt(static_cast<std::uint32_t>(index));
}

} // namespace ZV
