#include "ZVFramework/Notification/NotificationID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ZV::InternNotificationID;

ZV::String GrowthName(int i)
{
    return ZV::String::Format(u"NID_GROWTH_TEST_%d", i);
}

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

TEST(NotificationID, IdentifiersHoldWhileTheTableGrows)
{
    ZV::NotificationID id = InternNotificationID(u"NID_GROWTH_TEST");
    std::vector<ZV::NotificationID> others;
    for (int i = 0; i < 1000; ++i)
        others.push_back(InternNotificationID(GrowthName(i).GetString()));
    EXPECT_EQ(InternNotificationID(std::u16string(u"NID_GROWTH_TEST").c_str()), id);
    EXPECT_EQ(ZV::GetNotificationName(id).GetString(), id);
    for (int i = 0; i < 1000; ++i)
    {
        const ZV::String name = GrowthName(i);
        EXPECT_EQ(InternNotificationID(name.GetString()), others[i]);
        EXPECT_TRUE(ZV::GetNotificationName(others[i]) == name);
    }
}

} // namespace
