#pragma once
// Points, sizes and rectangles: plain values of double (layout), float (drawing)
// and 32-bit integers (pixels). Conversions to integers round half away from zero
// and saturate to the signed 32-bit range, so no conversion is undefined.
// Values: no ownership, no lock.

#include "ZVFramework/Utilities/Storage/String.h"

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
bool Intersect(RectT<double>& out, const RectT<double>& a, const RectT<double>& b);
bool Union(RectT<float>& out, const RectT<float>& a, const RectT<float>& b);
void Normalize(RectT<double>& rect);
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
        x = std::round(x);
        y = std::round(y);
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
        const double right = std::round(x + width);
        const double bottom = std::round(y + height);
        x = std::round(x);
        y = std::round(y);
        width = right - x;
        height = bottom - y;
    }

    // out = the common part of a and b; out is written in every case. True when
    // the common part has at least one pixel.
    // For doubles: true when both sizes exceed 2^-52.
    static bool Intersect(RectT& out, const RectT& a,
                          const RectT& b) requires std::same_as<T, std::int32_t> || std::same_as<T, double>
    {
        return GeometryDetail::Intersect(out, a, b);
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
