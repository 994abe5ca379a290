#include "ZVFramework/Platform/Drawing/GraphicsPath.h"

namespace ZV
{

void CGraphicsPath::AddSegment(const PointT<float>& from, const PointT<float>& to)
{
    const PointT<float> points[] = {from, to};
    AddFigure(points, 2, false);
}

void CGraphicsPath::AddLines(const PointT<float>* points, std::uint32_t count)
{
    if (count >= 2)
        AddFigure(points, count, false);
}

void CGraphicsPath::AddPolygon(const PointT<float>* points, std::uint32_t count)
{
    if (count >= 3)
        AddFigure(points, count, true);
}

void CGraphicsPath::AddFigure(const PointT<float>* points, std::uint32_t count, bool closed)
{
    mFigures.push_back({static_cast<std::uint32_t>(mPoints.size()), count, closed});
    mPoints.insert(mPoints.end(), points, points + count);
}

} // namespace ZV
