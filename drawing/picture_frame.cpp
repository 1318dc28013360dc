/*
 * Chooses picture size, margin, scale and offsets for a drawing, fitting the height first and
 * falling back to the width limit. The result is written only on success.
 */
#include "drawing/picture_frame.h"

#include "drawing/drawing.h"
#include "drawing/fit_scale.h"
#include "drawing/int_conversion.h"

#include <cmath>

namespace
{

constexpr int32_t k_default_picture_height = 720;

} // namespace

bool fit_picture_frame(const t_drawing& drawing, int32_t height_setting, int32_t margin_setting,
                       t_picture_frame* out)
{
    const double dx = drawing.extent.max.x - drawing.extent.min.x;
    const double dy = drawing.extent.max.y - drawing.extent.min.y;
    // also false for the empty extent (negative sizes) and for NaN
    if (!(dx > 0.0 && dy > 0.0 && std::isfinite(dx) && std::isfinite(dy)))
        return false;

    t_picture_frame f;
    f.height = height_setting >= 1 && height_setting <= k_max_picture_height ? height_setting
                                                                             : k_default_picture_height;
    // The margin must leave at least one pixel row: at height 720, 359 leaves 2 and is kept, while
    // 360 leaves 0 and becomes 0.
    f.margin =
        margin_setting >= 0 && f.height - 2 * static_cast<int64_t>(margin_setting) >= 1 ? margin_setting : 0;
    fit_scale_to_height(f.height, f.margin, &f.scale, drawing);
    const double width = f.scale * dx + 2 * f.margin;
    if (width > k_max_picture_width)
    {
        // The smaller scale makes the width fit; the height stays, leaving spare rows.
        f.scale = (k_max_picture_width - 2 * f.margin) / dx;
        f.width = k_max_picture_width;
    }
    else
        f.width = truncate_to_int32(width);
    // a sheet far higher than wide can round to no pixel column at all
    if (f.width < 1)
        return false;
    // Chosen so that min.x * scale + offset_x equals the margin.
    f.offset_x = f.margin - drawing.extent.min.x * f.scale;
    f.offset_y = f.margin - drawing.extent.min.y * f.scale;
    *out = f;
    return true;
}
