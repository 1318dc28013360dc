#ifndef ZARN_DXF_RECORDS_DXF_LEFT_OUT_H
#define ZARN_DXF_RECORDS_DXF_LEFT_OUT_H

#include <cstdint>

// The entities of a DXF file that draw outlines but that the import does not
// read, counted by kind: ELLIPSE, and SPLINE with flags below the ones whose
// points the import keeps. Texts, dimensions, hatches and the like bound no
// part and are not counted. Plain values.
struct t_dxf_left_out
{
    int64_t ellipses = 0;
    int64_t splines = 0;

    bool any() const { return ellipses > 0 || splines > 0; }
    void add(const t_dxf_left_out& other)
    {
        ellipses += other.ellipses;
        splines += other.splines;
    }
};

#endif
