#ifndef ZARN_DXF_DXF_INSERT_ARRAY_H
#define ZARN_DXF_DXF_INSERT_ARRAY_H

#include "geometry/point.h"

#include <cstdint>

struct t_dxf_insert;

// The copies of its blocks an insert places: one, or an array of columns and
// rows (a MINSERT), the copy of column c and row r moved from the insertion
// point by c column spacings along the insert's x axis and r row spacings
// along its y axis. The axes are the insert's own, turned with it and, in a
// mirrored frame, with x pointing the other way; its scale does not stretch
// the spacings. Drawing units. Plain values.
struct t_insert_array
{
    int64_t columns = 1; // 1 or more
    int64_t rows = 1;    // 1 or more
    double column_spacing = 0.0;
    double row_spacing = 0.0;

    // columns x rows; at most 2^62.
    int64_t copies() const { return columns * rows; }
    // Where the copy of that column and row lands: the insertion point (x,
    // y), to the bit, for the first copy; rotation in degrees, x and the turn
    // as the drawing sees them (a mirrored frame's already flipped).
    t_point copy_point(double x, double y, int64_t column, int64_t row, double rotation, bool mirrored) const;
};

// The array of an insert with the file's column and row counts (groups 70
// and 71) and spacings (44 and 45). A count below 1 is the default 1, and so
// is a count whose spacing is 0, whose copies would all lie on one another.
t_insert_array dxf_insert_array(int32_t columns, int32_t rows, double column_spacing, double row_spacing);
// The array of an insert kept in a block.
t_insert_array dxf_insert_array(const t_dxf_insert& insert);

#endif
