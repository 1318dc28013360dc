/*
 * Checks the cost of the junction between two neighbouring pieces against a table of angle pairs.
 * Each row goes either to FreeJunction or to FixedJunction with one shared set of settings, and
 * the returned kerf, overlap and space are compared with hand-worked values. The same three
 * numbers must then add up in Increment.
 */
#include "bar/junction_rules.h"
#include "geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

const double k_sqrt2 = std::sqrt(2.0);

TEST(JunctionRules, WhatAPieceTakesBehindItsNeighbour)
{
    enum Rule
    {
        free_rule,
        fixed_rule
    };
    // The expected lengths follow from width 10 and blade 4. For 120 then 30 the kerf is 4 / cos
    // 30 = 4.62 and the overlap 10 / tan 60 = 5.77.
    struct Case
    {
        const char* why;
        Rule rule;
        double previous_end;
        double angle; // free: the leading end's fold; fixed: the start
        double kerf, overlap, space;
    };
    // Width 10, blade 4, space 7.
    const Case cases[] = {
        {"square behind square, free", free_rule, 90.0, 90.0, 4.0, 0.0, 0.0},
        {"square behind square, fixed", fixed_rule, 90.0, 90.0, 4.0, 0.0, 0.0},
        {"fixed 135 then 45 share the cut", fixed_rule, 135.0, 45.0, 4.0 * k_sqrt2, 10.0, 0.0},
        {"fixed 45 then 45 lean the same way", fixed_rule, 45.0, 45.0, 4.0, 0.0, 7.0},
        {"fixed 45 then 90: a square side is no opposite side", fixed_rule, 45.0, 90.0, 4.0, 0.0, 7.0},
        {"fixed 120 then 30: opposite but not adding to 180", fixed_rule, 120.0, 30.0,
         4.0 / std::cos(k_pi / 6.0), 10.0 / std::tan(k_pi / 3.0), 7.0},
        {"free 30 then 60: complementary, no space", free_rule, 30.0, 60.0, 8.0, 10.0 / std::tan(k_pi / 3.0),
         0.0},
        {"free 150 then 30: equal folds share the cut", free_rule, 150.0, 30.0, 8.0,
         10.0 / std::tan(k_pi / 6.0), 0.0},
        {"free behind a square end: a mitre cannot share it", free_rule, 90.0, 45.0, 4.0, 0.0, 7.0},
    };
    TJunctionSettings settings;
    settings.width = 10;
    settings.blade_width = 4;
    settings.space_between_cuts = 7.0;
    settings.tolerance = 1e-6;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const TJunctionCost cost = c.rule == free_rule ? FreeJunction(c.previous_end, c.angle, settings)
                                                       : FixedJunction(c.previous_end, c.angle, settings);
        EXPECT_NEAR(c.kerf, cost.kerf, 1e-9);
        EXPECT_NEAR(c.overlap, cost.overlap, 1e-9);
        EXPECT_EQ(c.space, cost.space);
        // Space and kerf lengthen the bar used and the overlap shortens it: for fixed 135 then 45,
        // a piece of 500 adds 0 + 5.66 + 500 - 10 = 495.66.
        EXPECT_NEAR(c.space + c.kerf + 500 - c.overlap, cost.Increment(500), 1e-9);
    }
}

} // namespace
