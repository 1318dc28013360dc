#ifndef ZARN_DRAWING_SCREEN_CIRCLE_H
#define ZARN_DRAWING_SCREEN_CIRCLE_H

#include "drawing/screen_shape.h"

#include <cstdint>

struct t_circle;

// The pixel outline of a model circle (kind 1): centre and radius in pixels.
// Constructed with centre (0, 0) and radius 0; owns nothing.
class t_screen_circle : public t_screen_shape
{
  public:
    t_screen_circle();
    ~t_screen_circle() override;

    // Centre through the screen transform (y mirrored about height when flip
    // is set), radius trunc(radius * scale). No origin enters: the caller adds
    // it when drawing.
    void set(const t_circle& circle, int32_t offset_x, int32_t offset_y, bool flip, double scale,
             double height);

    // Moves the centre; the radius stays.
    void rotate(int32_t cx, int32_t cy, double degrees) override;
};

#endif
