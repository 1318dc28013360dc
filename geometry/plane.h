#ifndef ZARN_GEOMETRY_PLANE_H
#define ZARN_GEOMETRY_PLANE_H

#include "geometry/point.h"

#include <cstdint>

// Free functions of plane geometry. Coordinates are in drawing units, angles
// handed in here in degrees unless stated. Pure, allocation free, callable from
// any thread.

double deg_to_rad(double x);
double rad_to_deg(double x);

double point_distance(const t_point& a, const t_point& b);

// Twice the signed area of the triangle: positive counter-clockwise, 0 collinear.
double triangle_double_area(double x0, double y0, double x1, double y1, double x2, double y2);

// Distance from p to its perpendicular foot on segment ab. False, dist untouched,
// when the foot lies outside the segment. A zero-length segment gives |p - a|.
bool point_segment_distance(const t_point& a, const t_point& b, const t_point& p, double& dist);

// Distance from p to segment ab (to the nearer end when the foot lies outside).
double segment_point_distance(const t_point& a, const t_point& b, const t_point& p);

// Whether p, already on the line through a and b, lies on the segment within tol.
// A horizontal segment is tested in x only, a vertical one in y only.
bool within_segment_extent(const t_point& p, const t_point& a, const t_point& b, double tol);

// Intersection of the lines through a0a1 and b0b1 written to out; false, out
// untouched, when they are parallel (the determinant, an area, within tol of 0).
bool line_intersection(const t_point& a0, const t_point& a1, const t_point& b0, const t_point& b1,
                       t_point& out, double tol);

// Intersection of the lines a0a1 and b0b1 written to out (unless parallel: the
// determinant, an area, within tol of 0); true when it lies on both segments.
bool segments_intersect(const t_point& a0, const t_point& a1, const t_point& b0, const t_point& b1,
                        t_point& out, double tol);

// Chord of a circle of radius r at distance d from the centre; 0 when d >= r.
double chord_length(double r, double d);

// x at height y on the line (x1, y1)-(x2, y2), always written (x1 for a
// horizontal edge). True when y lies between y1 and y2, ends included within tol.
bool line_x_at_y(double& x, double x1, double y1, double x2, double y2, double y, double tol);
// As line_x_at_y, but both ends excluded.
bool line_x_at_y_strict(double& x, double x1, double y1, double x2, double y2, double y, double tol);

// x at height y on the line through the two points; x1 (or a.x) for a horizontal line.
double interpolate_x_at_y(double x1, double y1, double x2, double y2, double y);
double point_line_x_at_y(const t_point& a, const t_point& b, double y);

bool in_closed_range(int32_t v, int32_t lo, int32_t hi);
bool in_open_range(int32_t v, int32_t lo, int32_t hi);

// Whether the closed intervals [a1, a2] and [b1, b2] overlap; touching is not overlapping.
bool int_intervals_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2);

// Sets the 24 bytes at record to zero (small integer records of the rectangular engine).
void clear_record24(void* record);

#endif
