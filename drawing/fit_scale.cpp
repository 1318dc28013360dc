/*
 * Divides the pixels left between the margins by the extent's size; the two-axis fit keeps the
 * smaller quotient so that neither axis overflows.
 */
#include "drawing/fit_scale.h"

#include "drawing/drawing.h"

namespace
{

double pixel_room(int32_t size, int32_t margin)
{
    // Widened before doubling so that a large margin cannot overflow: size 800 and margin 10 give
    // 780.
    return static_cast<double>(static_cast<int64_t>(size) - 2 * static_cast<int64_t>(margin));
}

} // namespace

void fit_scale(int32_t W, int32_t H, int32_t margin, double* scale_out, const t_drawing& drawing)
{
    const double dx = drawing.extent.max.x - drawing.extent.min.x;
    const double dy = drawing.extent.max.y - drawing.extent.min.y;
    const double sx = pixel_room(W, margin) / dx;
    const double sy = pixel_room(H, margin) / dy;
    *scale_out = sx < sy ? sx : sy;
}

void fit_scale_to_height(int32_t H, int32_t margin, double* scale_out, const t_drawing& drawing)
{
    const double dy = drawing.extent.max.y - drawing.extent.min.y;
    *scale_out = pixel_room(H, margin) / dy;
}
