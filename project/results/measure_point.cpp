/*
 * Builds the corner value and compares two corners coordinate by coordinate, leaving the tolerance
 * to t_measure's own equality.
 */
#include "project/results/measure_point.h"

t_measure_point::t_measure_point() = default;

t_measure_point::t_measure_point(const t_measure& x_value, const t_measure& y_value) : x(x_value), y(y_value)
{
}

bool t_measure_point::equals(const t_measure_point& other) const
{
    return x == other.x && y == other.y;
}
