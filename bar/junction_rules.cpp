/*
 * Works out the bar length a junction between two neighbouring pieces takes: the cut, the overlap
 * of their mitres and the extra spacing. Both rules use the same mitre formulas and differ in when
 * they apply them.
 */
#include "bar/junction_rules.h"

#include "bar/mitre_geometry.h"
#include "geometry/tolerance.h"

#include <cmath>

namespace
{

double radians(double degrees)
{
    return degrees * k_pi / 180.0;
}

// The blade measured along the bar when it cuts across a mitre of fold p.
double mitre_kerf(double p, int32_t blade_width)
{
    // Blade 4 at fold 45 takes 4 / cos 45 = 5.66; at fold 90 it takes just 4.
    return blade_width / std::cos(radians(90.0 - p));
}

double mitre_overlap(double p, double f, const TJunctionSettings& settings)
{
    // The larger fold gives the smaller overlap: width 100 with folds 45 and 60 gives 100 / tan 60
    // = 57.7.
    const double steeper = p > f ? p : f;
    if (is_equal(steeper, 90.0, settings.tolerance))
        return 0.0;
    return settings.width / std::tan(radians(steeper));
}

} // namespace

TJunctionCost FreeJunction(double previous_end, double leading_fold, const TJunctionSettings& settings)
{
    const double p = FoldAngle(previous_end);
    const double f = leading_fold;
    TJunctionCost cost;
    cost.kerf = mitre_kerf(p, settings.blade_width);
    cost.overlap = mitre_overlap(p, f, settings);
    const bool shared = is_equal(f, p, settings.tolerance) || is_equal(f, 90.0 - p, settings.tolerance);
    cost.space = shared ? 0.0 : settings.space_between_cuts;
    return cost;
}

TJunctionCost FixedJunction(double previous_end, double start, const TJunctionSettings& settings)
{
    const double e = previous_end;
    const double s = start;
    TJunctionCost cost;
    // An end of exactly 90 fails both tests and takes the plain blade width.
    if ((e > 90.0 && s < 90.0) || (e < 90.0 && s > 90.0))
    {
        const double p = FoldAngle(e);
        cost.kerf = mitre_kerf(p, settings.blade_width);
        cost.overlap = mitre_overlap(p, FoldAngle(s), settings);
    }
    else
        cost.kerf = settings.blade_width;
    // Ends 60 and 130 overlap but still pay the space; 60 and 120 do not.
    cost.space = is_equal(e + s, 180.0, settings.tolerance) ? 0.0 : settings.space_between_cuts;
    return cost;
}
