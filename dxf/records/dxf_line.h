#ifndef ZARN_DXF_RECORDS_DXF_LINE_H
#define ZARN_DXF_RECORDS_DXF_LINE_H

#include <cstdint>

// A DXF LINE from (x1, y1) to (x2, y2) in drawing units. Owns its layer name
// (new[], null until set). Made with new, destroyed with delete.
struct t_dxf_line
{
    double x1;
    double y1;
    double x2;
    double y2;
    char* layer;
    int32_t colour;

    t_dxf_line();
    t_dxf_line(const t_dxf_line&) = delete;
    t_dxf_line& operator=(const t_dxf_line&) = delete;
    ~t_dxf_line();
};

#endif
