#ifndef ZARN_NESTING_RASTER_LIMITS_H
#define ZARN_NESTING_RASTER_LIMITS_H

// The most bands one raster may have: the rasteriser refuses a taller outline,
// and the engine leaves out a part that would need one.
constexpr double k_max_raster_rows = 4194304.0; // bands of one raster (2^22)

// Whether an outline height tall, in bands of step, stays within that bound.
inline bool WithinRasterRows(double height, double step)
{
    return height / step < k_max_raster_rows;
}

#endif
