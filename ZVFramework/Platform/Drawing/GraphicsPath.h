#pragma once
// A geometric path: open or closed figures of straight lines, filled by the
// even-odd rule. Built once and drawn many times by CGraphics. A value owned by
// its holder; not locked.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class CGraphicsPath final
{
public:
    struct Figure
    {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool closed = false;
    };

    // A new open figure of one line.
    void AddSegment(const PointT<float>& from, const PointT<float>& to);
    // A new open figure through the points; fewer than two add nothing.
    void AddLines(const PointT<float>* points, std::uint32_t count);
    // A new closed figure through the points; fewer than three add nothing.
    void AddPolygon(const PointT<float>* points, std::uint32_t count);

    const std::vector<Figure>& GetFigures() const { return mFigures; }
    const PointT<float>& GetPoint(std::uint32_t index) const { return mPoints[index]; }

private:
    void AddFigure(const PointT<float>* points, std::uint32_t count, bool closed);

    std::vector<PointT<float>> mPoints;
    std::vector<Figure> mFigures;
};

} // namespace ZV
