#include "ZVFramework/ControlBase/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ZV;

std::string Text(const LRefCountedObject& object)
{
    return object.ToString().ToNarrow().GetString();
}

TEST(ControlParams, TextForms)
{
    EXPECT_EQ(Text(LPointParam({12, 40})), "point(12, 40)");
    EXPECT_EQ(Text(*LPointWithModifiersParam::Create({12, 40}, InputMask::Shift, 0)),
              "point(12, 40)  modifiers: 0x00000008");
    EXPECT_EQ(Text(*LMouseButtonParam::Create(InputMask::LeftButton, {-3, 7},
                                              InputMask::Ctrl | InputMask::Alt, 1, InputMask::LeftButton, 0)),
              "point(-3, 7)  modifiers: 0x00000041");
    EXPECT_EQ(Text(*LMouseWheelParam::Create({1, 2}, 0, WheelTowardsUser)),
              "point(1, 2)  modifiers: 0x00000000  direction: down");
    EXPECT_EQ(Text(*LMouseWheelParam::Create({1, 2}, 0, WheelLeft)),
              "point(1, 2)  modifiers: 0x00000000  direction: up");
    EXPECT_EQ(Text(*LKeyParam::Create(KeyCode(String(u"Ctrl+VKEY_S")), true)), "Ctrl+VKEY_S");
    EXPECT_EQ(Text(*LValueParam::Create(0.25, 42.0)), "ValueParam = 0.250000");
    EXPECT_EQ(Text(*LConditionsParam::Create(1, 2, {1.5, -2})), "(1.5, -2)");
}

TEST(ControlParams, FieldsKeepWhatCreationGave)
{
    const auto button = LMouseButtonParam::Create(InputMask::RightButton, {5, 6}, InputMask::Alt, 1,
                                                  InputMask::RightButton | InputMask::LeftButton, 3);
    EXPECT_EQ(button->GetButton(), InputMask::RightButton);
    EXPECT_EQ(button->GetPoint(), (PointT<std::int32_t>{5, 6}));
    EXPECT_EQ(button->GetModifiers(), InputMask::Alt);
    EXPECT_EQ(button->GetDoubleClick(), 1);
    EXPECT_EQ(button->GetHeldButtons(), 5);
    EXPECT_EQ(button->GetPointerIndex(), 3);
    EXPECT_EQ(LMouseWheelParam::Create({0, 0}, 0, WheelRight)->GetPointerIndex(), 0);

    const auto key = LKeyParam::Create(KeyCode(u'a', 0), false);
    EXPECT_FALSE(key->IsKeyboardOrigin());
    EXPECT_EQ(key->GetRoute().GetCount(), 0u);
    const RCPtr<LSiblingKeyParam> sibling(new LSiblingKeyParam(KeyCode(u'a', 0), nullptr));
    EXPECT_EQ(sibling->GetResult(), -1);
}

TEST(ControlParams, ThePoolGrowsPastItsStepAndKeepsEveryBlock)
{
    auto& pool = ParamPool<LMouseButtonParam, 32>::GetAllocator();
    const std::uint32_t blocksBefore = pool.GetBlockCount();
    const std::uint32_t freeBefore = pool.GetFreeCount();
    {
        std::vector<RCPtr<LMouseButtonParam>> alive;
        for (int i = 0; i < static_cast<int>(freeBefore) + 33; ++i)
            alive.push_back(LMouseButtonParam::Create(InputMask::LeftButton, {i, i}, 0, 0, 0, 0));
        EXPECT_EQ(pool.GetBlockCount(), blocksBefore + 33);
        EXPECT_EQ(pool.GetFreeCount(), 0u);
    }
    EXPECT_EQ(pool.GetFreeCount(), pool.GetBlockCount());
}

class DerivedButtonParam final : public LMouseButtonParam
{
public:
    DerivedButtonParam() : LMouseButtonParam(InputMask::LeftButton, {0, 0}, 0, 0, 0, 0) {}
    double mExtra[4] = {};
};

TEST(ControlParams, ADerivedClassIsServedByTheOrdinaryHeap)
{
    auto& pool = ParamPool<LMouseButtonParam, 32>::GetAllocator();
    const std::uint32_t blocks = pool.GetBlockCount();
    const std::uint32_t free = pool.GetFreeCount();
    static_assert(sizeof(DerivedButtonParam) != sizeof(LMouseButtonParam));
    {
        const RCPtr<LMouseButtonParam> derived(new DerivedButtonParam);
        EXPECT_EQ(derived->GetButton(), InputMask::LeftButton);
        EXPECT_EQ(pool.GetFreeCount(), free);
    }
    EXPECT_EQ(pool.GetBlockCount(), blocks);
    EXPECT_EQ(pool.GetFreeCount(), free);
}

} // namespace
