#pragma once
// Fills a polygon by tessellating it into triangles with GLU, emitted into the
// current GL context (or into the display list being compiled). All polygons
// share one tessellator and one coordinate buffer, made on first use and kept
// for the process. Drawing thread only, inside a frame.

#include "ZVFramework/Utilities/Graphics/Shapes.h"

namespace ZV
{

class CGLPolygon final
{
public:
    // Makes the shared tessellator on first use.
    CGLPolygon();

    // Emits the triangles that fill the points as one contour (odd winding).
    void Tessellate(const PolylineT<float>& polyline);
};

} // namespace ZV
