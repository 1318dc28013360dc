/*
 * Folds a bar's pieces into groups of like neighbours in two passes over the same array. The first
 * pass counts the runs so that the result can be allocated once at its exact size; the second
 * fills it. Both must apply the same test, because the second pass relies on the count of the
 * first to stay inside the array. Pieces A A B A give three groups with counts 2, 1 and 1.
 */
#include "project/results/bar_piece_group.h"

#include "geometry/tolerance.h"
#include "project/results/bar_piece.h"

namespace
{
const double k_square_cut = 90.0;
const double k_angle_tolerance = 1e-6;

// The number of runs of consecutive matching pieces.
int32_t count_runs(const t_bar_piece* pieces, int32_t count)
{
    int32_t runs = 0;
    t_bar_piece_group current;
    for (int32_t i = 0; i < count; ++i)
    {
        // A piece is compared with the first piece of its run, not its neighbour, so differences
        // within the tolerance can't add up along a run.
        if (runs > 0 && current.matches(pieces[i]))
            continue;
        current.set_from_piece(pieces[i]);
        ++runs;
    }
    return runs;
}
} // namespace

t_bar_piece_group::t_bar_piece_group() : count(0), a1(k_square_cut), a2(k_square_cut) {}

void t_bar_piece_group::set_from_piece(const t_bar_piece& piece)
{
    length = piece.length;
    a1 = piece.a1;
    a2 = piece.a2;
    customer = piece.customer;
    label = piece.label;
    count = 1;
}

bool t_bar_piece_group::matches(const t_bar_piece& piece) const
{
    return length == piece.length && label.equals_nocase(piece.label) &&
           customer.equals_nocase(piece.customer) && is_equal(a1, piece.a1, k_angle_tolerance) &&
           is_equal(a2, piece.a2, k_angle_tolerance);
}

t_bar_piece_group* group_bar_pieces(const t_bar_piece* pieces, int32_t count, int32_t& groups)
{
    groups = 0;
    if (pieces == nullptr || count < 1)
        return nullptr;
    const int32_t runs = count_runs(pieces, count);
    t_bar_piece_group* result = new t_bar_piece_group[runs];
    for (int32_t i = 0; i < count; ++i)
    {
        if (groups > 0 && result[groups - 1].matches(pieces[i]))
        {
            ++result[groups - 1].count;
            continue;
        }
        result[groups].set_from_piece(pieces[i]);
        ++groups;
    }
    return result;
}
