#ifndef ZARN_DXF_RECORDS_DXF_VERTEX_H
#define ZARN_DXF_RECORDS_DXF_VERTEX_H

#include <cstdint>

// One vertex of a DXF chain and the edge that leaves it towards the next
// vertex (the last vertex's edge returns to the first). Drawing units, angles
// in degrees. A plain value.
struct t_dxf_vertex
{
    uint8_t is_arc; // 1 a circular arc edge, 0 straight
    double x;
    double y;
    double centre_x; // arc centre and radius, set by the import's linking
    double centre_y;
    double radius;
    double start_angle;
    double end_angle;
    double sweep;      // 0 for a straight edge
    uint8_t direction; // 0 counter-clockwise, 1 clockwise
    double bulge;      // as read from a file, or computed by the writer

    t_dxf_vertex()
        : is_arc(0), x(0.0), y(0.0), centre_x(0.0), centre_y(0.0), radius(0.0), start_angle(0.0),
          end_angle(0.0), sweep(0.0), direction(0), bulge(0.0)
    {
    }
};

#endif
