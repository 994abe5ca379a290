#include "Support/Controls/ControlTestKit.h"

namespace ZVTest
{
namespace
{

class ControlTestKitTest : public ControlKit
{
protected:
    void MakePanel() { Make(KitSkin(Control("Framework.Panel", "a", At(10, 10, 40, 20), "", "", "Plain"))); }
};

// Keeps the double-click mark of each press.
class PressLog final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override
    {
        if (const RCPtr<LMouseButtonParam> press{notification->GetPayload()})
            Marks.push_back(press->GetDoubleClick());
        return 0;
    }
    std::vector<std::int32_t> Marks;
};

TEST_F(ControlTestKitTest, PointerInputGoesThroughTheWindowWithCaptureAndButtons)
{
    MakePanel();
    const auto a = Get("a");
    Record(a, {u"NID_MOUSE_DOWN", u"NID_MOUSE_UP", u"NID_LEFT_CLICK", u"NID_HOVER_CONDITION_CHANGE"});
    Press({15, 12});
    EXPECT_EQ(Captured(), a);
    EXPECT_EQ(mServices.Buttons, InputMask::LeftButton);
    Release({16, 12});
    EXPECT_FALSE(Captured());
    EXPECT_EQ(mServices.Buttons, 0);
    EXPECT_EQ(Take(), Strings({"a:NID_HOVER_CONDITION_CHANGE", "a:NID_MOUSE_DOWN", "a:NID_MOUSE_UP",
                               "a:NID_LEFT_CLICK"}));
    Move({100, 90});
    EXPECT_EQ(Take(), Strings({"a:NID_HOVER_CONDITION_CHANGE"}));
}

TEST_F(ControlTestKitTest, DoubleClickMarksTheSecondPress)
{
    MakePanel();
    const auto log = MakeRC<PressLog>();
    log->RegisterHandler(Get("a"), u"NID_MOUSE_DOWN", 0);
    DoubleClick({15, 12});
    EXPECT_EQ(log->Marks, (std::vector<std::int32_t>{0, 1}));
    log->UnregisterAll();
}

TEST_F(ControlTestKitTest, AdvanceMovesTheClockInStepsWithAnIdlePassEach)
{
    MakePanel();
    struct Counter : LNotificationClient
    {
        int ReceiveNotification(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>&) override
        {
            ++Count;
            return 0;
        }
        int Count = 0;
    };
    const auto counter = MakeRC<Counter>();
    counter->RegisterHandler(mWindow, u"NID_IDLE", 0);
    Advance(95, 10);
    EXPECT_EQ(Now(), 95u);
    EXPECT_EQ(counter->Count, 10);
    AdvanceClock(5);
    EXPECT_EQ(counter->Count, 10);
    counter->UnregisterAll();
}

TEST_F(ControlTestKitTest, RecorderKeepsDeliveryOrderAcrossControls)
{
    MakePanel();
    const auto top = mWindow->GetRootControl();
    const auto a = Get<LControl>("a");
    Record(a, {u"NID_VALUE_CHANGE"});
    Record(top, {u"NID_VALUE_CHANGE"});
    a->SetValue(0.5);
    top->SetValue(1.0);
    a->SetValue(0.25);
    EXPECT_EQ(Take(), Strings({"a:NID_VALUE_CHANGE", "top:NID_VALUE_CHANGE", "a:NID_VALUE_CHANGE"}));
    EXPECT_TRUE(Take().empty());
}

TEST_F(ControlTestKitTest, KitMaterialHasTheStateLookLists)
{
    Make(KitSkin(Sub("b", At(0, 0, 10, 10), "States14") + Sub("c", At(0, 0, 10, 10), "States7")));
    EXPECT_EQ(Get("b")->GetLookCount(), 14u);
    EXPECT_EQ(Get("c")->GetLookCount(), 7u);
}

} // namespace
} // namespace ZVTest
