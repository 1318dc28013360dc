#ifndef ZARN_NESTING_INPUT_LIMITS_H
#define ZARN_NESTING_INPUT_LIMITS_H

#include "nesting/raster/raster_limits.h"

#include <cmath>
#include <cstdint>

// Bounds on what a caller's definition may make the nesting engine allocate
// or loop over. Each lies far above any workshop job; beyond it the setter
// refuses the value the way it refuses a negative one, so that a damaged file
// or a typed value can never ask for gigabytes.
constexpr int32_t k_max_nest_records = 1000000;     // parts, or stocks, of one run
constexpr int32_t k_max_outline_vertices = 1000000; // vertices of one outline
constexpr int32_t k_max_outline_holes = 100000;     // holes of one part or stock
// Orientations of one part: a step of a quarter of a degree. Each orientation
// of each part is rasterised and, for equal parts, paired with every other in
// the preparation, whose time grows with the square of the count: the
// built-in true-shape sample prepares in about 9 s of processor time at one
// degree, 30 s at half a degree, 2.2 minutes at a quarter (0.3 GB) and 3.2 at
// a fifth. A finer step is taken at a quarter of a degree.
constexpr int32_t k_max_part_rotations = 1440;

// The largest distance from the origin, in the job's unit, of a coordinate,
// circle centre or radius of a part or sheet: a kilometre in millimetres,
// a thousand times any workshop's sheet. Far past it the outlines' areas and
// the layout check's rebuilt shapes lose every digit (a sheet 5e303 long).
constexpr double k_max_nest_coordinate = 1e9;

// Whether every value is a finite number; a setter refuses the call otherwise.
inline bool AllFinite(double a)
{
    return std::isfinite(a);
}
template <typename... Rest> bool AllFinite(double a, Rest... rest)
{
    return std::isfinite(a) && AllFinite(rest...);
}

// Whether every value is a coordinate the engine takes: finite, with an
// absolute value up to k_max_nest_coordinate. A setter refuses the call
// otherwise, as it refuses a non-finite one.
inline bool AllCoordinates(double a)
{
    return std::fabs(a) <= k_max_nest_coordinate;
}
template <typename... Rest> bool AllCoordinates(double a, Rest... rest)
{
    return AllCoordinates(a) && AllCoordinates(rest...);
}

#endif
