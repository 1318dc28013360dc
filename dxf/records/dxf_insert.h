#ifndef ZARN_DXF_RECORDS_DXF_INSERT_H
#define ZARN_DXF_RECORDS_DXF_INSERT_H

// A DXF INSERT that stands inside a BLOCK definition: it places the blocks of
// its name each time the block that holds it is placed. The insertion point
// lies in that block's coordinates; rotation in degrees, counter-clockwise.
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

    // Name null, at the origin, scale 1, not turned.
    t_dxf_insert();
    t_dxf_insert(const t_dxf_insert&) = delete;
    t_dxf_insert& operator=(const t_dxf_insert&) = delete;
    ~t_dxf_insert();
};

#endif
