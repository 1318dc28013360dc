#ifndef ZARN_DXF_DXF_COORDINATE_RANGE_H
#define ZARN_DXF_DXF_COORDINATE_RANGE_H

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/point.h"

// Whether an entity, as the import places it, lies within the range of
// numbers: every number that places it is finite, and so is every point of
// it. A file holds no number beyond a double (dxf_line_pairs.h), but the
// arithmetic that places its entities may pass the largest one: a block
// inserted at a scale, or about a base point, that carries a point past it,
// scales of nested inserts that multiply past it, an arc whose radius reaches
// past it from its centre. Such an entity is left out (t_dxf_left_out), never
// handed on with infinite or undefined coordinates. Drawing units.

bool dxf_point_in_range(const t_point& p);
// Centre and radius finite, and so is the box about the centre.
bool dxf_circle_in_range(const t_circle& circle);
// Centre, ends, radius, angles and sweep finite, and so is the box of the
// arc from its start to its end (t_arc::get_bounding_box).
bool dxf_arc_in_range(const t_arc& arc);

#endif
