#include "ZVFramework/ControlBase/HotKeyBindings.h"
#include "Support/TestHelpers.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/GlobalHotKeyManager.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Notification/Notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ZV;

constexpr std::uint32_t VkC = 0x43;
constexpr std::uint32_t VkDelete = 0x2E;
constexpr std::uint32_t VkF4 = 0x73;

using ZVTest::Narrow;

KeyCode Pressed(std::uint32_t virtualKey, std::int32_t modifiers = 0)
{
    return KeyCode(virtualKey, true, false, modifiers);
}

RCPtr<LStringTable> Table(LStringTable::Entries entries)
{
    return MakeRC<LStringTable>(std::move(entries));
}

TEST(HotKeyBindings, APrefixTakesOnlyItsOwnKeysAndNeverTheLongerPrefixes)
{
    const RCPtr<LStringTable> table = Table({{u"GHK.NID_EDIT_DELETE_REQ", u"VKEY_DELETE"},
                                             {u"GHK_WIN.NID_EDIT_COPY_REQ", u"Ctrl+VKEY_C"},
                                             {u"GHK_MAC.NID_EDIT_COPY_REQ", u"COMMAND+VKEY_C"},
                                             {u"ghk.NID_LOWER_CASE", u"VKEY_F4"}});
    HotKeyBindings bindings;
    ASSERT_EQ(bindings.LoadFromStringTable(table.Get(), u"GHK"), 0);

    EXPECT_EQ(Narrow(bindings.FindNotification(Pressed(VkDelete))), "NID_EDIT_DELETE_REQ");
    EXPECT_TRUE(bindings.FindNotification(Pressed(VkC, KeyCode::ModCtrl)).IsEmpty());
    EXPECT_TRUE(bindings.FindNotification(Pressed(VkF4)).IsEmpty());
    EXPECT_FALSE(bindings.Contains(u"NID_EDIT_COPY_REQ"));

    ASSERT_EQ(bindings.LoadFromStringTable(table.Get(), u"GHK_WIN"), 0);
    EXPECT_EQ(Narrow(bindings.FindNotification(Pressed(VkC, KeyCode::ModCtrl))), "NID_EDIT_COPY_REQ");
}

TEST(HotKeyBindings, TheFirstBindingOfAKeyWinsInAscendingKeyOrder)
{
    const RCPtr<LStringTable> table =
        Table({{u"GHK.NID_B_REQ", u"Ctrl+VKEY_C"}, {u"GHK.NID_A_REQ", u"Ctrl+VKEY_C"}});
    HotKeyBindings bindings;
    bindings.LoadFromStringTable(table.Get(), u"GHK");

    EXPECT_EQ(Narrow(bindings.FindNotification(Pressed(VkC, KeyCode::ModCtrl))), "NID_A_REQ");
    EXPECT_FALSE(bindings.Contains(u"NID_B_REQ"));
    EXPECT_EQ(bindings.AddBinding(KeyCode(String(u"Ctrl+VKEY_C")), u"NID_A_REQ"), E_INVALIDARG);
}

TEST(HotKeyBindings, OneNotificationKeepsItsKeysInTheOrderTheyWereBound)
{
    const RCPtr<LStringTable> table =
        Table({{u"GHK.NID_EDIT_COPY_REQ", u"VKEY_F4"}, {u"GHK_WIN.NID_EDIT_COPY_REQ", u"Ctrl+VKEY_C"}});
    HotKeyBindings bindings;
    bindings.LoadFromStringTable(table.Get(), u"GHK");
    bindings.LoadFromStringTable(table.Get(), u"GHK_WIN");

    const Array<KeyCode> keys = bindings.GetKeyCodes(u"NID_EDIT_COPY_REQ");
    ASSERT_EQ(keys.GetCount(), 2u);
    EXPECT_EQ(*keys.GetAtConst(1), KeyCode(String(u"Ctrl+VKEY_C")));
    EXPECT_EQ(bindings.GetFirstKeyCode(u"NID_EDIT_COPY_REQ"), KeyCode(String(u"VKEY_F4")));
    EXPECT_TRUE(bindings.GetFirstKeyCode(u"NID_UNBOUND").IsEmpty());
    EXPECT_EQ(bindings.GetKeyCodes(u"").GetCount(), 0u);
}

TEST(HotKeyBindings, RefusesTheEmptyKeyAnEmptyNameAndAMissingTable)
{
    HotKeyBindings bindings;
    EXPECT_EQ(bindings.AddBinding(KeyCode(), u"NID_X_REQ"), E_INVALIDARG);
    EXPECT_EQ(bindings.AddBinding(KeyCode(String(u"")), u"NID_X_REQ"), E_INVALIDARG);
    EXPECT_EQ(bindings.AddBinding(Pressed(VkF4), u""), E_INVALIDARG);
    EXPECT_EQ(bindings.LoadFromStringTable(nullptr, u"GHK"), E_INVALIDARG);
    // An entry with an empty text binds nothing, so no empty key ever finds a name.
    bindings.LoadFromStringTable(Table({{u"GHK.NID_EMPTY_REQ", u""}}).Get(), u"GHK");
    EXPECT_TRUE(bindings.IsEmpty());
    EXPECT_TRUE(bindings.FindNotification(KeyCode()).IsEmpty());
}

TEST(HotKeyBindings, MatchesKeyDownEventsAndCharactersApartFromCtrlAndShift)
{
    HotKeyBindings bindings;
    ASSERT_EQ(bindings.AddBinding(KeyCode(String(u"Alt+VKEY_F4")), u"NID_APP_EXIT_REQ"), 0);
    ASSERT_EQ(bindings.AddBinding(KeyCode(String(u"[97]")), u"NID_LETTER_REQ"), 0);

    struct Case
    {
        const char* what;
        KeyCode key;
        const char* expected;
    };
    const Case cases[] = {
        {"Alt+F4 pressed", Pressed(VkF4, KeyCode::ModAlt), "NID_APP_EXIT_REQ"},
        {"Alt+F4 released", KeyCode(VkF4, false, false, KeyCode::ModAlt), ""},
        {"F4 without Alt", Pressed(VkF4), ""},
        {"the character", KeyCode(u'a', 0), "NID_LETTER_REQ"},
        {"with Ctrl and Shift", KeyCode(u'a', KeyCode::ModCtrl | KeyCode::ModShift), "NID_LETTER_REQ"},
        {"with Alt", KeyCode(u'a', KeyCode::ModAlt), ""},
        {"another character", KeyCode(u'b', 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(bindings.FindNotification(c.key)), c.expected) << c.what;
}

class RecordingReceiver final : public LNotificationReceiver
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        Names.push_back(Narrow(GetNotificationName(notification->GetID())));
        Payloads.push_back(notification->GetPayload());
        return 0;
    }
    int UnregisterNotification(const RCPtr<LNotificationDistributor>&, NotificationID) override { return 0; }

    std::vector<std::string> Names;
    std::vector<RCPtr<LRefCountedObject>> Payloads;
};

TEST(LGlobalHotKeyManager, ABoundKeyHandsItsNotificationWithTheKeyToTheTarget)
{
    const RCPtr<RecordingReceiver> target = MakeRC<RecordingReceiver>();
    const RCPtr<LGlobalHotKeyManager> manager = LGlobalHotKeyManager::Create(target);
    manager->GetBindings().AddBinding(KeyCode(String(u"Ctrl+VKEY_C")), u"NID_EDIT_COPY_REQ");

    const RCPtr<LKeyParam> key = LKeyParam::Create(Pressed(VkC, KeyCode::ModCtrl), true);
    EXPECT_EQ(manager->ProcessKey(key), 0);
    EXPECT_EQ(manager->ProcessKey(LKeyParam::Create(Pressed(VkC), true)), 1);
    EXPECT_EQ(manager->ProcessKey(nullptr), 1);

    ASSERT_EQ(target->Names, std::vector<std::string>{"NID_EDIT_COPY_REQ"});
    EXPECT_EQ(target->Payloads[0].Get(), static_cast<LRefCountedObject*>(key.Get()));
}

TEST(LGlobalHotKeyManager, WithoutATargetABoundKeyStillCountsAsTaken)
{
    const RCPtr<LGlobalHotKeyManager> manager = LGlobalHotKeyManager::Create(nullptr);
    manager->GetBindings().AddBinding(KeyCode(String(u"VKEY_DELETE")), u"NID_EDIT_DELETE_REQ");
    EXPECT_EQ(manager->ProcessKey(LKeyParam::Create(Pressed(VkDelete), true)), 0);
}

} // namespace
