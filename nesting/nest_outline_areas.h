#ifndef ZARN_NESTING_NEST_OUTLINE_AREAS_H
#define ZARN_NESTING_NEST_OUTLINE_AREAS_H

#include "geometry/item_shape.h"
#include "geometry/polygon.h"

// Completes the arc edges of an outline set through the engine's setters: every
// arc takes its start and end from its vertices, its radius from the start and
// its angles and sweep from both (tolerance tol). An arc whose end lies off its
// circle by no more than rounding first gets its centre moved along its chord
// so that both ends lie on its circle.
void RepairArcEdges(t_polygon& polygon, double tol);

// Repairs a hole outline (arcs, box, area) and returns its unsigned area; 0 for
// a hole without outline.
double RepairedHoleArea(t_item_shape& hole, double tol);

#endif
