#pragma once
// Points, sizes and rectangles: plain values of double (layout), float (drawing)
// and 32-bit integers (pixels). Conversions to integers round half away from zero
// and saturate to the signed 32-bit range, so no conversion is undefined.
// Values: no ownership, no lock.

#include "ZVFramework/Utilities/Storage/String.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>

namespace ZV
{

// The rounding rule shared by every conversion to integers: the integer part of
// v + 0.5 (v >= 0) or v - 0.5 (v < 0); NaN and values below -2^31 give INT32_MIN,
// values above 2^31 - 1 give INT32_MAX.
std::int32_t RoundToInt32(double value);

// a + b, saturated to the signed 32-bit range.
std::int32_t AddSaturated(std::int32_t a, std::int32_t b);

template <class T>
struct RectT;

namespace GeometryDetail
{
bool Intersect(RectT<std::int32_t>& out, const RectT<std::int32_t>& a, const RectT<std::int32_t>& b);
bool Union(RectT<float>& out, const RectT<float>& a, const RectT<float>& b);
void Normalize(RectT<double>& rect);

// std::round without the library call (drawing rounds every pushed clip's corner):
// the integer part, moved one away from zero for a fraction of a half or more.
// Exact for every double; from 2^52 on every value is whole, and NaN and the
// infinities come back as they are.
inline double RoundHalfAwayFromZero(double value)
{
    if (!(std::fabs(value) < 4503599627370496.0))
        return value;
    double whole = static_cast<double>(static_cast<std::int64_t>(value));
    const double fraction = value - whole;
    if (fraction >= 0.5)
        whole += 1.0;
    else if (fraction <= -0.5)
        whole -= 1.0;
    return std::copysign(whole, value);
}
} // namespace GeometryDetail

template <class T>
struct PointT
{
    T x{};
    T y{};

    friend bool operator==(const PointT&, const PointT&) = default;

    PointT<std::int32_t> ToIntPoint() const requires std::floating_point<T>
    {
        return {RoundToInt32(x), RoundToInt32(y)};
    }

    // Rounds both coordinates half away from zero in place; they stay floating-point, whatever their
    // size (NaN and infinities stay as they are).
    void Round() requires std::floating_point<T>
    {
        x = GeometryDetail::RoundHalfAwayFromZero(x);
        y = GeometryDetail::RoundHalfAwayFromZero(y);
    }

    PointT<double> ToDoublePoint() const requires std::same_as<T, std::int32_t>
    {
        return {static_cast<double>(x), static_cast<double>(y)};
    }

    // This point plus the other one rounded by ToIntPoint.
    PointT OffsetByRounded(const PointT<double>& offset) const requires std::same_as<T, std::int32_t>
    {
        const PointT rounded = offset.ToIntPoint();
        return {AddSaturated(x, rounded.x), AddSaturated(y, rounded.y)};
    }
};

template <class T>
struct SizeT
{
    T width{};
    T height{};

    friend bool operator==(const SizeT&, const SizeT&) = default;
};

template <class T>
struct RectT
{
    T x{};
    T y{};
    T width{};
    T height{};

    friend bool operator==(const RectT&, const RectT&) = default;

    RectT<std::int32_t> ToIntRect() const requires std::same_as<T, double> { return RoundedRect(); }

    RectT<std::int32_t> Round() const requires std::same_as<T, float> { return RoundedRect(); }

    // Flips a negative width or height so that x, y is the top-left corner, then
    // snaps every edge down to a whole number; an edge less than a relative 2^-52
    // below a whole number counts as that number.
    void Normalize() requires std::same_as<T, double> { GeometryDetail::Normalize(*this); }

    // Rounds the four edges half away from zero; the size follows the edges.
    void RoundEdges() requires std::same_as<T, double>
    {
        const double right = GeometryDetail::RoundHalfAwayFromZero(x + width);
        const double bottom = GeometryDetail::RoundHalfAwayFromZero(y + height);
        x = GeometryDetail::RoundHalfAwayFromZero(x);
        y = GeometryDetail::RoundHalfAwayFromZero(y);
        width = right - x;
        height = bottom - y;
    }

    // out = the common part of a and b; out is written in every case. True when
    // the common part has at least one pixel.
    // For doubles: true when both sizes exceed 2^-52.
    static bool Intersect(RectT& out, const RectT& a, const RectT& b) requires std::same_as<T, std::int32_t>
    {
        return GeometryDetail::Intersect(out, a, b);
    }
    // Inline: every pushed clip is intersected twice.
    static bool Intersect(RectT& out, const RectT& a, const RectT& b) requires std::same_as<T, double>
    {
        constexpr double kEpsilon = 2.220446049250313e-16; // 2^-52
        const double left = std::max(a.x, b.x);
        const double top = std::max(a.y, b.y);
        const double right = std::min(a.x + a.width, b.x + b.width);
        const double bottom = std::min(a.y + a.height, b.y + b.height);
        out = {left, top, right - left, bottom - top};
        return out.width > kEpsilon && out.height > kEpsilon;
    }

    // out = the bounding rectangle of a and b; true when both sizes exceed 2^-23.
    static bool Union(RectT& out, const RectT& a, const RectT& b) requires std::same_as<T, float>
    {
        return GeometryDetail::Union(out, a, b);
    }

private:
    RectT<std::int32_t> RoundedRect() const
    {
        return {RoundToInt32(x), RoundToInt32(y), RoundToInt32(width), RoundToInt32(height)};
    }
};

// "(x, y)" with each coordinate as printf's "%g" writes it, whatever the locale.
String ToString(const PointT<double>& point);

} // namespace ZV
