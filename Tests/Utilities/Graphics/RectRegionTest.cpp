#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include "ZVFramework/Utilities/Storage/Array.h"

#include <gtest/gtest.h>

#include <bitset>
#include <chrono>
#include <future>
#include <random>
#include <vector>

namespace
{

using ZV::EdgeRect;
using ZV::RectRegion;

std::vector<EdgeRect> Pieces(const RectRegion& region)
{
    std::vector<EdgeRect> pieces;
    for (const ZV::RegionPiece* piece = region.GetFirstPiece(); piece; piece = piece->next)
        pieces.push_back(piece->rect);
    return pieces;
}

// Checks that no pool piece outlives the regions of a test.
class RectRegionTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_EQ(RectRegion::GetPiecesInUse(), mPiecesBefore); }

private:
    std::uint32_t mPiecesBefore = RectRegion::GetPiecesInUse();
};

TEST_F(RectRegionTest, AddingTheSameRectangleTwiceLeavesOnePiece)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    region.AddRect(0, 0, 10, 10);
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{0, 0, 10, 10}}));
}

TEST_F(RectRegionTest, AddingACoveringRectangleRemovesThePiecesItCovers)
{
    RectRegion region;
    region.AddRect(2, 2, 4, 4);
    region.AddRect(6, 6, 8, 8);
    region.AddRect(0, 0, 10, 10);
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{0, 0, 10, 10}}));
}

TEST_F(RectRegionTest, EmptyRectanglesAreIgnored)
{
    RectRegion region;
    region.AddRect(5, 0, 5, 10);
    region.AddRect(0, 5, 10, 5);
    region.AddRect(9, 9, 1, 1);
    EXPECT_EQ(region.GetCount(), 0u);

    region.AddRect(0, 0, 10, 10);
    region.SubtractRect({8, 0, 2, 10}); // inverted: removes nothing, splits nothing
    region.SubtractRect({5, 0, 5, 10});
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{0, 0, 10, 10}}));
}

TEST_F(RectRegionTest, SubtractingFromTheMiddleLeavesFourPieces)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    RectRegion removed;
    region.SubtractRect({3, 4, 6, 7}, &removed);
    // Made in the order above, below, left, right; each put at the head.
    EXPECT_EQ(Pieces(region),
              (std::vector<EdgeRect>{{6, 4, 10, 7}, {0, 4, 3, 7}, {0, 7, 10, 10}, {0, 0, 10, 4}}));
    EXPECT_EQ(Pieces(removed), (std::vector<EdgeRect>{{3, 4, 6, 7}}));
}

TEST_F(RectRegionTest, SubtractAndIntersectWithAnotherRegion)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    RectRegion other;
    other.AddRect(0, 0, 5, 10);
    other.AddRect(-5, 8, 20, 20);

    RectRegion intersection(region);
    intersection.Intersect(other);
    intersection.Normalize();
    EXPECT_EQ(Pieces(intersection), (std::vector<EdgeRect>{{0, 0, 5, 8}, {0, 8, 10, 10}}));

    region.Subtract(other);
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{5, 0, 10, 8}}));
}

TEST_F(RectRegionTest, IntersectingWithAnEmptyRegionEmptiesIt)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    region.Intersect(RectRegion());
    EXPECT_EQ(region.GetCount(), 0u);
}

TEST_F(RectRegionTest, OperationsWithItselfKeepTheRegionSound)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    region.AddRect(20, 0, 30, 10);
    region.Intersect(region);
    EXPECT_EQ(region.GetCount(), 2u);
    region.AppendCopy(region);
    EXPECT_EQ(region.GetCount(), 4u);
    region.Subtract(region);
    EXPECT_EQ(region.GetCount(), 0u);
}

TEST_F(RectRegionTest, AppendCopyPutsTheOtherPiecesInFront)
{
    RectRegion region;
    region.AddRect(0, 0, 1, 1);
    RectRegion other;
    other.AddRect(5, 5, 6, 6);
    other.AddRect(7, 7, 8, 8);
    region.AppendCopy(other);
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{7, 7, 8, 8}, {5, 5, 6, 6}, {0, 0, 1, 1}}));
    EXPECT_EQ(other.GetCount(), 2u);
}

TEST_F(RectRegionTest, CopiesAndMovesOwnTheirPieces)
{
    RectRegion region;
    region.AddRect(0, 0, 4, 4);
    RectRegion copy = region;
    copy.Offset(1, 2);
    EXPECT_EQ(Pieces(copy), (std::vector<EdgeRect>{{1, 2, 5, 6}}));
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{0, 0, 4, 4}}));

    RectRegion moved = std::move(copy);
    EXPECT_EQ(copy.GetCount(), 0u);
    region = moved;
    region = std::move(moved);
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{1, 2, 5, 6}}));
}

TEST_F(RectRegionTest, BoundsOfAnEmptyRegionAreZeroAndFalse)
{
    RectRegion region;
    EdgeRect bounds{1, 2, 3, 4};
    EXPECT_FALSE(region.GetBounds(bounds));
    EXPECT_EQ(bounds, (EdgeRect{0, 0, 0, 0}));

    region.AddRect(5, -3, 7, 2);
    region.AddRect(-1, 4, 2, 9);
    EXPECT_TRUE(region.GetBounds(bounds));
    EXPECT_EQ(bounds, (EdgeRect{-1, -3, 7, 9}));
}

TEST_F(RectRegionTest, EnumerateGivesWidthsAndHeightsInListOrder)
{
    RectRegion region;
    region.AddRect(1, 2, 4, 8);
    region.AddRect(-2147483647 - 1, 10, 2147483647, 11);
    ZV::Array<ZV::RectT<std::int32_t>> rects;
    rects.Add({9, 9, 9, 9});
    region.Enumerate(rects);
    ASSERT_EQ(rects.GetCount(), 2u);
    EXPECT_EQ(*rects.GetAt(0), (ZV::RectT<std::int32_t>{-2147483647 - 1, 10, 2147483647, 1}));
    EXPECT_EQ(*rects.GetAt(1), (ZV::RectT<std::int32_t>{1, 2, 3, 6}));
}

TEST_F(RectRegionTest, RoundedRectanglesAddHalfAndTruncate)
{
    RectRegion region;
    region.AddRoundedRect({0.5, 1.4, 2.5, 2.6});
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{1, 1, 4, 4}}));
    region.Clear();
    // The right edge is left plus the rounded width, each saturated.
    region.AddRoundedRect({-1.7, 0, 1e12, 1});
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{-1, 0, 2147483646, 1}}));
}

TEST_F(RectRegionTest, OverlapsNeedsAPositiveArea)
{
    RectRegion region;
    region.AddRect(0, 0, 10, 10);
    EXPECT_TRUE(region.Overlaps({9, 9, 20, 20}));
    EXPECT_FALSE(region.Overlaps({10, 0, 20, 10}));
    EXPECT_FALSE(region.Overlaps({5, 5, 5, 8}));
}

TEST_F(RectRegionTest, IntersectsMovesClampsAndRoundsTheRectangle)
{
    RectRegion region;
    region.AddRect(10, 10, 20, 20);
    EXPECT_TRUE(region.Intersects({0, 0, 5, 5}, {6, 6}));
    EXPECT_FALSE(region.Intersects({0, 0, 5, 5}, {4, 4}));
    EXPECT_TRUE(region.IntersectsRect({0, 0, 10.5, 10.5}, {0, 0})); // right edge rounds to 11
    EXPECT_FALSE(region.IntersectsRect({0, 0, 10.4, 10.4}, {0, 0}));
    EXPECT_FALSE(region.IntersectsRect({-20, 12, 25, 5}, {0, 0})); // clamped to x = 0 .. 5

    RectRegion origin;
    origin.AddRect(-10, -10, 10, 10);
    EXPECT_FALSE(origin.Intersects({-5, -5, 5, 5}, {0, 0})); // clamped to nothing
    EXPECT_TRUE(origin.Intersects({-5, -5, 6, 6}, {0, 0}));
}

TEST_F(RectRegionTest, NormalizeMergesNeighbours)
{
    RectRegion sideBySide;
    sideBySide.AddRect(5, 0, 10, 10);
    sideBySide.AddRect(0, 0, 5, 10);
    sideBySide.Normalize();
    EXPECT_EQ(Pieces(sideBySide), (std::vector<EdgeRect>{{0, 0, 10, 10}}));

    RectRegion stacked;
    stacked.AddRect(0, 10, 5, 20);
    stacked.AddRect(0, 0, 5, 10);
    stacked.AddRect(0, 20, 5, 30);
    stacked.Normalize();
    EXPECT_EQ(Pieces(stacked), (std::vector<EdgeRect>{{0, 0, 5, 30}}));

    RectRegion empty;
    empty.Normalize();
    EXPECT_EQ(empty.GetCount(), 0u);
}

TEST_F(RectRegionTest, NormalizeCutsBandsAtEveryTop)
{
    RectRegion region;
    region.AddRect(0, 0, 4, 10);  // tall, left
    region.AddRect(4, 5, 8, 10);  // short, right: the band of the tall one ends at 5
    region.AddRect(10, 0, 12, 2); // separate
    region.Normalize();
    // Cut into bands 0-2, 2-5 and 5-10; the tall piece's two upper parts then merge again.
    EXPECT_EQ(Pieces(region), (std::vector<EdgeRect>{{10, 0, 12, 2}, {0, 0, 4, 5}, {0, 5, 8, 10}}));
}

TEST_F(RectRegionTest, RegionsOnSeveralThreadsShareThePool)
{
    const auto work = []
    {
        for (int round = 0; round < 50; ++round)
        {
            // 160 pieces per thread: together more than the pool's block holds.
            RectRegion region;
            for (int i = 0; i < 80; ++i)
                region.AddRect(i * 3, 0, i * 3 + 2, 50);
            region.SubtractRect({0, 10, 300, 20});
            region.Normalize();
            if (region.GetCount() != 160u)
                return false;
        }
        return true;
    };
    std::vector<std::future<bool>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(std::async(std::launch::async, work));
    for (auto& worker : workers)
    {
        ASSERT_EQ(worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_TRUE(worker.get());
    }
}

// Random unions and subtractions on a 16 x 16 grid, checked against a bitmap.
TEST_F(RectRegionTest, RandomEditsKeepDisjointPiecesThatNormalizeIntoBands)
{
    using Bitmap = std::bitset<256>;
    const auto paint = [](Bitmap& bits, const EdgeRect& r, bool on)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                bits[y * 16 + x] = on;
    };
    const auto render = [&](const RectRegion& region)
    {
        Bitmap bits;
        for (const EdgeRect& r : Pieces(region))
        {
            Bitmap piece;
            paint(piece, r, true);
            EXPECT_TRUE((bits & piece).none()) << "pieces overlap";
            bits |= piece;
        }
        return bits;
    };

    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 16);
    for (int round = 0; round < 200; ++round)
    {
        RectRegion region;
        Bitmap expected;
        for (int step = 0; step < 12; ++step)
        {
            int l = coordinate(random), r = coordinate(random), t = coordinate(random),
                b = coordinate(random);
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
            const bool add = random() % 3 != 0;
            paint(expected, {l, t, r, b}, add);
            if (add)
                region.AddRect(l, t, r, b);
            else
                region.SubtractRect({l, t, r, b});
        }
        ASSERT_EQ(render(region), expected);
        region.Normalize();
        ASSERT_EQ(render(region), expected);
        const std::vector<EdgeRect> pieces = Pieces(region);
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            for (std::size_t j = 0; j < pieces.size(); ++j)
            {
                const EdgeRect& a = pieces[i];
                const EdgeRect& b = pieces[j];
                if (i != j && a.bottom == b.bottom && a.top == b.top)
                {
                    EXPECT_NE(a.right, b.left) << "touching pieces of one band were not merged";
                }
            }
        }
    }
}

} // namespace
