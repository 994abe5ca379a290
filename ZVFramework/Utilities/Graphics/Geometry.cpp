#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ZV
{

namespace
{

constexpr double kDoubleEpsilon = 2.220446049250313e-16; // 2^-52
constexpr float kFloatEpsilon = 1.1920929e-7f;           // 2^-23

std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Snaps an edge down to a whole number, tolerating a relative 2^-52 below it.
double SnapEdge(double edge)
{
    const double lifted = edge >= 0 ? edge + edge * kDoubleEpsilon : edge - (edge * kDoubleEpsilon + 1);
    return std::trunc(lifted);
}

// A whole edge this near zero snaps to itself: the tolerance stays far below one.
bool IsSnapped(double edge)
{
    return std::fabs(edge) < 2147483648.0 && static_cast<double>(static_cast<std::int32_t>(edge)) == edge;
}

void AppendNumber(std::string& text, double value)
{
    char digits[32];
    // The general format with precision 6 is exactly printf's "%g".
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    text.append(digits, result.ptr);
}

} // namespace

std::int32_t RoundToInt32(double value)
{
    if (!(value >= -2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    if (value > 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value >= 0 ? value + 0.5 : value - 0.5);
}

std::int32_t AddSaturated(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(std::int64_t{a} + b);
}

String ToString(const PointT<double>& point)
{
    std::string text = "(";
    AppendNumber(text, point.x);
    text += ", ";
    AppendNumber(text, point.y);
    text += ")";
    return String(text.c_str());
}

namespace GeometryDetail
{

bool Intersect(RectT<std::int32_t>& out, const RectT<std::int32_t>& a, const RectT<std::int32_t>& b)
{
    // 64-bit edges: x + width may leave the 32-bit range.
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    out = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), SaturateToInt32(right - left),
           SaturateToInt32(bottom - top)};
    return out.width >= 1 && out.height >= 1;
}

bool Union(RectT<float>& out, const RectT<float>& a, const RectT<float>& b)
{
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    out = {left, top, right - left, bottom - top};
    return out.width > kFloatEpsilon && out.height > kFloatEpsilon;
}

void Normalize(RectT<double>& rect)
{
    if (rect.width < 0)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    const double right = rect.x + rect.width;
    const double bottom = rect.y + rect.height;
    // Pushed clips mostly have whole edges already.
    if (IsSnapped(rect.x) && IsSnapped(rect.y) && IsSnapped(right) && IsSnapped(bottom))
    {
        rect = {rect.x, rect.y, right - rect.x, bottom - rect.y};
        return;
    }
    const double left = SnapEdge(rect.x);
    const double top = SnapEdge(rect.y);
    rect = {left, top, SnapEdge(right) - left, SnapEdge(bottom) - top};
}

} // namespace GeometryDetail

} // namespace ZV
