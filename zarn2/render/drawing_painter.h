#ifndef ZARN_ZARN2_RENDER_DRAWING_PAINTER_H
#define ZARN_ZARN2_RENDER_DRAWING_PAINTER_H

#include <cstdint>

class wxDC;
struct t_drawing;

// Painting a drawing on any device context: the diagram panel, a printer
// page, a picture, a grid-cell preview. A model point (x, y) becomes the pixel
// origin + offset + trunc(v * scale) on each axis, model y growing downward;
// the rotated painter exchanges the axes so that a long sheet fills a page of
// the other orientation. Every outline is a solid pen 1 pixel wide in its
// colour, texts are black; each layer paints its rectangles, circles, lines,
// polygons (odd-even rule) and then its texts, later layers above earlier
// ones. scale is pixels per model unit; font_factor scales every text's point
// size (1.0 on screen and in pictures). A scale that is not finite paints
// only the white background. No state is kept between calls: the DC is left
// with the last font and brush, a black pen, black text and no clipping.
// Main thread only.

// A drawing without layers paints plain white; otherwise orientation 0 paints
// as it is and every other value rotated, from origin (0, 0) into
// clip_w x clip_h, with the offsets truncated toward zero.
void paint_drawing(const t_drawing& drawing, wxDC& dc, int32_t clip_w, int32_t clip_h, int32_t orientation,
                   double scale, double font_factor, double offset_x, double offset_y);
void paint_drawing(const t_drawing& drawing, wxDC& dc, int32_t clip_w, int32_t clip_h, int32_t orientation,
                   double scale, double font_factor, int32_t offset_x, int32_t offset_y);

// Clips to (origin, clip size), clears it white and paints the drawing
// unrotated: model x to the right, model y downward.
void paint_drawing_as_is(const t_drawing& drawing, wxDC& dc, int32_t origin_x, int32_t origin_y,
                         int32_t clip_w, int32_t clip_h, int32_t offset_x, int32_t offset_y, double scale,
                         double font_factor);
// The same with the axes exchanged: pixel x from model y, pixel y from model
// x. A text at exactly 90 degrees is drawn unrotated ending at its anchor,
// any other turned by a further 90 degrees starting its width below it.
void paint_drawing_rotated(const t_drawing& drawing, wxDC& dc, int32_t origin_x, int32_t origin_y,
                           int32_t clip_w, int32_t clip_h, int32_t offset_x, int32_t offset_y, double scale,
                           double font_factor);

#endif
