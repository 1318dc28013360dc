#ifndef ZARN_DRAWING_FIT_SCALE_H
#define ZARN_DRAWING_FIT_SCALE_H

#include <cstdint>

struct t_drawing;

// Scales (pixels per model unit) at which a drawing's extent fits a pixel
// area, from the extent's corners (not its stored L and W); the pixel room,
// W - 2 * margin, is taken in integers first. Nothing is checked: an extent
// without width gives an infinite quotient on that axis (the other one wins),
// one without width and height an infinite or undefined scale, and an empty
// extent a tiny negative one; the painters paint only the background when the
// scale is not finite.

// The largest scale at which the extent fits W x H with margin on every side.
void fit_scale(int32_t W, int32_t H, int32_t margin, double* scale_out, const t_drawing& drawing);
// The scale at which the extent's height fits H with margin above and below.
void fit_scale_to_height(int32_t H, int32_t margin, double* scale_out, const t_drawing& drawing);

#endif
