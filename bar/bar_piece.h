#ifndef ZARN_BAR_BAR_PIECE_H
#define ZARN_BAR_BAR_PIECE_H

#include <cstdint>

// One placed piece inside a result bar: which demand record, and how it is
// turned before it is cut so that its ends meet its neighbours' (each flag 1
// when turned that way). A new entry has no flags and no demand record (-1).
struct TBarPiece
{
    uint8_t Ox = 0;
    uint8_t Oy = 0;
    uint8_t Oz = 0;
    int32_t demand_index = -1;
};

#endif
