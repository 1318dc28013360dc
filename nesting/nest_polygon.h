#ifndef ZARN_NESTING_NEST_POLYGON_H
#define ZARN_NESTING_NEST_POLYGON_H

#include "geometry/polygon.h"

#include <cstdio>

// The engine's polygon record: a polygon with arc edges plus the inflated box, the
// box of the outline before it was grown by the cutter, widened by the cutter
// distance on every side (maintained by the part preparation). Coordinates in
// drawing units. Owns its arrays like t_polygon; copies are deep.
struct TNestPolygon : public t_polygon
{
    double inflated_min_x;
    double inflated_min_y;
    double inflated_max_x;
    double inflated_max_y;

    // Empty polygon, inflated box 0.
    TNestPolygon();
    TNestPolygon(const TNestPolygon& other);
    // Copies count, vertices, edge records, area and box; perimeter and inflated box 0.
    explicit TNestPolygon(const t_polygon& other);
    TNestPolygon& operator=(const TNestPolygon& other);
    ~TNestPolygon();

    // Deep assignment of the polygon; inflated box 0.
    void assign(const t_polygon& other);
    // Clears the polygon; inflated box 0.
    void clear();

    // Debug text: the polygon's text form, then the four inflated values.
    void Dump(FILE* out) const;
};

#endif
