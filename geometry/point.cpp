/*
 * Rotates a point in place and compares points coordinate by coordinate, so the tolerance spans a
 * square, not a circle.
 */
#include "geometry/point.h"

#include "geometry/tolerance.h"

#include <cmath>

void t_point::rotate(const t_point& centre, double degrees)
{
    const double a = degrees * k_pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both offsets are taken before x changes, since the new y needs the old x.
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    x = centre.x + c * dx - s * dy;
    y = centre.y + s * dx + c * dy;
}

bool t_point::equals(const t_point& other, double tol) const
{
    return is_equal(x, other.x, tol) && is_equal(y, other.y, tol);
}

bool t_point::equals(double ox, double oy, double tol) const
{
    return is_equal(x, ox, tol) && is_equal(y, oy, tol);
}
