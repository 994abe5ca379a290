#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "Support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{

using ZV::PointT;
using ZV::RectT;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using ZVTest::Narrow;

struct DoubleCase
{
    double value;
    std::int32_t expected;
};

TEST(Geometry, DoublesRoundHalfAwayFromZeroAndSaturate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const DoubleCase cases[] = {
        {0.0, 0},
        {0.4, 0},
        {0.5, 1},
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {-0.5, -1},
        {1.49, 1},
        {-1.51, -2},
        {2147483646.6, kMax},
        {2147483647.0, kMax},
        {2147483647.4, kMax},
        {3.0e10, kMax},
        {-2147483648.0, kMin},
        {-2147483648.4, kMin},
        {-2147483649.0, kMin},
        {-3.0e10, kMin},
        {nan, kMin},
        {INFINITY, kMax},
        {-INFINITY, kMin},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ((PointT<double>{c.value, 0}.ToIntPoint().x), c.expected) << c.value;
        EXPECT_EQ((RectT<double>{0, 0, 0, c.value}.ToIntRect().height), c.expected) << c.value;
    }
}

struct FloatCase
{
    float value;
    std::int32_t expected;
};

TEST(Geometry, FloatsRoundHalfAwayFromZeroAndSaturate)
{
    const FloatCase cases[] = {
        {2.5f, 3},
        {-2.5f, -3},
        {0.49999997f, 0},
        {8388609.0f, 8388609}, // rounding in float arithmetic would give 8388610
        {-8388609.0f, -8388609},
        {2147483520.0f, 2147483520},
        {2147483648.0f, kMax}, // 2^31 exactly: the largest value, not the smallest
        {4294967296.0f, kMax},
        {-2147483648.0f, kMin},
        {-4294967296.0f, kMin},
        {std::numeric_limits<float>::quiet_NaN(), kMin},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ((PointT<float>{0, c.value}.ToIntPoint().y), c.expected) << c.value;
        EXPECT_EQ((RectT<float>{c.value, 0, 0, 0}.Round().x), c.expected) << c.value;
    }
}

TEST(Geometry, ConversionsOfWholePointsAndRectangles)
{
    EXPECT_EQ((PointT<double>{2.5, -2.5}.ToIntPoint()), (PointT<std::int32_t>{3, -3}));
    EXPECT_EQ((RectT<double>{1.5, -1.5, 2.49, 1e20}.ToIntRect()), (RectT<std::int32_t>{2, -2, 2, kMax}));
    EXPECT_EQ((RectT<float>{0.5f, 1.4f, -0.5f, 7.0f}.Round()), (RectT<std::int32_t>{1, 1, -1, 7}));

    PointT<double> point{1.5, -7.49};
    point.Round();
    EXPECT_EQ(point, (PointT<double>{2.0, -7.0}));
    // Rounding in place keeps doubles: no 32-bit limit, and NaN stays NaN.
    PointT<double> far{1e12 + 0.5, -3e10 - 0.5};
    far.Round();
    EXPECT_EQ(far, (PointT<double>{1e12 + 1, -3e10 - 1}));
    PointT<double> odd{std::nan(""), -std::numeric_limits<double>::infinity()};
    odd.Round();
    EXPECT_TRUE(std::isnan(odd.x));
    EXPECT_EQ(odd.y, -std::numeric_limits<double>::infinity());

    EXPECT_EQ((PointT<std::int32_t>{kMax, -5}.ToDoublePoint()), (PointT<double>{2147483647.0, -5.0}));
    EXPECT_EQ((PointT<std::int32_t>{10, 10}.OffsetByRounded({2.5, -2.5})), (PointT<std::int32_t>{13, 7}));
    EXPECT_EQ((PointT<std::int32_t>{kMax, kMin}.OffsetByRounded({5.0, -5.0})),
              (PointT<std::int32_t>{kMax, kMin}));
}

// Rounding in place is std::round without the library call: the same for every double.
TEST(Geometry, RoundingInPlaceIsStdRound)
{
    const double values[] = {0.0,
                             -0.0,
                             0.49999999999999994,
                             -0.49999999999999994,
                             0.5,
                             -0.5,
                             1.5,
                             -2.5,
                             -0.3,
                             2147483647.5,
                             4503599627370495.5,
                             -4503599627370495.5,
                             4503599627370497.0,
                             1e300,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values)
    {
        PointT<double> point{value, -value};
        point.Round();
        EXPECT_EQ(point.x, std::round(value)) << value;
        EXPECT_EQ(std::signbit(point.x), std::signbit(std::round(value))) << value;
        EXPECT_EQ(point.y, std::round(-value)) << value;
    }
}

TEST(Geometry, IntegerIntersectionNeedsOnePixel)
{
    RectT<std::int32_t> out;
    EXPECT_TRUE((RectT<std::int32_t>::Intersect(out, {0, 0, 10, 10}, {5, 2, 10, 3})));
    EXPECT_EQ(out, (RectT<std::int32_t>{5, 2, 5, 3}));

    // Touching rectangles share no pixel; out is still written.
    EXPECT_FALSE((RectT<std::int32_t>::Intersect(out, {0, 0, 10, 10}, {10, 0, 5, 5})));
    EXPECT_EQ(out, (RectT<std::int32_t>{10, 0, 0, 5}));

    EXPECT_FALSE((RectT<std::int32_t>::Intersect(out, {0, 0, 2, 2}, {5, 5, 2, 2})));
    EXPECT_EQ(out, (RectT<std::int32_t>{5, 5, -3, -3}));

    EXPECT_TRUE((RectT<std::int32_t>::Intersect(out, {kMax - 1, 0, kMax, 1}, {0, 0, kMax, 1})));
    EXPECT_EQ(out, (RectT<std::int32_t>{kMax - 1, 0, 1, 1}));
}

TEST(Geometry, DoubleIntersectionAndFloatUnionUseTheirEpsilons)
{
    RectT<double> d;
    EXPECT_TRUE((RectT<double>::Intersect(d, {0, 0, 1, 1}, {0.5, 0.25, 1, 1})));
    EXPECT_EQ(d, (RectT<double>{0.5, 0.25, 0.5, 0.75}));
    EXPECT_FALSE((RectT<double>::Intersect(d, {0, 0, 1, 1}, {1, 0, 1, 1})));
    EXPECT_FALSE((RectT<double>::Intersect(d, {0, 0, 1, 1}, {0, 1 - 1e-17, 1, 1})));

    RectT<float> f;
    EXPECT_TRUE((RectT<float>::Union(f, {0, 0, 1, 1}, {2, 3, 1, 1})));
    EXPECT_EQ(f, (RectT<float>{0, 0, 3, 4}));
    EXPECT_FALSE((RectT<float>::Union(f, {0, 0, 0, 1}, {0, 0, 0, 2})));
}

struct NormalizeCase
{
    RectT<double> in;
    RectT<double> expected;
};

TEST(Geometry, NormalizeFlipsAndSnapsEdgesDown)
{
    const NormalizeCase cases[] = {
        {{10.7, 5.2, -3.0, 4.0}, {7, 5, 3, 4}},
        {{0.5, 0.5, 1.0, 1.0}, {0, 0, 1, 1}},
        {{2.0, 3.0, -2.0, -3.0}, {0, 0, 2, 3}},
        {{-2.5, -0.5, 1.0, 1.0}, {-3, -1, 1, 1}},
        {{-3.0, 0, 3.0, 1.0}, {-3, 0, 3, 1}},
        {{std::nextafter(5.0, 0.0), 0, 1, 1}, {5, 0, 1, 1}}, // a hair below 5 counts as 5
        {{4.999, 0, 1, 1}, {4, 0, 1, 1}},
        {{-0.0, 7, 2, -7}, {-0.0, 0, 2, 7}},
        {{2147483648.0, 0, 3, 1}, {2147483648.0, 0, 3, 1}},
        {{4503599627370495.0, 0, 1, 1},
         {4503599627370496.0, 0, 1, 1}}, // the tolerance reaches the next number
    };
    for (const auto& c : cases)
    {
        RectT<double> rect = c.in;
        rect.Normalize();
        EXPECT_EQ(rect, c.expected) << c.in.x << ", " << c.in.y << ", " << c.in.width << ", " << c.in.height;
    }
}

TEST(Geometry, PointTextUsesPercentG)
{
    EXPECT_EQ(Narrow(ZV::ToString(PointT<double>{1.5, -2})), "(1.5, -2)");
    EXPECT_EQ(Narrow(ZV::ToString(PointT<double>{1234567.0, 0.0001})), "(1.23457e+06, 0.0001)");
    EXPECT_EQ(Narrow(ZV::ToString(PointT<double>{1e-5, 100000})), "(1e-05, 100000)");
}

} // namespace
