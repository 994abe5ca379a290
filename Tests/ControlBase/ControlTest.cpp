#include "ZVFramework/ControlBase/Control.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

TEST(Control, OnlyATopLevelControlIsAttachedAndItsChildrenReachItsWindow)
{
    const auto window = MakeRC<LRootWindow>();
    const auto top = MakeRC<LControl>(nullptr, String(u"top"));
    const auto child = MakeRC<LControl>(top, String(u"child"));
    EXPECT_EQ(child->SetRootWindow(window), E_FAIL);
    EXPECT_FALSE(child->GetRootWindow());
    EXPECT_EQ(top->SetRootWindow(window), S_OK);
    EXPECT_EQ(child->GetRootWindow(), window);
    EXPECT_EQ(top->SetRootWindow(nullptr), S_OK);
    EXPECT_FALSE(child->GetRootWindow());
}

} // namespace
