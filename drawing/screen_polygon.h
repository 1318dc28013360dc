#ifndef ZARN_DRAWING_SCREEN_POLYGON_H
#define ZARN_DRAWING_SCREEN_POLYGON_H

#include "drawing/screen_shape.h"

#include <cstdint>

struct t_arc;
struct t_polygon;

// Room an arc edge needs for its chord points at scale: none for a straight
// edge or a pixel radius that is not a finite positive number, else
// trunc(sweep * radius * scale) / 100 + 1 (at least 1), taken in 64 bits.
int64_t arc_chord_capacity(const t_arc& arc, double scale);

// The pixel outline of a model polygon (kind 0): every vertex through the
// screen transform, every arc edge replaced by chords about 1.75 pixels long.
// Built from the arc records (flag, direction, radius, centre, start angle,
// sweep), not from the vertices. Constructed empty (count 0, no points).
class t_screen_polygon : public t_screen_shape
{
  public:
    t_screen_polygon();
    ~t_screen_polygon() override;

    // Replaces the points by the outline of polygon: pixel x from model x with
    // offset_x and origin_x, pixel y from model y with offset_y and origin_y,
    // mirrored about height when flip is set. The point array is sized once
    // beforehand; an arc whose radius times scale is not a finite positive
    // number gets no chord points.
    void build(const t_polygon& polygon, int32_t offset_x, int32_t offset_y, bool flip, int32_t origin_y,
               int32_t origin_x, double scale, double height);
    // The same with the axes exchanged: pixel x from model y, pixel y from
    // model x, and flip mirrors model x about height.
    void build_swapped(const t_polygon& polygon, int32_t offset_x, int32_t offset_y, bool flip,
                       int32_t origin_y, int32_t origin_x, double scale, double height);
    // Frees the points; count 0.
    void clear_points();

    void rotate(int32_t cx, int32_t cy, double degrees) override;

  private:
    void build_outline(const t_polygon& polygon, bool swapped, int32_t offset_x, int32_t offset_y, bool flip,
                       int32_t origin_y, int32_t origin_x, double scale, double height);
};

#endif
