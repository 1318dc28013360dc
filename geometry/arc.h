#ifndef ZARN_GEOMETRY_ARC_H
#define ZARN_GEOMETRY_ARC_H

#include "geometry/point.h"

#include <cstdint>

// The record of one polygon edge, from vertex i to vertex i + 1. For a straight
// edge only is_arc (0) means anything. Angles are in degrees counter-clockwise
// from the positive x axis; the angles, the sweep and the end point copies are
// derived values that only the explicit update operations recompute.
struct t_arc
{
    uint8_t is_arc;     // 0 straight, 1 arc
    uint8_t direction;  // 0 counter-clockwise, 1 clockwise
    uint64_t user_data; // the caller's value, never interpreted
    double radius;
    double start_angle; // angle of start about centre
    double end_angle;   // angle of end about centre
    double sweep_angle; // from start to end in the turning sense, in (0, 360]
    t_point centre;
    t_point start; // copy of the edge's first vertex
    t_point end;   // copy of the edge's second vertex

    // A straight edge: every field 0.
    t_arc();
    t_arc(const t_arc& other) = default;
    t_arc& operator=(const t_arc& other) = default;

    // Arc edges (is_arc 1) from given values.
    // Angles and sweep by update_angles.
    static t_arc from_points_radius(uint8_t direction, const t_point& centre, const t_point& start,
                                    const t_point& end, uint64_t user_data, double radius, double tol);
    // radius = |start - centre|, then as above.
    static t_arc from_points(uint8_t direction, const t_point& centre, const t_point& start,
                             const t_point& end, uint64_t user_data, double tol);
    // End points from the angles; sweep left 0.
    static t_arc from_angles(uint8_t direction, const t_point& centre, uint64_t user_data, double radius,
                             double start_angle, double end_angle);
    // Start point from start_angle; end angle from end with its own radius; sweep left 0.
    static t_arc from_end_and_start_angle(uint8_t direction, const t_point& centre, const t_point& end,
                                          uint64_t user_data, double radius, double start_angle, double tol);
    // Start angle from start with its own radius; end point from end_angle; sweep left 0.
    static t_arc from_start_and_end_angle(uint8_t direction, const t_point& centre, const t_point& start,
                                          uint64_t user_data, double radius, double end_angle, double tol);

    // start_angle and end_angle from start and end about centre, then update_sweep.
    void update_angles(double tol);
    // Sweep from the two angles and the direction, compared exactly: equal angles give 360.
    void update_sweep();
    // radius = |start - centre|.
    void update_radius();

    // Whether angle lies in the range from s to e in this arc's direction, both ends included.
    bool contains_angle(double s, double e, double angle, double tol) const;
    // The same with the arc's own start and end angles.
    bool contains_angle(double angle, double tol) const;
    // From s to the arc's own end angle.
    bool contains_angle_from(double s, double angle, double tol) const;
    // From the arc's own start angle to e.
    bool contains_angle_to(double e, double angle, double tol) const;

    // Sweep at most 180 within tol.
    bool is_minor(double tol) const;

    // Box of the arc edge from start to end, widened by every extreme of the
    // circle (0, 90, 180, 270 degrees) the arc passes (arc_passes_angle),
    // using start_angle, sweep_angle, centre and |radius| (end_angle is not
    // used).
    void get_bounding_box(const t_point& from, const t_point& to, double& min_x, double& min_y, double& max_x,
                          double& max_y) const;

    // Area between chord and arc: r^2 (t - sin t) / 2 with t the sweep in radians.
    double segment_area() const;
    double length() const;
    t_point point_at_angle(double degrees) const;

    // Distance from p to the arc, or to the nearer end point when p's angle is outside the arc.
    double distance_to_point(const t_point& p, double tol) const;

    // Lowest point of the arc edge from `from` to `to`: the circle's bottom
    // when the arc passes it within tol (arc_passes_angle). angle is written
    // (270) only when the circle's bottom is taken. Returns at_end: the lowest
    // point lies at the height of the end point.
    bool lowest_point(const t_point& from, const t_point& to, t_point& point, double& angle, bool& at_end,
                      double tol) const;

    // Centre from start, end, radius and direction: large 0 picks the smaller sweep,
    // otherwise the larger; ties take the second candidate. Angles are not updated.
    void set_centre_from_ends(int32_t large, double tol);

    // x of this y-monotone arc piece at height y; false, x untouched, when y lies
    // outside the piece's heights.
    bool x_at_y(double& x, double y, double tol) const;

    // Whether this arc meets the other edge (an arc, or the straight edge p0-p1)
    // within both ranges; the first meeting point goes to out.
    bool intersects_edge(const t_point& p0, const t_point& p1, const t_arc& other, t_point& out,
                         double tol) const;
};

// Angle of p about c in degrees, from the clamped inverse sine and cosine with the
// given radius. A point just below the axis gives a tiny negative angle.
double point_angle_deg(const t_point& p, const t_point& c, double radius, double tol);
// The same with radius |p - c|.
double point_angle_deg_self_radius(const t_point& p, const t_point& c, double tol);
// Angle of p about c in degrees, from both coordinates at once: true to the
// rounding in every direction, where the clamps of point_angle_deg snap a
// point within about 0.08 degrees of 90, 180 or 270 degrees onto it. In [0,
// 360), but a point below the positive x axis by no more than tol radians
// gives a tiny negative angle, as point_angle_deg gives it. p at c gives 0.
double point_direction_deg(const t_point& p, const t_point& c, double tol);

// Sweep from s to e in direction (1 clockwise, anything else counter-clockwise);
// ends equal within tol give a sweep near 360.
double arc_sweep(int32_t direction, double s, double e, double tol);

// Whether the arc from start_angle over sweep degrees in direction (1
// clockwise, anything else counter-clockwise) passes the direction `angle`,
// that is angle or an angle whole turns from it, both ends included within
// tol (0: exactly). Any start serves: negative, 360 or more, or a hair off an
// axis. A sweep of a whole turn or more passes every angle; a start or sweep
// that is not finite passes none.
bool arc_passes_angle(uint8_t direction, double start_angle, double sweep, double angle, double tol);

// The angle after mirroring x to -x: 180 - a for a <= 180, else 540 - a.
double mirror_angle_x(double a);
// The angle after mirroring y to -y: 360 - a.
double mirror_angle_y(double a);
// degrees brought into [0, 360).
double angle_in_turn(double degrees);

#endif
