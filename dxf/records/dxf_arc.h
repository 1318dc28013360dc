#ifndef ZARN_DXF_RECORDS_DXF_ARC_H
#define ZARN_DXF_RECORDS_DXF_ARC_H

#include "geometry/arc.h"

#include <cstdint>

// A DXF ARC as an edge record of the geometry kernel. Owns its layer name
// (new[], null until set). Made with new, destroyed with delete.
struct t_dxf_arc
{
    t_arc arc;
    char* layer;
    int32_t colour;

    // A zeroed (straight, counter-clockwise) edge record.
    t_dxf_arc();
    t_dxf_arc(const t_dxf_arc&) = delete;
    t_dxf_arc& operator=(const t_dxf_arc&) = delete;
    ~t_dxf_arc();
};

#endif
