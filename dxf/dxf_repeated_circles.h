#ifndef ZARN_DXF_DXF_REPEATED_CIRCLES_H
#define ZARN_DXF_DXF_REPEATED_CIRCLES_H

#include "geometry/list.h"

#include <cstdint>

// Deletes from circles (a list of owned t_dxf_circle) every circle that
// repeats one before it: its centre within linking_distance of the other's
// and its radius within it, on the same layer unless allow_mix_layers is 1.
// A circle whose diameter is no longer than the distance, or with a number
// that is not finite, repeats nothing; so does every circle when the
// distance is not a finite number of 0 or more. The others keep their order.
void drop_repeated_circles(t_list& circles, double linking_distance, uint32_t allow_mix_layers);

#endif
