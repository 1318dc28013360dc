#ifndef ZARN_DRAWING_PICTURE_FRAME_H
#define ZARN_DRAWING_PICTURE_FRAME_H

#include <cstdint>

struct t_drawing;

// The pixel frame of a sheet picture: height pixels high, the drawing's
// extent scaled so that its height fills height - 2 * margin, width just
// holding the scaled extent plus a margin on both sides, and the offsets
// that put the extent's minimum corner margin pixels from the top and left
// edges. Plain value.
struct t_picture_frame
{
    int32_t width;
    int32_t height;
    int32_t margin;
    double scale;    // pixels per model unit
    double offset_x; // margin - min x * scale
    double offset_y; // margin - min y * scale
};

// Pictures never grow beyond these: the height the size dialog allows, and
// a width that keeps a long thin sheet from asking for a bitmap of millions
// of pixels.
constexpr int32_t k_max_picture_height = 4096;
constexpr int32_t k_max_picture_width = 8192;

// The frame of drawing (its extent up to date) for the picture height and
// margin of the interface settings. Settings from a project file come
// unchecked, so a height outside 1 .. 4096 counts as the default 720, and a
// margin below 0 or one that leaves no pixel between the margins as 0; a
// width beyond 8192 pixels is brought to 8192 by lowering the scale. False,
// and *out untouched, when the extent has no width or no height (nothing to
// picture): the caller writes no picture.
bool fit_picture_frame(const t_drawing& drawing, int32_t height_setting, int32_t margin_setting,
                       t_picture_frame* out);

#endif
