#ifndef ZARN_BAR_REPOSITORY_GROUP_H
#define ZARN_BAR_REPOSITORY_GROUP_H

#include <cstdint>

// A run of identical consecutive stock records (TRepositoryPiece::Equals):
// their length and cost, how many, and the position of the first.
struct TRepositoryGroup
{
    int32_t length = 0;
    int32_t count = 0;
    double cost = 0.0;
    int32_t first = 0;
};

#endif
