#include "ZVFramework/Renderer/OpenGL/GLPolygon.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace ZV
{

namespace
{

using TessCallback = void(GLAPIENTRY*)();

GLUtesselator*& SharedTessellator()
{
    static GLUtesselator* tessellator = nullptr;
    return tessellator;
}

std::vector<double>& SharedCoordinates()
{
    static std::vector<double> coordinates;
    return coordinates;
}

} // namespace

CGLPolygon::CGLPolygon()
{
    GLUtesselator*& tessellator = SharedTessellator();
    if (tessellator)
        return;
    tessellator = gluNewTess();
    gluTessNormal(tessellator, 0, 0, 1);
    gluTessProperty(tessellator, GLU_TESS_TOLERANCE, 1.0);
    gluTessCallback(tessellator, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&glVertex3dv));
    gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&glBegin));
    gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<TessCallback>(&glEnd));
}

void CGLPolygon::Tessellate(const PolylineT<float>& polyline)
{
    GLUtesselator* tessellator = SharedTessellator();
    std::vector<double>& coordinates = SharedCoordinates();
    const std::uint32_t count = polyline.GetCount();
    // Grown before any vertex is given: GLU keeps the addresses until the end.
    if (coordinates.size() < 3 * static_cast<std::size_t>(count))
        coordinates.resize(3 * static_cast<std::size_t>(count));
    gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    gluTessBeginPolygon(tessellator, coordinates.data());
    gluTessBeginContour(tessellator);
    for (std::uint32_t j = 0; j < count; ++j)
    {
        double* vertex = &coordinates[3 * static_cast<std::size_t>(j)];
        vertex[0] = polyline.GetAt(j).x;
        vertex[1] = polyline.GetAt(j).y;
        vertex[2] = 0;
        gluTessVertex(tessellator, vertex, vertex);
    }
    gluTessEndContour(tessellator);
    gluTessEndPolygon(tessellator);
}

} // namespace ZV
