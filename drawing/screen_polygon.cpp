#include "drawing/screen_polygon.h"

#include "geometry/polygon.h"
#include "geometry/tolerance.h"
#include "drawing/int_conversion.h"
#include "drawing/screen_transform.h"

#include <cmath>
#include <cstdint>

namespace
{

// Chords are about this long in pixels: the angular step of an arc is
// k_chord_degrees_times_radius / (radius * scale) degrees (100 * pi / 180 = 1.75 px).
constexpr double k_chord_degrees_times_radius = 100.0;
constexpr uint8_t k_clockwise = 1;

// Whether an arc edge gets chord points: a zero, negative or non-finite pixel
// radius would make the step infinite, negative or zero and the walk endless.
bool has_chords(const t_arc& arc, double scale)
{
    const double pixel_radius = arc.radius * scale;
    return arc.is_arc != 0 && std::isfinite(pixel_radius) && pixel_radius > 0.0 &&
           std::isfinite(arc.sweep_angle);
}

// Appends model points through the transform, axes exchanged when swapped.
struct t_outline_writer
{
    t_screen_point* points;
    int64_t capacity;
    int32_t count;
    bool swapped;
    int32_t offset_x;
    int32_t offset_y;
    bool flip;
    int32_t origin_y;
    int32_t origin_x;
    double scale;
    double height;

    bool full() const { return count >= capacity; }

    void append(double x, double y)
    {
        if (full())
            return;
        const double across = swapped ? y : x;
        const double down = swapped ? x : y;
        points[count].x = model_to_screen_x(across, scale, origin_x, offset_x);
        points[count].y = model_to_screen_y(down, scale, height, origin_y, offset_y, flip);
        ++count;
    }

    void append_at_angle(const t_arc& arc, double degrees)
    {
        const double t = degrees * k_pi / 180.0;
        append(arc.centre.x + arc.radius * std::cos(t), arc.centre.y + arc.radius * std::sin(t));
    }

    // The chord points between the arc's ends; the end itself is the next vertex.
    void append_chords(const t_arc& arc)
    {
        const double step = k_chord_degrees_times_radius / (arc.radius * scale);
        const bool clockwise = arc.direction == k_clockwise;
        const double end = clockwise ? arc.start_angle - arc.sweep_angle : arc.start_angle + arc.sweep_angle;
        double a = clockwise ? arc.start_angle - step : arc.start_angle + step;
        // the first chord point comes even when the arc is shorter than one step
        append_at_angle(arc, a);
        while (!full())
        {
            a = clockwise ? a - step : a + step;
            if (clockwise ? !(a > end) : !(a < end))
                break;
            append_at_angle(arc, a);
        }
    }
};

} // namespace

int64_t arc_chord_capacity(const t_arc& arc, double scale)
{
    if (!has_chords(arc, scale))
        return 0;
    const int64_t room = truncate_to_int64(arc.sweep_angle * arc.radius * scale) / 100 + 1;
    return room < 1 ? 1 : room;
}

t_screen_polygon::t_screen_polygon() : t_screen_shape(k_screen_shape_polygon) {}

t_screen_polygon::~t_screen_polygon() = default;

void t_screen_polygon::build(const t_polygon& polygon, int32_t offset_x, int32_t offset_y, bool flip,
                             int32_t origin_y, int32_t origin_x, double scale, double height)
{
    build_outline(polygon, false, offset_x, offset_y, flip, origin_y, origin_x, scale, height);
}

void t_screen_polygon::build_swapped(const t_polygon& polygon, int32_t offset_x, int32_t offset_y, bool flip,
                                     int32_t origin_y, int32_t origin_x, double scale, double height)
{
    build_outline(polygon, true, offset_x, offset_y, flip, origin_y, origin_x, scale, height);
}

void t_screen_polygon::clear_points()
{
    free_points();
}

void t_screen_polygon::rotate(int32_t cx, int32_t cy, double degrees)
{
    for (int32_t i = 0; i < count; ++i)
        rotate_screen_point(points[i], cx, cy, degrees);
}

void t_screen_polygon::build_outline(const t_polygon& polygon, bool swapped, int32_t offset_x,
                                     int32_t offset_y, bool flip, int32_t origin_y, int32_t origin_x,
                                     double scale, double height)
{
    free_points();
    const int32_t n = polygon.count > 0 ? polygon.count : 0;
    int64_t capacity = n;
    for (int32_t i = 0; i < n; ++i)
        capacity += arc_chord_capacity(polygon.arcs[i], scale);
    if (capacity == 0)
        return;
    // count is 32-bit: the walk stops when the room is used up
    if (capacity > INT32_MAX)
        capacity = INT32_MAX;
    points = new t_screen_point[capacity]();

    t_outline_writer writer = {points, capacity, 0,        swapped, offset_x, offset_y,
                               flip,   origin_y, origin_x, scale,   height};
    for (int32_t i = 0; i < n; ++i)
    {
        writer.append(polygon.vertices[i].x, polygon.vertices[i].y);
        if (has_chords(polygon.arcs[i], scale))
            writer.append_chords(polygon.arcs[i]);
    }
    count = writer.count;
}
