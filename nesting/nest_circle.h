#ifndef ZARN_NESTING_NEST_CIRCLE_H
#define ZARN_NESTING_NEST_CIRCLE_H

#include "geometry/circle.h"

#include <cstdio>

// A prepared circle outline of the engine: the circle plus its inflated box,
// the box before growing by the cutter widened by the cutter distance on every
// side (drawing units).
struct TNestCircle : public t_circle
{
    double inflated_min_x;
    double inflated_max_x;
    double inflated_min_y;
    double inflated_max_y;

    // All-zero circle, inflated values 0.
    TNestCircle();
    TNestCircle(const TNestCircle& other);
    // Radius, area, centre and box of the circle; inflated values 0.
    explicit TNestCircle(const t_circle& circle);
    TNestCircle& operator=(const TNestCircle& other);
    // Radius, area, centre and box of the circle; the inflated values stay.
    void assign(const t_circle& circle);
    ~TNestCircle();

    // The circle's dump, then the four inflated values.
    void dump(FILE* out) const;
};

// value += distance; a negative result becomes 0.
void OffsetRadiusOutward(double& value, double distance);
// value -= distance; a result of 0 or less becomes 0.
void OffsetRadiusInward(double& value, double distance);

#endif
