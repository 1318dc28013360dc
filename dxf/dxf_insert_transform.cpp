#include "dxf/dxf_insert_transform.h"

#include <cmath>

namespace
{
// How far an insert's x and y scales may differ, relative to the larger,
// and still count as one scale: the rounding of the numbers a file holds.
constexpr double k_scale_tolerance = 1e-6;
} // namespace

double uniform_insert_scale(double scale_x, double scale_y)
{
    if (!(std::isfinite(scale_x) && std::isfinite(scale_y) && scale_x > 0.0 && scale_y > 0.0))
        return 0.0;
    const double larger = scale_x > scale_y ? scale_x : scale_y;
    return std::fabs(scale_x - scale_y) <= k_scale_tolerance * larger ? scale_x : 0.0;
}
