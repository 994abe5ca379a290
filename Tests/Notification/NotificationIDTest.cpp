#include "ZVFramework/Notification/NotificationID.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ZV::InternNotificationID;

TEST(NotificationID, InterningIsByTextOnceAndByPointerAfterwards)
{
    std::u16string first = u"NID_INTERN_TEST";
    std::u16string second = first;
    ZV::NotificationID id = InternNotificationID(first.c_str());
    ASSERT_NE(id, nullptr);
    EXPECT_NE(id, first.c_str());
    EXPECT_EQ(InternNotificationID(second.c_str()), id);
    EXPECT_EQ(InternNotificationID(id), id);
    EXPECT_NE(InternNotificationID(u"NID_Intern_Test"), id);
}

TEST(NotificationID, NullAndEmptyNamesInternToNullAndAddNothing)
{
    ZV::CAutoLock lock(ZV::GetNotificationNameLock());
    std::uint32_t before = ZV::GetNotificationIDTable().GetCount();
    EXPECT_EQ(InternNotificationID(nullptr), nullptr);
    EXPECT_EQ(InternNotificationID(u""), nullptr);
    EXPECT_EQ(ZV::GetNotificationIDTable().GetCount(), before);
}

TEST(NotificationID, NamesAreFoundByPointerOnly)
{
    ZV::NotificationID id = InternNotificationID(u"NID_NAME_TEST");
    EXPECT_TRUE(ZV::GetNotificationName(id) == ZV::String(u"NID_NAME_TEST"));
    EXPECT_EQ(ZV::GetNotificationName(id).GetString(), id);
    EXPECT_TRUE(ZV::GetNotificationName(u"NID_NAME_TEST").IsEmpty());
    EXPECT_TRUE(ZV::GetNotificationName(nullptr).IsEmpty());
}

} // namespace
