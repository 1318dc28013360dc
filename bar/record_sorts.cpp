/*
 * Pairs one comparison per sort with a shared quicksort call, so the sorts differ only in their
 * keys. A comparison takes its keys in order, reaches the next one only on a tie, and answers
 * whether a belongs strictly before b. Swaps exchange whole records, so a record's index and user
 * data travel with it.
 */
#include "bar/record_sorts.h"

#include "bar/demand_piece.h"
#include "bar/repository_piece.h"
#include "bar/lp/engine_sort.h"
#include "geometry/tolerance.h"

#include <utility>

namespace
{

// A null array is left alone whatever lo and hi say. Otherwise both bounds must be valid
// positions, since nothing here checks them against a count.
template <class Record, class Before>
void sort_records(Record* records, int32_t lo, int32_t hi, Before before)
{
    if (records == nullptr)
        return;
    quick_sort(records, lo, hi, before,
               [records](int32_t i, int32_t j) { std::swap(records[i], records[j]); });
}

} // namespace

void SortDemandByLength(TDemandPiece* records, int32_t lo, int32_t hi)
{
    // Length is the only key, so pieces of equal length may come out in an order unrelated to
    // their index.
    sort_records(records, lo, hi,
                 [](const TDemandPiece& a, const TDemandPiece& b) { return a.length < b.length; });
}

void SortDemandByGroupAndLength(TDemandPiece* records, int32_t lo, int32_t hi)
{
    sort_records(records, lo, hi,
                 [](const TDemandPiece& a, const TDemandPiece& b)
                 {
                     // Swapping the arguments reverses a key. For lengths 300 and 500 in one
                     // group, the call compares 500 with 300 and comes out positive, so 300 does
                     // not go first. The index, as last key, settles ties between equal lengths.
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
                     // Utility is compared exactly, without a tolerance, so even a tiny difference
                     // decides.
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
                     // Equality within a tolerance does not carry over: with 0.01, costs 1.000 and
                     // 1.008 tie, as do 1.008 and 1.016, but 1.000 and 1.016 do not.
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
                     // Only the length is reversed; among equally long bars the cheaper one still
                     // comes first.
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
                     // The group takes no part here, so bars of different groups end up mixed.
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
                     // Length decides only between costs that tie, and then the shorter bar goes
                     // first.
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
                     // The tolerance applies to the quotient, not to the cost, so it has to suit
                     // much smaller values. Cost 12 at length 6000 gives 0.002 and goes before
                     // cost 10 at length 4000, which gives 0.0025, if the tolerance is below
                     // 0.0005. Lengths must not be 0.
                     int32_t c = compare_int(a.group, b.group);
                     if (c == 0)
                         c = compare_with_tolerance(a.cost / a.length, b.cost / b.length, tolerance);
                     if (c == 0)
                         c = compare_int(a.length, b.length);
                     return c < 0;
                 });
}
