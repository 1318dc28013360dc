/*
 * Maps model coordinates to pixels and back; the functions ending in 2 only reorder arguments and
 * forward, so a change to the formulas reaches both forms.
 */
#include "drawing/screen_transform.h"

#include "drawing/int_conversion.h"

namespace
{

int32_t to_pixel(int32_t origin, int32_t offset, double v, double scale)
{
    // Summed in 64 bits so that origin plus offset cannot wrap before the clamp. Origin 10, offset
    // 5, v 2.5 and scale 3 give 10 + 5 + 7 = 22.
    return clamp_to_int32(static_cast<int64_t>(origin) + offset + truncate_to_int32(v * scale));
}

} // namespace

int32_t model_to_screen_x(double v, double scale, int32_t origin, int32_t offset)
{
    return to_pixel(origin, offset, v, scale);
}

int32_t model_to_screen_y(double v, double scale, double height, int32_t origin, int32_t offset, bool flip)
{
    return to_pixel(origin, offset, flip ? height - v : v, scale);
}

double screen_to_model_x(int32_t px, int32_t offset, double scale)
{
    // No origin is subtracted, so px counts from the drawn area's corner. The truncated fraction
    // stays lost: pixel 7 at scale 3 gives about 2.33, not 2.5.
    return static_cast<double>(static_cast<int64_t>(px) - offset) / scale;
}

double screen_to_model_y(int32_t py, int32_t offset, bool flip, double scale, double height)
{
    const double v = static_cast<double>(static_cast<int64_t>(py) - offset) / scale;
    // Mirrored after the division because height is in model units.
    return flip ? height - v : v;
}

double screen_to_model_x2(int32_t offset, int32_t px, double scale)
{
    return screen_to_model_x(px, offset, scale);
}

double screen_to_model_y2(int32_t offset, bool flip, int32_t py, double height, double scale)
{
    return screen_to_model_y(py, offset, flip, scale, height);
}

int32_t model_to_screen_x2(double v, double scale, int32_t origin, int32_t offset)
{
    return model_to_screen_x(v, scale, origin, offset);
}

int32_t model_to_screen_y2(int32_t origin, int32_t offset, bool flip, double height, double v, double scale)
{
    return model_to_screen_y(v, scale, height, origin, offset, flip);
}
