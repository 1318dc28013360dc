/*
 * Counts length changes between neighbouring records and tallies the prime factors of a number,
 * without sorting or allocating.
 */
#include "bar/portfolio_counts.h"

#include "bar/demand_piece.h"
#include "bar/repository_piece.h"

uint8_t CountStockLengths(const TRepositoryTable& table, int32_t& count)
{
    count = 0;
    for (int32_t i = 0; i < table.count; ++i)
        if (i == 0 || table.records[i].length != table.records[i - 1].length)
            ++count;
    return count == 1 ? 1 : 0;
}

uint8_t AllPiecesSameLength(const TDemandTable& table)
{
    for (int32_t i = 1; i < table.count; ++i)
        if (table.records[i].length != table.records[i - 1].length)
            return 0;
    return 1;
}

void CountPrimeFactors(int32_t n, int32_t* counts, const int32_t* primes, int32_t prime_count)
{
    if (n < 2 || counts == nullptr || primes == nullptr)
        return;
    int32_t k = 0;
    while (n > 1 && k < prime_count)
    {
        const int32_t p = primes[k];
        // k moves on only once p no longer divides n, so 12 with primes 2 and 3 counts 2 twice and
        // 3 once. Testing p >= 2 keeps 0 out of the modulo and stops a 1 from looping forever.
        if (p >= 2 && n % p == 0)
        {
            ++counts[p];
            n /= p;
        }
        else
            ++k;
    }
}
