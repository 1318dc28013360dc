#ifndef ZARN_BAR_PORTFOLIO_COUNTS_H
#define ZARN_BAR_PORTFOLIO_COUNTS_H

#include <cstdint>

struct TDemandTable;
struct TRepositoryTable;

// Small counts the heuristic portfolio decides by.

// The runs of consecutive records of equal length (the distinct lengths of a
// table sorted by length) into count; 1 when there is exactly one run, else
// 0 (also for an empty table, whose count is 0).
uint8_t CountStockLengths(const TRepositoryTable& table, int32_t& count);
// 1 when every record has the length of the one before it (also for an
// empty or one-record table).
uint8_t AllPiecesSameLength(const TDemandTable& table);
// For n >= 2: divides n by primes[0..prime_count) in turn, adding 1 to
// counts[p] for each division by p without remainder, until n is 1. counts
// is indexed by the prime itself. Stops at the end of the list should n have
// a factor the list lacks.
void CountPrimeFactors(int32_t n, int32_t* counts, const int32_t* primes, int32_t prime_count);

#endif
