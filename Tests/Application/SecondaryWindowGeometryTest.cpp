#include "ZVFramework/Application/SecondaryWindowGeometry.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;

struct StyleCase
{
    bool SystemMenu;
    bool MinimizeBox;
    bool MaximizeBox;
    bool Resizable;
    std::uint32_t Style;
};

class SecondaryWindowStyles : public testing::TestWithParam<StyleCase>
{
};

TEST_P(SecondaryWindowStyles, ComeFromTheAskedBoxesAndTheSizingRule)
{
    const StyleCase& c = GetParam();
    EXPECT_EQ(GetSecondaryWindowStyle(c.SystemMenu, c.MinimizeBox, c.MaximizeBox, c.Resizable), c.Style);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondaryWindowStyles,
                         testing::Values(StyleCase{false, false, false, false, 0x80C00000},
                                         StyleCase{true, false, false, false, 0x80C80000},
                                         StyleCase{false, false, true, false, 0x80C90000},
                                         StyleCase{false, true, false, false, 0x80CA0000},
                                         StyleCase{true, true, true, true, 0x80CF0000},
                                         StyleCase{false, false, false, true, 0x80C40000}));

struct FrameCase
{
    RectT<std::int32_t> Frame;
    RectT<std::int32_t> Kept;
};

class FramesOnTheWorkArea : public testing::TestWithParam<FrameCase>
{
};

// The work area of every case: 100, 50, 800 by 600 (right edge 900, bottom 650).
TEST_P(FramesOnTheWorkArea, MoveWithoutChangingSize)
{
    EXPECT_EQ(KeepFrameInWorkArea(GetParam().Frame, {100, 50, 800, 600}), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramesOnTheWorkArea,
    testing::Values(
        // Inside, and exactly on every edge: unchanged.
        FrameCase{{200, 100, 300, 200}, {200, 100, 300, 200}}, FrameCase{{100, 50, 800, 600}, {100, 50, 800, 600}},
        // Past the right or bottom edge: moved left or up by the overlap.
        FrameCase{{750, 100, 300, 200}, {600, 100, 300, 200}}, FrameCase{{200, 500, 300, 200}, {200, 450, 300, 200}},
        // Left of or above the area: moved right or down to its edge.
        FrameCase{{20, 100, 300, 200}, {100, 100, 300, 200}}, FrameCase{{200, -30, 300, 200}, {200, 50, 300, 200}},
        // Past a corner on both axes.
        FrameCase{{850, 600, 300, 200}, {600, 450, 300, 200}},
        // Wider or taller than the area: the right and bottom edges win.
        FrameCase{{0, 0, 1000, 700}, {-100, -50, 1000, 700}}));

} // namespace
