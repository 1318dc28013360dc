#include "project/job/row_sizes.h"

#include "geometry/measure.h"
#include "geometry/shape.h"
#include "project/job/shape_ref.h"
#include "project/job/shape_with_holes.h"
#include "project/xml_fields.h"

#include <pugixml.hpp>

bool read_row_sizes(pugi::xml_node row, const t_shape_ref& shape, t_measure& length, t_measure& width)
{
    if (shape.shape != nullptr && shape.shape->main_shape != nullptr)
    {
        length = shape.shape->main_shape->box.L;
        width = shape.shape->main_shape->box.W;
        return true;
    }
    // kept: older files wrote the length as "width" and the width as "height";
    // a "height" element decides, whatever else the row holds.
    if (row.child("height"))
    {
        const bool width_read = read_measure_or(row, "height", width, t_measure());
        return read_measure_or(row, "width", length, t_measure()) && width_read;
    }
    const bool length_read = read_measure_or(row, "length", length, t_measure());
    return read_measure_or(row, "width", width, t_measure()) && length_read;
}
