#ifndef ZARN_BAR_DEMAND_GROUP_H
#define ZARN_BAR_DEMAND_GROUP_H

#include <cstdint>

// A run of identical consecutive demand records (TDemandPiece::Equals): their
// length and angles, how many there are, and the position of the first in the
// grouped table. The pattern generation treats `count` as the pieces still
// wanted.
struct TDemandGroup
{
    int32_t length = 0;
    int32_t count = 0;
    int32_t first = 0;
    double angle1 = 90.0;
    double angle2 = 90.0;
};

#endif
