#include "nesting/raster/crossing_sort.h"

#include "nesting/raster/raster_grid.h"

#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

TCrossingSortScratch::TCrossingSortScratch(int32_t capacity_)
    : order(new int32_t[capacity_ > 0 ? capacity_ : 1]),
      sorted(new TRowCrossing[capacity_ > 0 ? capacity_ : 1]), capacity(capacity_ > 0 ? capacity_ : 0)
{
}

TCrossingSortScratch::~TCrossingSortScratch()
{
    delete[] order;
    delete[] sorted;
}

namespace
{

// Lines of fewer records are sorted by exchanges whatever their order.
constexpr int32_t k_records_always_exchanged = 32;
// Steps of the exchange sort per record before the clusters take over: a
// line already nearly in order (contours met from left to right) is done
// within them.
constexpr int64_t k_exchange_steps_per_record = 8;

// Order of records: x, then upper_min, upper_max, lower_min, lower_max, each within tol.
int32_t CompareRecords(const TRowCrossing& a, const TRowCrossing& b, double tol)
{
    int32_t c = compare_with_tolerance(a.x, b.x, tol);
    if (c == 0)
        c = compare_with_tolerance(a.upper_min, b.upper_min, tol);
    if (c == 0)
        c = compare_with_tolerance(a.upper_max, b.upper_max, tol);
    if (c == 0)
        c = compare_with_tolerance(a.lower_min, b.lower_min, tol);
    if (c == 0)
        c = compare_with_tolerance(a.lower_max, b.lower_max, tol);
    return c;
}

// Exchange sort that steps back one place after each swap, for at most
// budget steps; whether it finished. Stopped early, the records lie as the
// sort of the first few left them, followed by the rest as they came.
bool ExchangeSort(TRowCrossing* records, int32_t count, double tol, int64_t budget)
{
    int32_t i = 1;
    for (int64_t steps = 0; i < count; steps++)
    {
        if (steps >= budget)
            return false;
        if (i > 0 && CompareRecords(records[i - 1], records[i], tol) > 0)
        {
            const TRowCrossing t = records[i - 1];
            records[i - 1] = records[i];
            records[i] = t;
            i--;
        }
        else
        {
            i++;
        }
    }
    return true;
}

bool AllFinite(const TRowCrossing& r)
{
    return std::isfinite(r.x) && std::isfinite(r.upper_min) && std::isfinite(r.upper_max) &&
           std::isfinite(r.lower_min) && std::isfinite(r.lower_max);
}

// The exchange sort's result by clusters. The exchange sort is an insertion
// sort: each record sinks past the records before it that compare above it,
// and with finite values the comparison is antisymmetric. When the records
// fall into clusters by x, the x values of one cluster all within tol of
// each other and those of two clusters farther apart than tol, a record
// compares below every record of a later cluster, so it sinks past later
// clusters only and among its own cluster as an insertion sort of that
// cluster alone would sink it: the result is the clusters in the order of
// their x, each sorted by exchanges in the order its records came in. The
// records as an unfinished exchange sort left them give the same result,
// since its sorted head sorts again to itself. Returns false, leaving the
// records alone, when some value is not finite or a chain of records
// within tol of each other spans more than tol.
bool SortByClusters(TRowCrossing* records, int32_t count, double tol, TCrossingSortScratch& scratch)
{
    if (count > scratch.capacity)
        return false;
    for (int32_t i = 0; i < count; i++)
        if (!AllFinite(records[i]))
            return false;
    int32_t* order = scratch.order;
    for (int32_t i = 0; i < count; i++)
        order[i] = i;
    std::sort(order, order + count,
              [records](int32_t a, int32_t b)
              { return records[a].x != records[b].x ? records[a].x < records[b].x : a < b; });
    int32_t start = 0;
    while (start < count)
    {
        int32_t end = start + 1;
        while (end < count &&
               compare_with_tolerance(records[order[end - 1]].x, records[order[end]].x, tol) == 0)
            end++;
        if (compare_with_tolerance(records[order[start]].x, records[order[end - 1]].x, tol) != 0)
            return false;
        // the cluster's records in the order they came in
        std::sort(order + start, order + end);
        for (int32_t k = start; k < end; k++)
            scratch.sorted[k] = records[order[k]];
        ExchangeSort(scratch.sorted + start, end - start, tol, std::numeric_limits<int64_t>::max());
        start = end;
    }
    std::copy(scratch.sorted, scratch.sorted + count, records);
    return true;
}

} // namespace

void SortCrossings(TRowCrossing* records, int32_t count, double tol, TCrossingSortScratch& scratch)
{
    const int64_t unlimited = std::numeric_limits<int64_t>::max();
    const int64_t budget =
        count < k_records_always_exchanged ? unlimited : k_exchange_steps_per_record * count;
    if (ExchangeSort(records, count, tol, budget))
        return;
    if (!SortByClusters(records, count, tol, scratch))
        ExchangeSort(records, count, tol, unlimited);
}
