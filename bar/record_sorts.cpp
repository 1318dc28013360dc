#include "bar/record_sorts.h"

#include "bar/demand_piece.h"
#include "bar/repository_piece.h"
#include "geometry/tolerance.h"

#include <utility>

namespace
{

constexpr double k_value_tolerance = 1e-10;

// The engine's quicksort: pivot a copy of the middle record, scan from both
// ends, swap, then sort both sides. The two sides are disjoint, so which one
// is handled first does not change the result: the smaller side recurses and
// the larger one loops, which keeps the stack depth logarithmic.
// `before(a, b)`: a comes strictly before b. `swap(i, j)` exchanges records.
template <class Index, class Record, class Before, class Swap>
void quick_sort(Record* records, Index lo, Index hi, Before before, Swap swap)
{
    while (lo < hi)
    {
        const Record pivot = records[lo + (hi - lo) / 2];
        Index i = lo;
        Index j = hi;
        do
        {
            while (before(records[i], pivot))
                ++i;
            while (before(pivot, records[j]))
                --j;
            if (i <= j)
            {
                swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i)
        {
            if (lo < j)
                quick_sort(records, lo, j, before, swap);
            lo = i;
        }
        else
        {
            if (i < hi)
                quick_sort(records, i, hi, before, swap);
            hi = j;
        }
    }
}

template <class Record, class Before>
void sort_records(Record* records, int32_t lo, int32_t hi, Before before)
{
    if (records == nullptr)
        return;
    quick_sort(records, lo, hi, before,
               [records](int32_t i, int32_t j) { std::swap(records[i], records[j]); });
}

// -1, 0 or 1 for a before, equal to, after b; the comparisons below chain
// these key by key.
int32_t compare_int(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

void SortDemandByLength(TDemandPiece* records, int32_t lo, int32_t hi)
{
    sort_records(records, lo, hi,
                 [](const TDemandPiece& a, const TDemandPiece& b) { return a.length < b.length; });
}

void SortDemandByGroupAndLength(TDemandPiece* records, int32_t lo, int32_t hi)
{
    sort_records(records, lo, hi,
                 [](const TDemandPiece& a, const TDemandPiece& b)
                 {
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_int(b.length, a.length);
                     if (c == 0)
                         c = compare_int(a.index, b.index);
                     return c < 0;
                 });
}

void SortDemandByGroupAndUtility(TDemandPiece* records, int32_t lo, int32_t hi)
{
    sort_records(records, lo, hi,
                 [](const TDemandPiece& a, const TDemandPiece& b)
                 {
                     const int32_t c = compare_int(a.group, b.group);
                     if (c != 0)
                         return c < 0;
                     return a.utility > b.utility;
                 });
}

void SortStockRising(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance)
{
    sort_records(records, lo, hi,
                 [tolerance](const TRepositoryPiece& a, const TRepositoryPiece& b)
                 {
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_int(a.length, b.length);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost, b.cost, tolerance);
                     return c < 0;
                 });
}

void SortStockFalling(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance)
{
    sort_records(records, lo, hi,
                 [tolerance](const TRepositoryPiece& a, const TRepositoryPiece& b)
                 {
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_int(b.length, a.length);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost, b.cost, tolerance);
                     return c < 0;
                 });
}

void SortStockByLengthFalling(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance)
{
    sort_records(records, lo, hi,
                 [tolerance](const TRepositoryPiece& a, const TRepositoryPiece& b)
                 {
                     int32_t c = compare_int(b.length, a.length);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost, b.cost, tolerance);
                     return c < 0;
                 });
}

void SortStockByCost(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance)
{
    sort_records(records, lo, hi,
                 [tolerance](const TRepositoryPiece& a, const TRepositoryPiece& b)
                 {
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost, b.cost, tolerance);
                     if (c == 0)
                         c = compare_int(a.length, b.length);
                     return c < 0;
                 });
}

void SortStockByUnitCost(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance)
{
    sort_records(records, lo, hi,
                 [tolerance](const TRepositoryPiece& a, const TRepositoryPiece& b)
                 {
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost / a.length, b.cost / b.length, tolerance);
                     if (c == 0)
                         c = compare_int(a.length, b.length);
                     return c < 0;
                 });
}

void SortValueKeyPairs(TValueKeyPair* pairs, int32_t* parallel, int64_t lo, int64_t hi)
{
    if (pairs == nullptr)
        return;
    // Falling values written as "b's value below a's", so that a value that is
    // not a number never comes before anything, itself included.
    const auto before = [](const TValueKeyPair& a, const TValueKeyPair& b)
    {
        int32_t c = compare_with_tolerance(b.value, a.value, k_value_tolerance);
        if (c == 0)
            c = compare_int(a.key, b.key);
        return c < 0;
    };
    quick_sort(pairs, lo, hi, before,
               [pairs, parallel](int64_t i, int64_t j)
               {
                   std::swap(pairs[i], pairs[j]);
                   if (parallel)
                       std::swap(parallel[i], parallel[j]);
               });
}
