#ifndef ZARN_BAR_ORDER_SEARCH_H
#define ZARN_BAR_ORDER_SEARCH_H

#include <cstdint>

struct TPieceSequence;

// The moves of the filler's randomised order search. Random numbers come
// from the C library's rand, positions drawn as rand() % n, so a search is
// repeatable for the seed given to srand before it.

// 0 .. n - 1 into sequence.order, then n / 2 swaps of two drawn positions
// (first i, then j). Nothing for n < 1.
void RandomPermutation(int32_t n, TPieceSequence& sequence);
// Copies the n order entries and flip_first of source into target, makes
// n / 10 + 1 swaps as above, then one more draw toggles flip_first one time
// in ten. The totals are left for the next fit to set.
void MutateSequence(int32_t n, const TPieceSequence& source, TPieceSequence& target);
// Whether a places more nominal length than b, or as much in an occupied
// length shorter beyond tolerance.
bool SequenceIsBetter(const TPieceSequence& a, const TPieceSequence& b, double tolerance);
// 0 .. n - 1 into order.
void IdentityPermutation(int32_t n, int32_t* order);

#endif
