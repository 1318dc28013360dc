#ifndef ZARN_DRAWING_SCREEN_SHAPE_H
#define ZARN_DRAWING_SCREEN_SHAPE_H

#include <cstdint>

// One device pixel of a screen outline.
struct t_screen_point
{
    int32_t x;
    int32_t y;
};

constexpr uint8_t k_screen_shape_polygon = 0;
constexpr uint8_t k_screen_shape_circle = 1;

// An outline in integer device pixels, ready to draw: a polygon (kind 0) or a
// circle (kind 1); see t_screen_polygon and t_screen_circle. For kind 0 the
// shape owns points (new[], room fixed when built, count of them in use, null
// when empty); for kind 1 only the centre and radius mean anything. angle is
// the turn in degrees the owner has applied so far: rotate leaves it alone and
// the owner adds each turn it makes. Owned by whoever made it and destroyed
// through the virtual destructor; not copyable. Main thread only.
class t_screen_shape
{
  public:
    double angle;
    uint8_t kind;
    int32_t count;
    t_screen_point* points;
    int32_t centre_x;
    int32_t centre_y;
    int32_t radius;

    virtual ~t_screen_shape();
    t_screen_shape(const t_screen_shape&) = delete;
    t_screen_shape& operator=(const t_screen_shape&) = delete;

    // Turns the outline about the pixel (cx, cy) counter-clockwise by degrees,
    // truncating each new coordinate toward zero. The base does nothing.
    virtual void rotate(int32_t cx, int32_t cy, double degrees);

  protected:
    explicit t_screen_shape(uint8_t shape_kind);
    // Frees the points; count 0.
    void free_points();
};

// Turns one pixel about (cx, cy): with dx, dy its integer distances and t the
// angle in radians, x' = trunc(cos t * dx + cx - sin t * dy) and
// y' = trunc(sin t * dx + cy + cos t * dy).
void rotate_screen_point(t_screen_point& p, int32_t cx, int32_t cy, double degrees);

#endif
