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

    // Grows the outline by distance with OffsetPolygon: nothing happens when the
    // distance is not above tol. Replaces the vertex and edge arrays by the grown
    // outline's and recomputes every arc's sweep; box, area, perimeter and inflated
    // box are left to the caller. dump_folder: see OffsetPolygon (null: no files).
    void OffsetInPlace(const char* dump_folder, double distance, double tol, double angle_tol);
    // Shrinks the outline by distance with OffsetPolygonWithoutDumps, likewise
    // nothing when the distance is not above tol; box, area, perimeter and
    // inflated box are left to the caller.
    void OffsetInPlaceWithoutDumps(double distance, double tol, double angle_tol);

    // Debug text: the polygon's text form, then the four inflated values.
    void Dump(FILE* out) const;
};

#endif
