#include "ZVFramework/Application/MainWindowGeometry.h"
#include "ZVFramework/ControlBase/LayoutDescriptor.h"

#include <gtest/gtest.h>

namespace
{

using namespace ZV;
using Limit = LLayoutDescriptor::LimitSpec;

TEST(MainWindowGeometry, TheFrameStyleFollowsTheLayoutLimits)
{
    const Limit none{};
    const Limit abs760{false, {}, 0.0f, 760.0};
    const Limit abs464{false, {}, 0.0f, 464.0};
    const Limit abs900{false, {}, 0.0f, 900.0};
    const Limit named{true, u"other", 0.0f, 0.0};
    struct Case
    {
        const char* what;
        Limit xMin, yMin, xMax, yMax;
        std::uint32_t style;
    };
    const Case cases[] = {
        {"equal non-zero minimum and maximum", abs760, abs464, abs760, abs464, 0x00CA0000},
        {"no limits at all", none, none, none, none, 0x00CF0000},
        {"a minimum without a maximum", abs760, abs464, none, none, 0x00CF0000},
        {"a minimum below the maximum", abs760, abs464, abs900, abs900, 0x00CE0000},
        {"every limit names a control", named, named, named, named, 0x00CA0000},
        {"a named maximum only", none, none, named, none, 0x00CE0000},
    };
    for (const Case& c : cases)
    {
        const RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
        layout->XMinSize = c.xMin;
        layout->YMinSize = c.yMin;
        layout->XMaxSize = c.xMax;
        layout->YMaxSize = c.yMax;
        EXPECT_EQ(GetMainWindowStyle(*layout), c.style) << c.what;
    }
}

TEST(MainWindowGeometry, ASavedPlacementIsBroughtBackOntoTheDesktop)
{
    const SizeT<std::int32_t> desktop{1280, 1024};
    struct Case
    {
        const char* what;
        RectT<std::int32_t> saved;
        RectT<std::int32_t> expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 50, 760, 500}, {100, 50, 760, 500}},
        {"off the left and top", {-300, -40, 760, 500}, {0, 0, 760, 500}},
        {"off the right and bottom", {900, 800, 760, 500}, {520, 524, 760, 500}},
        {"larger than the desktop", {-10, 10, 2000, 1100}, {0, 0, 1280, 1024}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowToDesktop(c.saved, desktop, nullptr), c.expected) << c.what;
}

TEST(MainWindowGeometry, TheWindowsSizeLimitsApplyBeforeTheMove)
{
    // A fixed-size window wider than the desktop keeps its size and starts at the left edge.
    const auto fixed = [](RectT<std::int32_t>& r)
    {
        r.width = 760;
        r.height = 464;
    };
    EXPECT_EQ(FitWindowToDesktop({300, 300, 760, 464}, {640, 480}, fixed),
              (RectT<std::int32_t>{0, 16, 760, 464}));
}

} // namespace
