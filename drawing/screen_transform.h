#ifndef ZARN_DRAWING_SCREEN_TRANSFORM_H
#define ZARN_DRAWING_SCREEN_TRANSFORM_H

#include <cstdint>

// The one transform between model coordinates (doubles in the units of the
// result records) and device pixels, used by every view, printout and picture:
//   pixel = origin + offset + trunc(v * scale)
// truncated toward zero. scale is pixels per model unit, offset the pan (where
// model 0 falls relative to the origin), origin the top-left corner of the
// area drawn into. With flip set, v is first mirrored about height.
// v * scale and the sum are clamped to the 32-bit range (NaN counts as 0), so a
// wild scale gives pixels at the range's ends instead of undefined results.
// Pure functions.

int32_t model_to_screen_x(double v, double scale, int32_t origin, int32_t offset);
int32_t model_to_screen_y(double v, double scale, double height, int32_t origin, int32_t offset, bool flip);

// (px - offset) / scale, the difference taken in integers; for y mirrored
// about height when flip is set.
double screen_to_model_x(int32_t px, int32_t offset, double scale);
double screen_to_model_y(int32_t py, int32_t offset, bool flip, double scale, double height);

// The same formulas in the argument orders the editing bridge uses.
double screen_to_model_x2(int32_t offset, int32_t px, double scale);
double screen_to_model_y2(int32_t offset, bool flip, int32_t py, double height, double scale);
int32_t model_to_screen_x2(double v, double scale, int32_t origin, int32_t offset);
int32_t model_to_screen_y2(int32_t origin, int32_t offset, bool flip, double height, double v, double scale);

#endif
