#ifndef ZARN_RECTANGULAR_FACTOR_PAIR_TABLE_H
#define ZARN_RECTANGULAR_FACTOR_PAIR_TABLE_H

#include <cstdint>

#include "rectangular/search/run_stop.h"

// Block shapes for a block of k equal pieces: every pair (a, b) with a x b = k.
// a counts the block's columns (along x), b its rows (along y).
struct TFactorPair
{
    int32_t a;
    int32_t b;
};

// The pairs of one piece count, in increasing a. Owns its array.
struct TFactorPairList
{
    int32_t count = 0;
    TFactorPair* pairs = nullptr;

    TFactorPairList() = default;
    TFactorPairList(const TFactorPairList&) = delete;
    TFactorPairList& operator=(const TFactorPairList&) = delete;
    ~TFactorPairList() { Clear(); }

    // Frees the pair array; count 0.
    void Clear();
};

// Factor-pair lists indexed by piece count 1 .. count (entry 0 is null). One
// table serves every search of one engine run and grows on demand; it owns
// its lists. Not thread-safe: one run uses it at a time.
struct TFactorPairTable
{
    int32_t count = 0;
    TFactorPairList** lists = nullptr;

    TFactorPairTable() = default;
    TFactorPairTable(const TFactorPairTable&) = delete;
    TFactorPairTable& operator=(const TFactorPairTable&) = delete;
    ~TFactorPairTable() { Clear(); }

    // Count 0, no lists (forgets without freeing: only for a fresh table).
    void Init();
    // Builds the lists for counts count + 1 .. n, keeping the existing ones;
    // nothing when n <= count. A stop (stop may be null) seen before the new
    // lists are complete builds none of them: count stays, and List is null
    // beyond it.
    void Ensure(int32_t n, const TRunStop* stop = nullptr);
    // Frees every list and the array; count 0.
    void Clear();
    // The list for piece count k (1 <= k <= count), else null.
    const TFactorPairList* List(int32_t k) const { return (k >= 1 && k <= count) ? lists[k] : nullptr; }
};

#endif
