#include "bar/squared_pieces.h"

#include "bar/bar_limits.h"
#include "bar/demand_piece.h"
#include "bar/mitre_geometry.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

// Longer than any bar the engine cuts, yet far from the end of the range, so
// that adding a blade to it cannot overflow.
constexpr int32_t k_past_every_bar = k_max_bar_length + 1;

int32_t clamped_length(double length)
{
    if (!(length < static_cast<double>(k_past_every_bar)))
        return k_past_every_bar;
    if (length < static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(length);
}

// v rounded up to a whole unit, unless it lies within tolerance of the unit
// below: a substitute must never be shorter than what its piece takes.
double whole_units_up(double v, double tolerance)
{
    const double t = std::trunc(v);
    return compare_with_tolerance(v, t, tolerance) > 0 ? t + 1.0 : t;
}

} // namespace

void BuildSquaredCopy(const TDemandTable& pieces, TDemandTable& squared, int32_t blade_width,
                      double space_between_cuts, double tolerance)
{
    squared.CopyFrom(pieces);
    // Not truncated: a substitute cut short by the fraction of the space lets
    // the squared pass fill a bar the real pieces then overrun.
    const double space = whole_units_up(space_between_cuts, tolerance);
    for (int32_t i = 0; i < squared.count; ++i)
    {
        TDemandPiece& piece = squared.records[i];
        const double a = SharpestEndAngle(piece, tolerance);
        const double w = blade_width != 0 ? blade_width / std::cos((90.0 - a) * k_pi / 180.0) : 0.0;
        const double e = whole_units_up(w, tolerance);
        piece.length = clamped_length(static_cast<double>(piece.length) + e - blade_width + space);
        piece.angle1 = 90.0;
        piece.angle2 = 90.0;
    }
}
