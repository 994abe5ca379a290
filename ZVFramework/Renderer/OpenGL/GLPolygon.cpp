#include "ZVFramework/Renderer/OpenGL/GLPolygon.h"
#include "ZVFramework/Platform/GL/GLLibrary.h"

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
    tessellator = Platform::GL()->gluNewTess();
    Platform::GL()->gluTessNormal(tessellator, 0, 0, 1);
    Platform::GL()->gluTessProperty(tessellator, GLU_TESS_TOLERANCE, 1.0);
    Platform::GL()->gluTessCallback(tessellator, GLU_TESS_VERTEX,
                                    reinterpret_cast<TessCallback>(Platform::GL()->glVertex3dv));
    Platform::GL()->gluTessCallback(tessellator, GLU_TESS_BEGIN,
                                    reinterpret_cast<TessCallback>(Platform::GL()->glBegin));
    Platform::GL()->gluTessCallback(tessellator, GLU_TESS_END,
                                    reinterpret_cast<TessCallback>(Platform::GL()->glEnd));
}

void CGLPolygon::Tessellate(const PolylineT<float>& polyline)
{
    GLUtesselator* tessellator = SharedTessellator();
    std::vector<double>& coordinates = SharedCoordinates();
    const std::uint32_t count = polyline.GetCount();
    // Grown before any vertex is given: GLU keeps the addresses until the end.
    if (coordinates.size() < 3 * static_cast<std::size_t>(count))
        coordinates.resize(3 * static_cast<std::size_t>(count));
    Platform::GL()->gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    Platform::GL()->gluTessBeginPolygon(tessellator, coordinates.data());
    Platform::GL()->gluTessBeginContour(tessellator);
    for (std::uint32_t j = 0; j < count; ++j)
    {
        double* vertex = &coordinates[3 * static_cast<std::size_t>(j)];
        vertex[0] = polyline.GetAt(j).x;
        vertex[1] = polyline.GetAt(j).y;
        vertex[2] = 0;
        Platform::GL()->gluTessVertex(tessellator, vertex, vertex);
    }
    Platform::GL()->gluTessEndContour(tessellator);
    Platform::GL()->gluTessEndPolygon(tessellator);
}

} // namespace ZV
