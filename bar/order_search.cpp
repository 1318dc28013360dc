/*
 * Makes random piece orders and ranks them. RandomPermutation shuffles the identity order,
 * MutateSequence writes a slightly changed copy of a given order, and SequenceIsBetter compares
 * two by their totals, which must be set beforehand. The order arrays must already have room for n
 * entries.
 */
#include "bar/order_search.h"

#include "bar/piece_sequence.h"
#include "geometry/tolerance.h"

#include <cstdlib>
#include <utility>

namespace
{

// One draw in this many toggles the first piece's turn; the draw is compared
// as a fraction of 2147483647, the largest value rand gives here.
constexpr double k_flip_share = 0.1;
constexpr double k_rand_top = 2147483647.0;

void swap_drawn(int32_t n, int32_t* order)
{
    // n must be at least 1, which both callers check. i and j may coincide, and the swap then
    // changes nothing.
    const int32_t i = std::rand() % n;
    const int32_t j = std::rand() % n;
    std::swap(order[i], order[j]);
}

} // namespace

void IdentityPermutation(int32_t n, int32_t* order)
{
    for (int32_t i = 0; i < n; ++i)
        order[i] = i;
}

void RandomPermutation(int32_t n, TPieceSequence& sequence)
{
    if (n < 1 || sequence.order == nullptr)
        return;
    IdentityPermutation(n, sequence.order);
    for (int32_t k = 0; k < n / 2; ++k)
        swap_drawn(n, sequence.order);
}

void MutateSequence(int32_t n, const TPieceSequence& source, TPieceSequence& target)
{
    if (n < 1 || source.order == nullptr || target.order == nullptr)
        return;
    for (int32_t i = 0; i < n; ++i)
        target.order[i] = source.order[i];
    target.flip_first = source.flip_first;
    // The + 1 keeps one swap for short orders: n = 7 gives 1, n = 25 gives 3.
    for (int32_t k = 0; k < n / 10 + 1; ++k)
        swap_drawn(n, target.order);
    const int r = std::rand();
    if (r / k_rand_top <= k_flip_share)
        target.flip_first = target.flip_first ? 0 : 1;
}

bool SequenceIsBetter(const TPieceSequence& a, const TPieceSequence& b, double tolerance)
{
    if (a.placed_length != b.placed_length)
        return a.placed_length > b.placed_length;
    return compare_with_tolerance(a.occupied_length, b.occupied_length, tolerance) < 0;
}
