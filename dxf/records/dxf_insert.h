#ifndef ZARN_DXF_RECORDS_DXF_INSERT_H
#define ZARN_DXF_RECORDS_DXF_INSERT_H

#include <cstdint>

// A DXF INSERT that stands inside a BLOCK definition: it places the blocks of
// its name each time the block that holds it is placed. The insertion point
// lies in that block's coordinates; rotation in degrees, counter-clockwise.
// An insert drawn in a mirrored frame is kept as that block sees it: its
// insertion point's x and its rotation flipped, mirrored 1 (its blocks are
// mirrored in x before they are turned). Its column and row counts and
// spacings are the file's (dxf_insert_array.h tells the copies they make).
// Owns its block name (new[], null until set). Made with new, destroyed with
// delete.
struct t_dxf_insert
{
    char* name;
    double x;
    double y;
    double scale_x;
    double scale_y;
    double rotation;
    uint8_t mirrored; // 1: its blocks are mirrored in x before the scale and the turn
    int32_t columns;
    int32_t rows;
    double column_spacing;
    double row_spacing;

    // Name null, at the origin, scale 1, not turned, not mirrored, one
    // column and one row.
    t_dxf_insert();
    t_dxf_insert(const t_dxf_insert&) = delete;
    t_dxf_insert& operator=(const t_dxf_insert&) = delete;
    ~t_dxf_insert();
};

#endif
