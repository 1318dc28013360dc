/*
 * Works out how many copies an insert places and where each lands: the builders settle the counts
 * once, and copy_point then turns a column and row into a point.
 */
#include "dxf/dxf_insert_array.h"

#include "dxf/records/dxf_insert.h"
#include "dxf/dxf_object_frame.h"

namespace
{
int64_t copies_along(int32_t count, double spacing)
{
    // A negative spacing keeps its count, and the copies then run the other way along the axis.
    return count < 1 || spacing == 0.0 ? 1 : count;
}

// k spacings; none for the first copy, also when a spacing times k would be
// no number.
double spacings(int64_t k, double spacing)
{
    return k == 0 ? 0.0 : static_cast<double>(k) * spacing;
}
} // namespace

t_point t_insert_array::copy_point(double x, double y, int64_t column, int64_t row, double rotation,
                                   bool mirrored) const
{
    if (column == 0 && row == 0)
        return t_point(x, y);
    const double along_x = spacings(column, column_spacing);
    // The flip comes before the turn, since rotation is already the drawing's: mirrored, offsets
    // 20 and 5 at 90 degrees go from (-20, 5) to (-5, -20).
    t_point offset(mirrored ? frame_flipped(along_x) : along_x, spacings(row, row_spacing));
    offset.rotate(t_point(0.0, 0.0), rotation);
    return t_point(x + offset.x, y + offset.y);
}

t_insert_array dxf_insert_array(int32_t columns, int32_t rows, double column_spacing, double row_spacing)
{
    t_insert_array array;
    array.columns = copies_along(columns, column_spacing);
    array.rows = copies_along(rows, row_spacing);
    array.column_spacing = column_spacing;
    array.row_spacing = row_spacing;
    return array;
}

t_insert_array dxf_insert_array(const t_dxf_insert& insert)
{
    return dxf_insert_array(insert.columns, insert.rows, insert.column_spacing, insert.row_spacing);
}
