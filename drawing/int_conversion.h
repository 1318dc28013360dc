#ifndef ZARN_DRAWING_INT_CONVERSION_H
#define ZARN_DRAWING_INT_CONVERSION_H

#include <cstdint>

// The drawing code's conversions to integers (pixels, point sizes, point
// counts). A value beyond the target range takes the range's nearest end and
// NaN gives 0, so that no scale, however odd, makes a conversion undefined.
// Inside the range they truncate toward zero like a plain cast.

int32_t truncate_to_int32(double v);
int64_t truncate_to_int64(double v);
int32_t clamp_to_int32(int64_t v);

#endif
