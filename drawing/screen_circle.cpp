/*
 * Turns a model circle into a pixel centre and radius once; later turns work on those truncated
 * pixels, not on the model circle.
 */
#include "drawing/screen_circle.h"

#include "geometry/circle.h"
#include "drawing/int_conversion.h"
#include "drawing/screen_transform.h"

t_screen_circle::t_screen_circle() : t_screen_shape(k_screen_shape_circle) {}

t_screen_circle::~t_screen_circle() = default;

void t_screen_circle::set(const t_circle& circle, int32_t offset_x, int32_t offset_y, bool flip, double scale,
                          double height)
{
    centre_x = model_to_screen_x(circle.centre.x, scale, 0, offset_x);
    centre_y = model_to_screen_y(circle.centre.y, scale, height, 0, offset_y, flip);
    // The fraction is dropped: radius 2.5 at scale 3 gives 7 pixels, and a circle smaller than one
    // pixel gets 0.
    radius = truncate_to_int32(circle.radius * scale);
}

void t_screen_circle::rotate(int32_t cx, int32_t cy, double degrees)
{
    t_screen_point centre = {centre_x, centre_y};
    rotate_screen_point(centre, cx, cy, degrees);
    centre_x = centre.x;
    centre_y = centre.y;
}
