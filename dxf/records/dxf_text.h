#ifndef ZARN_DXF_RECORDS_DXF_TEXT_H
#define ZARN_DXF_RECORDS_DXF_TEXT_H

#include <cstdint>

// A DXF TEXT at (x, y) in drawing units, angle in degrees. Owns layer and text
// (new[] UTF-8, null until set). Made with new, destroyed with delete.
struct t_dxf_text
{
    char* layer;
    char* text;
    double x;
    double y;
    double height;
    double width;
    double angle;
    int32_t colour;

    t_dxf_text();
    t_dxf_text(const t_dxf_text&) = delete;
    t_dxf_text& operator=(const t_dxf_text&) = delete;
    ~t_dxf_text();
};

#endif
