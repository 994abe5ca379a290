#pragma once
// A set of disjoint integer rectangles ("pieces") in a singly linked list: the
// dirty areas of a window, the clip of a look. Pieces may touch but never overlap;
// `Normalize` merges them into sorted bands. Pieces come from one process-wide
// pool guarded by its own lock; a region itself has no lock and its owner guards it.

#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/Iterable.h"

#include <cstdint>

namespace ZV
{

// A rectangle by its edges; right and bottom are exclusive.
struct EdgeRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};

// Cuts what of `piece` lies outside `cut` into at most four rectangles, handed to `part` in order: the
// full-width bands above and below `cut`, then the left and right parts of the middle band. They never
// overlap. Returns the part of `piece` inside `cut`; the two are expected to overlap.
template <class Part>
EdgeRect SplitAround(EdgeRect piece, const EdgeRect& cut, Part&& part)
{
    if (piece.top < cut.top)
    {
        part(EdgeRect{piece.left, piece.top, piece.right, cut.top});
        piece.top = cut.top;
    }
    if (cut.bottom < piece.bottom)
    {
        part(EdgeRect{piece.left, cut.bottom, piece.right, piece.bottom});
        piece.bottom = cut.bottom;
    }
    if (piece.left < cut.left)
    {
        part(EdgeRect{piece.left, piece.top, cut.left, piece.bottom});
        piece.left = cut.left;
    }
    if (cut.right < piece.right)
    {
        part(EdgeRect{cut.right, piece.top, piece.right, piece.bottom});
        piece.right = cut.right;
    }
    return piece;
}

struct RegionPiece
{
    EdgeRect rect;
    RegionPiece* next = nullptr;
};

class RectRegion final
{
public:
    RectRegion() = default;
    RectRegion(const RectRegion& other);
    RectRegion(RectRegion&& other) noexcept;
    RectRegion& operator=(const RectRegion& other);
    RectRegion& operator=(RectRegion&& other) noexcept;
    ~RectRegion();

    // Union with one rectangle; an empty rectangle is ignored.
    void AddRect(const EdgeRect& rect);
    void AddRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    {
        AddRect(EdgeRect{left, top, right, bottom});
    }
    // Union with a rectangle of doubles, each edge rounded by adding 0.5.
    void AddRoundedRect(const RectT<double>& rect);

    // Removes a rectangle; the removed parts go to `collected` when given.
    void SubtractRect(const EdgeRect& rect, RectRegion* collected = nullptr);
    void Subtract(const RectRegion& other, RectRegion* collected = nullptr);
    // Keeps only what the other region covers.
    void Intersect(const RectRegion& other);
    // Puts copies of the other region's pieces in front, without merging: for
    // regions known to be disjoint from this one.
    void AppendCopy(const RectRegion& other);
    void Offset(std::int32_t dx, std::int32_t dy);
    // Rewrites the pieces into bands sorted by top, merging touching pieces.
    void Normalize();
    void Clear();

    // The bounding edges and true; (0, 0, 0, 0) and false for an empty region.
    bool GetBounds(EdgeRect& out) const;
    std::uint32_t GetCount() const;
    const RegionPiece* GetFirstPiece() const { return mHead; }
    // Empties the array and adds every piece, in list order, as x, y, width, height.
    void Enumerate(IArray<RectT<std::int32_t>>& rects) const;
    // True when some piece shares a positive area with the rectangle.
    bool Overlaps(const EdgeRect& rect) const;
    // Overlaps of the rectangle moved by the offset, clamped to 0 .. 2147483647
    // and rounded; false when the clamped rectangle has no area.
    bool IntersectsRect(const RectT<double>& rect, const PointT<double>& offset) const;
    bool Intersects(const RectT<double>& rect, const PointT<double>& offset) const
    {
        return IntersectsRect(rect, offset);
    }

    // Pieces of all regions currently taken from the pool.
    static std::uint32_t GetPiecesInUse();
    // The largest number of pieces in use at one time since the process started.
    static std::uint32_t GetPeakPiecesInUse();

private:
    void PushFront(RegionPiece* piece);
    // Links a chain of pieces in front of the list.
    void Prepend(RegionPiece* first);

    RegionPiece* mHead = nullptr;
};

} // namespace ZV
