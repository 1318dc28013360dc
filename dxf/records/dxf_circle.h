#ifndef ZARN_DXF_RECORDS_DXF_CIRCLE_H
#define ZARN_DXF_RECORDS_DXF_CIRCLE_H

#include "geometry/circle.h"

#include <cstdint>

// A DXF CIRCLE. Owns its layer name (new[], null until set). Made with new,
// destroyed with delete.
struct t_dxf_circle
{
    t_circle circle;
    char* layer;
    int32_t colour;

    // A zeroed circle.
    t_dxf_circle();
    t_dxf_circle(const t_dxf_circle&) = delete;
    t_dxf_circle& operator=(const t_dxf_circle&) = delete;
    ~t_dxf_circle();
};

#endif
