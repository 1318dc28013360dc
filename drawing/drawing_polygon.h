#ifndef ZARN_DRAWING_DRAWING_POLYGON_H
#define ZARN_DRAWING_DRAWING_POLYGON_H

#include "drawing/drawing_style.h"

struct t_polygon;

// A polygon of a drawing in model units. Owns outline (new, a deep copy of the
// given polygon with its arcs, area, perimeter and box as they stood; null
// only for the default-constructed entity). The extent reads the outline's
// stored box, so the outline must carry a current box. Not copyable.
struct t_drawing_polygon
{
    t_drawing_style style;
    t_polygon* outline;

    t_drawing_polygon();
    t_drawing_polygon(const t_polygon& polygon, const t_drawing_style& s);
    ~t_drawing_polygon();
    t_drawing_polygon(const t_drawing_polygon&) = delete;
    t_drawing_polygon& operator=(const t_drawing_polygon&) = delete;
};

#endif
