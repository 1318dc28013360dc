#include "rectangular/search/factor_pair_table.h"

#include "rectangular/search/stoppable_records.h"

#include <algorithm>
#include <cstddef>
#include <memory>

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

namespace
{
// How many divisors the sieve steps between two looks at the stop byte.
constexpr int32_t k_divisors_between_stop_polls = 256;

// Every divisor a with a x a <= k reaches its multiples k in first .. n, so
// a whole range of counts takes time near n log n; trying every a on every
// count took time growing with the square of n (a million pieces took over
// an hour). visit(a, k) is called for every such a of every count k in the
// range, for each a in increasing order. Returns false when a stop was seen.
template <typename Visit> bool VisitSmallDivisors(int32_t first, int32_t n, const TRunStop* stop, Visit visit)
{
    for (int64_t a = 1; a * a <= n; ++a)
    {
        if (a % k_divisors_between_stop_polls == 0 && StopAsked(stop))
            return false;
        const int64_t first_multiple = std::max((first + a - 1) / a * a, a * a);
        for (int64_t k = first_multiple; k <= n; k += a)
            visit(static_cast<int32_t>(a), static_cast<int32_t>(k));
    }
    return true;
}

} // namespace

void TFactorPairTable::Ensure(int32_t n, const TRunStop* stop)
{
    if (n <= count)
        return;
    // A stop before the new counts are complete builds none of them: the
    // searches read only lists that hold every pair of their count.
    if (StopAsked(stop))
        return;
    const int32_t first = count + 1;
    const size_t range = static_cast<size_t>(n - count);
    // Every divisor up to the root of a count stands for itself and its
    // partner k / a; the root of a square stands for itself only.
    std::unique_ptr<int32_t[]> divisors(new int32_t[range]());
    if (!VisitSmallDivisors(first, n, stop,
                            [&](int32_t a, int32_t k) {
                                divisors[static_cast<size_t>(k - first)] +=
                                    static_cast<int64_t>(a) * a == k ? 1 : 2;
                            }))
        return;

    // A million counts take a second from here on as well: a stop frees the
    // lists made so far.
    TFactorPairList** grown = NewRecords<TFactorPairList*>(n + 1, stop);
    if (grown == nullptr)
        return;
    grown[0] = nullptr;
    for (int32_t k = 1; k <= count; ++k)
        grown[k] = lists[k];
    int32_t made = first;
    for (; made <= n; ++made)
    {
        if (StopAskedAtStep(stop, made - first + 1))
            break;
        const size_t slot = static_cast<size_t>(made - first);
        TFactorPairList* list = new TFactorPairList;
        list->count = divisors[slot];
        list->pairs = new TFactorPair[list->count];
        divisors[slot] = 0; // from here on: the small divisors written so far
        grown[made] = list;
    }
    // The small divisors come in increasing a and their partners in
    // decreasing k / a, so every list ends in increasing a.
    if (made <= n || !VisitSmallDivisors(first, n, stop,
                                         [&](int32_t a, int32_t k)
                                         {
                                             TFactorPairList* list = grown[k];
                                             int32_t& written = divisors[static_cast<size_t>(k - first)];
                                             list->pairs[written] = TFactorPair{a, k / a};
                                             list->pairs[list->count - 1 - written] = TFactorPair{k / a, a};
                                             ++written;
                                         }))
    {
        for (int32_t k = first; k < made; ++k)
            delete grown[k];
        delete[] grown;
        return;
    }
    delete[] lists;
    lists = grown;
    count = n;
}

void TFactorPairTable::Clear()
{
    for (int32_t k = 1; k <= count; ++k)
        delete lists[k];
    delete[] lists;
    lists = nullptr;
    count = 0;
}
