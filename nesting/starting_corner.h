#ifndef ZARN_NESTING_STARTING_CORNER_H
#define ZARN_NESTING_STARTING_CORNER_H

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

#include <cstdint>

// The transform that a starting corner (0..3) and direction (0 or 1) select,
// turning an outline into the engine's frame, where filling starts at the lower
// left and rows run along x. Rotations are about the origin; no box, area or
// angle is updated. A corner outside 0..3 applies no transform.
//
//   corner | direction 0 | direction 1
//   0      | none        | rotate +90, then mirror x
//   1      | mirror x    | rotate -90
//   2      | rotate 180  | rotate +90, then mirror y
//   3      | mirror y    | rotate +90
void TurnToStartingCorner(t_polygon& polygon, int32_t corner, int32_t direction);
void TurnToStartingCorner(t_circle& circle, int32_t corner, int32_t direction);
void TurnToStartingCorner(t_shape& shape, int32_t corner, int32_t direction);
void TurnToStartingCorner(t_item_shape& item, int32_t corner, int32_t direction);

#endif
