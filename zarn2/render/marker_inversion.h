#ifndef ZARN_ZARN2_RENDER_MARKER_INVERSION_H
#define ZARN_ZARN2_RENDER_MARKER_INVERSION_H

#include <cstdint>

class wxImage;
struct t_screen_point;

// The drag marker of the diagram shown as the inverse of what lies under it
// (each colour channel c becomes 255 - c), as a white brush drawn with an
// exclusive-or would show it where the device has no such operation. A
// pixel belongs to a shape when its centre lies inside it; pixels outside
// the picture are skipped, and a shape without area inverts nothing. Main
// thread only.

// The rectangle with top-left (x, y): the pixels x .. x + width - 1 and
// y .. y + height - 1.
void invert_rectangle(wxImage& picture, int32_t x, int32_t y, int32_t width, int32_t height);
// The closed polygon of count points moved by (dx, dy), filled by the
// odd-even rule: a pixel inside a hole-like overlap stays as it is.
void invert_polygon(wxImage& picture, const t_screen_point* points, int32_t count, int32_t dx, int32_t dy);
// The ellipse inscribed in the rectangle with top-left (x, y).
void invert_ellipse(wxImage& picture, int32_t x, int32_t y, int32_t width, int32_t height);

#endif
