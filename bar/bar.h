#ifndef ZARN_BAR_BAR_H
#define ZARN_BAR_BAR_H

#include "bar/bar_piece.h"

#include <cstdint>
#include <cstdio>

// One result bar: the pieces cut from one stock record, in cutting order from
// the start of the bar. Owns `pieces` (new[], num_utilized entries, null when
// empty); copies are deep. Lengths in the engine's units.
struct TBar
{
    int32_t num_utilized = 0;
    TBarPiece* pieces = nullptr;
    int32_t stock_index = 0;          // repository record the bar is cut from
    int32_t length = 0;               // of that record
    int32_t utilized_part_length = 0; // nominal lengths of the pieces
    double waste = 0.0;               // leftover after the last cut
    double cost = 0.0;
    double utility = 0.0; // of the pieces
    double last_blade_thick = 0.0;
    double waste_without_blade = 0.0; // length less the nominal lengths
    // Bars cut by one pattern repeated share a number; -1 unset.
    int32_t bar_number = -1;

    TBar() = default;
    ~TBar();
    TBar(const TBar& other);
    TBar& operator=(const TBar& other);

    // Frees the pieces and returns every field to its initial value.
    void Clear();
    // Grows the piece array by one entry holding piece.
    void AppendPiece(const TBarPiece& piece);
    // Text form, one field per line (the solution dump's bar block).
    void Dump(FILE* file) const;
};

#endif
