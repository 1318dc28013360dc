#ifndef ZARN_PROJECT_MEASURE_POINT_H
#define ZARN_PROJECT_MEASURE_POINT_H

#include "geometry/measure.h"

// A corner of a result rectangle in the sheet's frame: x along the sheet's
// length, y along its width. A plain value; owns nothing.
struct t_measure_point
{
    t_measure x;
    t_measure y;

    // (0, 0).
    t_measure_point();
    t_measure_point(const t_measure& x, const t_measure& y);

    // Both coordinates equal by the measure comparison (within 1e-6).
    bool equals(const t_measure_point& other) const;
};

#endif
