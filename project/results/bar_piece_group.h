#ifndef ZARN_PROJECT_BAR_PIECE_GROUP_H
#define ZARN_PROJECT_BAR_PIECE_GROUP_H

#include "geometry/measure.h"
#include "geometry/string_type.h"

#include <cstdint>

struct t_bar_piece;

// A run of like pieces on a bar, for listing a pattern in short: the
// length, label, customer and end angles as the pieces lie on the bar
// (degrees, 90 a square cut), and how many pieces the run holds. Owns its
// strings; copies are deep (member by member).
struct t_bar_piece_group
{
    t_measure length;
    int32_t count;
    t_string label;
    double a1;
    double a2;
    t_string customer;

    // Length and count 0, empty texts, square angles.
    t_bar_piece_group();

    // The group of piece alone: its length, a1, a2, customer and label,
    // count 1.
    void set_from_piece(const t_bar_piece& piece);
    // piece belongs to the group: lengths equal (within 1e-6), label and
    // customer equal without regard to case, a1 and a2 within 1e-6.
    bool matches(const t_bar_piece& piece) const;
};

// One group per run of consecutive matching pieces of the count pieces, in
// order, each counted. Returns a new[] array the caller frees with delete[]
// and sets groups to its length; null and 0 when count < 1 or pieces is null.
t_bar_piece_group* group_bar_pieces(const t_bar_piece* pieces, int32_t count, int32_t& groups);

#endif
