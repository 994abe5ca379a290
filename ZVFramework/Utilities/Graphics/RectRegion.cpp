#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ZV
{

namespace
{

// The pieces of every region: a block of 512 recycled slots, then the heap.
class PiecePool
{
public:
    RegionPiece* Allocate(const EdgeRect& rect)
    {
        RegionPiece* piece = Take();
        *piece = RegionPiece{rect, nullptr};
        return piece;
    }

    void Free(RegionPiece* piece)
    {
        const std::lock_guard lock(mLock);
        --mInUse;
        if (IsInBlock(piece))
        {
            mRing[(mRingHead + mRingCount) % kSlotCount] = reinterpret_cast<Slot*>(piece)->index;
            ++mRingCount;
        }
        else
        {
            delete piece;
        }
    }

    std::uint32_t GetInUse()
    {
        const std::lock_guard lock(mLock);
        return mInUse;
    }

    std::uint32_t GetPeak()
    {
        const std::lock_guard lock(mLock);
        return mPeak;
    }

private:
    static constexpr std::uint32_t kSlotCount = 512;

    struct Slot
    {
        RegionPiece piece; // first, so a piece's address is its slot's
        std::uint32_t index = 0;
    };

    RegionPiece* Take()
    {
        const std::lock_guard lock(mLock);
        if (!mBlock)
            CreateBlock();
        RegionPiece* piece = nullptr;
        if (mRingCount > 0)
        {
            piece = &mBlock[mRing[mRingHead]].piece;
            mRingHead = (mRingHead + 1) % kSlotCount;
            --mRingCount;
        }
        else
        {
            piece = new RegionPiece;
        }
        mPeak = std::max(mPeak, ++mInUse);
        return piece;
    }

    void CreateBlock()
    {
        mBlock = std::make_unique<Slot[]>(kSlotCount);
        for (std::uint32_t i = 0; i < kSlotCount; ++i)
        {
            mBlock[i].index = i;
            mRing[i] = i;
        }
        mRingHead = 0;
        mRingCount = kSlotCount;
    }

    bool IsInBlock(const RegionPiece* piece) const
    {
        const std::less_equal<const void*> notAfter;
        return mBlock && notAfter(mBlock.get(), piece) && !notAfter(mBlock.get() + kSlotCount, piece);
    }

    std::mutex mLock;
    std::unique_ptr<Slot[]> mBlock;
    std::array<std::uint32_t, kSlotCount> mRing{};
    std::uint32_t mRingHead = 0;
    std::uint32_t mRingCount = 0;
    std::uint32_t mInUse = 0;
    std::uint32_t mPeak = 0;
};

// Never destroyed: regions in static objects may be freed after every destructor ran.
PiecePool& Pool()
{
    static PiecePool* pool = new PiecePool;
    return *pool;
}

// [l1, r1) and [l2, r2) overlap; both intervals are not empty.
bool Overlap(std::int32_t l1, std::int32_t r1, std::int32_t l2, std::int32_t r2)
{
    return l1 < l2 ? l2 < r1 : l1 < r2;
}

bool Overlap(const EdgeRect& a, const EdgeRect& b)
{
    return Overlap(a.left, a.right, b.left, b.right) && Overlap(a.top, a.bottom, b.top, b.bottom);
}

// Cuts the part of `piece` outside `cut` into new pieces put in front of `front`;
// afterwards `piece` is the part inside `cut`.
void SplitAround(RegionPiece& piece, const EdgeRect& cut, RegionPiece*& front)
{
    piece.rect = SplitAround(piece.rect, cut,
                             [&front](const EdgeRect& part)
                             {
                                 RegionPiece* added = Pool().Allocate(part);
                                 added->next = front;
                                 front = added;
                             });
}

// end - start of a piece's edges (end > start), saturated to the 32-bit range.
std::int32_t Extent(std::int32_t start, std::int32_t end)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{end} - start, std::numeric_limits<std::int32_t>::max()));
}

using PieceList = std::vector<RegionPiece*>;

// Cuts the pieces, sorted by top, so that pieces with the same top end at the same
// bottom, which is never below the next different top.
void CutIntoBands(PieceList& pieces)
{
    const auto byTop = [](std::int32_t top, const RegionPiece* piece) { return top < piece->rect.top; };
    std::size_t first = 0;
    while (first < pieces.size())
    {
        const std::int32_t top = pieces[first]->rect.top;
        std::int32_t bottom = std::numeric_limits<std::int32_t>::max();
        std::size_t end = first;
        for (; end < pieces.size() && pieces[end]->rect.top == top; ++end)
            bottom = std::min(bottom, pieces[end]->rect.bottom);
        if (end < pieces.size())
            bottom = std::min(bottom, pieces[end]->rect.top);
        for (std::size_t i = first; i < end; ++i)
        {
            EdgeRect& rect = pieces[i]->rect;
            if (rect.bottom <= bottom)
                continue;
            RegionPiece* lower = Pool().Allocate({rect.left, bottom, rect.right, rect.bottom});
            rect.bottom = bottom;
            pieces.insert(std::upper_bound(pieces.begin() + end, pieces.end(), bottom, byTop), lower);
        }
        first = end;
    }
}

// Orders one band by left and merges the pieces that touch; returns the band's new end.
std::size_t MergeBand(PieceList& pieces, std::size_t first, std::size_t end)
{
    std::sort(pieces.begin() + first, pieces.begin() + end,
              [](const RegionPiece* a, const RegionPiece* b) { return a->rect.left < b->rect.left; });
    std::size_t last = first;
    for (std::size_t i = first + 1; i < end; ++i)
    {
        if (pieces[last]->rect.right == pieces[i]->rect.left)
        {
            pieces[last]->rect.right = pieces[i]->rect.right;
            Pool().Free(pieces[i]);
        }
        else
        {
            pieces[++last] = pieces[i];
        }
    }
    return last + 1;
}

struct Band
{
    std::size_t first;
    std::size_t end;
    std::int32_t top;
    std::int32_t bottom;
};

// Merges every band horizontally; returns the bands of the compacted list.
std::vector<Band> MergeBands(PieceList& pieces)
{
    std::vector<Band> bands;
    std::size_t read = 0;
    std::size_t write = 0;
    while (read < pieces.size())
    {
        const std::int32_t top = pieces[read]->rect.top;
        const std::int32_t bottom = pieces[read]->rect.bottom;
        std::size_t end = read;
        while (end < pieces.size() && pieces[end]->rect.top == top)
            ++end;
        const std::size_t first = write;
        for (std::size_t i = read; i < end; ++i)
            pieces[write++] = pieces[i];
        write = MergeBand(pieces, first, write);
        bands.push_back({first, write, top, bottom});
        read = end;
    }
    pieces.resize(write);
    return bands;
}

// A piece that continues one of the band above with the same left and right
// takes over its top; the upper piece is freed and its place set to null.
void MergeStackedBands(PieceList& pieces, const std::vector<Band>& bands)
{
    for (std::size_t b = 1; b < bands.size(); ++b)
    {
        const Band& upper = bands[b - 1];
        const Band& lower = bands[b];
        if (upper.bottom != lower.top)
            continue;
        for (std::size_t i = lower.first; i < lower.end; ++i)
        {
            for (std::size_t j = upper.first; j < upper.end; ++j)
            {
                RegionPiece*& above = pieces[j];
                if (above && above->rect.left == pieces[i]->rect.left &&
                    above->rect.right == pieces[i]->rect.right)
                {
                    pieces[i]->rect.top = above->rect.top;
                    Pool().Free(std::exchange(above, nullptr));
                    break;
                }
            }
        }
    }
}

} // namespace

RectRegion::RectRegion(const RectRegion& other)
{
    AppendCopy(other);
}

RectRegion::RectRegion(RectRegion&& other) noexcept : mHead(std::exchange(other.mHead, nullptr)) {}

RectRegion& RectRegion::operator=(const RectRegion& other)
{
    if (this != &other)
    {
        Clear();
        AppendCopy(other);
    }
    return *this;
}

RectRegion& RectRegion::operator=(RectRegion&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        mHead = std::exchange(other.mHead, nullptr);
    }
    return *this;
}

RectRegion::~RectRegion()
{
    Clear();
}

void RectRegion::PushFront(RegionPiece* piece)
{
    piece->next = mHead;
    mHead = piece;
}

void RectRegion::AddRect(const EdgeRect& rect)
{
    if (rect.IsEmpty())
        return;
    SubtractRect(rect);
    PushFront(Pool().Allocate(rect));
}

void RectRegion::AddRoundedRect(const RectT<double>& rect)
{
    // The integer part of value + 0.5, saturated where it leaves the 32-bit range.
    const auto truncate = [](double value) { return RoundToInt32(std::trunc(value + 0.5)); };
    const std::int32_t left = truncate(rect.x);
    const std::int32_t top = truncate(rect.y);
    AddRect(left, top, AddSaturated(left, truncate(rect.width)), AddSaturated(top, truncate(rect.height)));
}

void RectRegion::SubtractRect(const EdgeRect& rect, RectRegion* collected)
{
    // An empty or inverted rectangle removes nothing; splitting around it would
    // make overlapping pieces.
    if (rect.IsEmpty())
        return;
    RegionPiece* added = nullptr;
    RegionPiece** link = &mHead;
    while (RegionPiece* piece = *link)
    {
        if (!Overlap(piece->rect, rect))
        {
            link = &piece->next;
            continue;
        }
        SplitAround(*piece, rect, added);
        *link = piece->next;
        if (collected)
            collected->PushFront(piece);
        else
            Pool().Free(piece);
    }
    // The split parts go in front, the last made first, and are not revisited.
    Prepend(added);
}

void RectRegion::Prepend(RegionPiece* first)
{
    if (!first)
        return;
    RegionPiece* last = first;
    while (last->next)
        last = last->next;
    last->next = mHead;
    mHead = first;
}

void RectRegion::Subtract(const RectRegion& other, RectRegion* collected)
{
    if (&other == this)
    {
        // Walking the pieces being removed would read freed ones.
        const RectRegion copy(other);
        Subtract(copy, collected);
        return;
    }
    for (const RegionPiece* piece = other.mHead; piece; piece = piece->next)
        SubtractRect(piece->rect, collected);
}

void RectRegion::Intersect(const RectRegion& other)
{
    RectRegion covered;
    Subtract(other, &covered);
    *this = std::move(covered);
}

void RectRegion::AppendCopy(const RectRegion& other)
{
    RegionPiece* first = nullptr;
    RegionPiece** link = &first;
    for (const RegionPiece* piece = other.mHead; piece; piece = piece->next)
    {
        *link = Pool().Allocate(piece->rect);
        link = &(*link)->next;
    }
    Prepend(first);
}

void RectRegion::Offset(std::int32_t dx, std::int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (RegionPiece* piece = mHead; piece; piece = piece->next)
    {
        EdgeRect& r = piece->rect;
        r = {AddSaturated(r.left, dx), AddSaturated(r.top, dy), AddSaturated(r.right, dx),
             AddSaturated(r.bottom, dy)};
    }
}

void RectRegion::Normalize()
{
    PieceList pieces;
    for (RegionPiece* piece = mHead; piece; piece = piece->next)
        pieces.push_back(piece);
    mHead = nullptr;
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const RegionPiece* a, const RegionPiece* b) { return a->rect.top < b->rect.top; });
    CutIntoBands(pieces);
    MergeStackedBands(pieces, MergeBands(pieces));
    RegionPiece** link = &mHead;
    for (RegionPiece* piece : pieces)
    {
        if (!piece)
            continue;
        *link = piece;
        link = &piece->next;
    }
    *link = nullptr;
}

void RectRegion::Clear()
{
    while (mHead)
        Pool().Free(std::exchange(mHead, mHead->next));
}

bool RectRegion::GetBounds(EdgeRect& out) const
{
    out = {};
    if (!mHead)
        return false;
    out = mHead->rect;
    for (const RegionPiece* piece = mHead->next; piece; piece = piece->next)
    {
        out.left = std::min(out.left, piece->rect.left);
        out.top = std::min(out.top, piece->rect.top);
        out.right = std::max(out.right, piece->rect.right);
        out.bottom = std::max(out.bottom, piece->rect.bottom);
    }
    return true;
}

std::uint32_t RectRegion::GetCount() const
{
    std::uint32_t count = 0;
    for (const RegionPiece* piece = mHead; piece; piece = piece->next)
        ++count;
    return count;
}

void RectRegion::Enumerate(IArray<RectT<std::int32_t>>& rects) const
{
    rects.RemoveAll();
    for (const RegionPiece* piece = mHead; piece; piece = piece->next)
    {
        const EdgeRect& r = piece->rect;
        rects.Add({r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom)});
    }
}

bool RectRegion::Overlaps(const EdgeRect& rect) const
{
    if (rect.IsEmpty())
        return false;
    for (const RegionPiece* piece = mHead; piece; piece = piece->next)
    {
        if (Overlap(piece->rect, rect))
            return true;
    }
    return false;
}

bool RectRegion::IntersectsRect(const RectT<double>& rect, const PointT<double>& offset) const
{
    constexpr double kLimit = 2147483647.0;
    constexpr double kEpsilon = 2.220446049250313e-16; // 2^-52
    const double left = std::max(rect.x + offset.x, 0.0);
    const double top = std::max(rect.y + offset.y, 0.0);
    const double right = std::min(rect.x + offset.x + rect.width, kLimit);
    const double bottom = std::min(rect.y + offset.y + rect.height, kLimit);
    if (!(right - left > kEpsilon) || !(bottom - top > kEpsilon))
        return false;
    return Overlaps({RoundToInt32(left), RoundToInt32(top), RoundToInt32(right), RoundToInt32(bottom)});
}

std::uint32_t RectRegion::GetPiecesInUse()
{
    return Pool().GetInUse();
}

std::uint32_t RectRegion::GetPeakPiecesInUse()
{
    return Pool().GetPeak();
}

} // namespace ZV
