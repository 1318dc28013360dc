#include "rectangular/search/factor_pair_table.h"

#include <cstddef>

void TFactorPairList::Clear()
{
    delete[] pairs;
    pairs = nullptr;
    count = 0;
}

void TFactorPairTable::Init()
{
    count = 0;
    lists = nullptr;
}

void TFactorPairTable::Ensure(int32_t n, const TRunStop* stop)
{
    if (n <= count)
        return;
    TFactorPairList** grown = new TFactorPairList*[static_cast<size_t>(n) + 1];
    grown[0] = nullptr;
    for (int32_t k = 1; k <= count; ++k)
        grown[k] = lists[k];
    int32_t built = n;
    for (int32_t k = count + 1; k <= n; ++k)
    {
        // Tens of thousands of pieces take seconds here: a stop is honoured
        // between two counts.
        if (StopAsked(stop))
        {
            built = k - 1;
            break;
        }
        int32_t divisors = 0;
        for (int32_t a = 1; a <= k; ++a)
            if (k % a == 0)
                ++divisors;
        TFactorPairList* list = new TFactorPairList;
        list->pairs = new TFactorPair[divisors];
        for (int32_t a = 1; a <= k; ++a)
            if (k % a == 0)
                list->pairs[list->count++] = TFactorPair{a, k / a};
        grown[k] = list;
    }
    delete[] lists;
    lists = grown;
    count = built;
}

void TFactorPairTable::Clear()
{
    for (int32_t k = 1; k <= count; ++k)
        delete lists[k];
    delete[] lists;
    lists = nullptr;
    count = 0;
}
