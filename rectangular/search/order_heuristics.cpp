/*
 * Puts pieces, stock records, areas and placed-piece indices into the orders the search works
 * with. The plain sorts wrap their arrays in a small sorter with Get, Before and Swap and hand it
 * to EngineQuickSort; Swap moves companion arrays in step with the sorted one, so entries that
 * belong together stay at the same position. The two group orders work differently: they start
 * from the identity order and bubble whole groups of pieces past each other, and they can be
 * stopped midway. Two further comparators have the signature qsort expects.
 */
#include "rectangular/search/order_heuristics.h"

#include "geometry/tolerance.h"
#include "rectangular/search/engine_sort.h"
#include "rectangular/search/piece_groups.h"

namespace
{

double AreaOf(const TRectDemandPiece& p)
{
    // The cast comes before the multiplication because a product such as 50000 x 50000 =
    // 2500000000 does not fit in int32_t.
    return static_cast<double>(p.length) * p.width;
}

int32_t LongerSide(const TRectDemandPiece& p)
{
    return p.length > p.width ? p.length : p.width;
}

int32_t ShorterSide(const TRectDemandPiece& p)
{
    return p.length < p.width ? p.length : p.width;
}

// -1, 0 or 1 for a < b, a == b, a > b.
template <typename T> int32_t Order(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Second criterion after fit_count, larger first in each case. The longer and shorter side ignore
// how a piece is laid, so 600 x 400 and 400 x 600 tie; sides compares length first and puts 600 x
// 400 ahead.
enum class OrderKey
{
    area,
    longer_side,
    shorter_side,
    sides
};

// Sorts an order array through the pieces it points at.
struct PieceOrderSorter
{
    const TRectDemandPiece* pieces;
    uint32_t* order;
    OrderKey key;

    uint32_t Get(int32_t i) const { return order[i]; }
    bool Before(uint32_t a, uint32_t b) const
    {
        const TRectDemandPiece& pa = pieces[a];
        const TRectDemandPiece& pb = pieces[b];
        // A smaller fit_count goes first whatever the key; the key only decides between pieces
        // with equal counts.
        int32_t c = Order(pa.fit_count, pb.fit_count);
        if (c != 0)
            return c < 0;
        switch (key)
        {
        case OrderKey::area:
            return compare_with_tolerance(AreaOf(pa), AreaOf(pb), 0.001) > 0;
        case OrderKey::longer_side:
            return LongerSide(pa) > LongerSide(pb);
        case OrderKey::shorter_side:
            return ShorterSide(pa) > ShorterSide(pb);
        case OrderKey::sides:
            c = Order(pa.length, pb.length);
            if (c != 0)
                return c > 0;
            return pa.width > pb.width;
        }
        return false;
    }
    void Swap(int32_t i, int32_t j)
    {
        uint32_t t = order[i];
        order[i] = order[j];
        order[j] = t;
    }
};

void SortOrder(const TRectDemandPiece* pieces, uint32_t* order, int32_t lo, int32_t hi, OrderKey key)
{
    PieceOrderSorter sorter{pieces, order, key};
    EngineQuickSort(sorter, lo, hi);
}

template <typename T> void SwapEntries(T* array, int32_t i, int32_t j)
{
    // Lets callers pass null for a companion array they do not have.
    if (!array)
        return;
    T t = array[i];
    array[i] = array[j];
    array[j] = t;
}

// Bubble sort of whole groups; exchange(k) says whether group k + 1 goes before group k.
template <typename Exchange>
void OrderGroups(const TRectDemandPiece* pieces, uint32_t* order, int32_t n, const TRunStop* stop,
                 Exchange exchange)
{
    // With the identity order a group's first piece index is also its position in order, so first
    // can be used for both.
    for (int32_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    if (n < 2)
        return;
    int32_t* first = new int32_t[n];
    int32_t* count = new int32_t[n];
    double* total = new double[n];
    int32_t groups = BuildPieceGroups(pieces, n, first, count, total);
    if (groups >= 2)
    {
        uint32_t* buffer = new uint32_t[n];
        bool exchanged = true;
        // Ends after a pass without an exchange. That needs a strict exchange rule: one that is
        // also true for equal groups would swap them back and forth forever.
        while (exchanged)
        {
            exchanged = false;
            for (int32_t k = 0; k + 1 < groups; ++k)
            {
                if (StopAskedAtStep(stop, k))
                {
                    // Clearing the flag ends the outer loop as well. The stop is looked at between
                    // exchanges, so order is still a complete permutation, only not fully sorted.
                    exchanged = false;
                    break;
                }
                if (!exchange(count[k], total[k], count[k + 1], total[k + 1]))
                    continue;
                // The blocks move while count still has the old sizes; only then are the sizes
                // swapped and the second start recomputed. Groups of 3 and 2 pieces starting at 0
                // become 2 and 3, and first[k + 1] goes from 3 to 2. Together they still cover 5
                // places, so later starts stay valid.
                ExchangeNeighbourBlocks(order, first[k], count[k], count[k + 1], buffer);
                SwapEntries(count, k, k + 1);
                SwapEntries(total, k, k + 1);
                first[k + 1] = first[k] + count[k];
                exchanged = true;
            }
        }
        delete[] buffer;
    }
    delete[] first;
    delete[] count;
    delete[] total;
}

} // namespace

void SortOrderByFitAndArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t lo,
                           int32_t hi)
{
    SortOrder(pieces, order, lo, hi, OrderKey::area);
}

void SortOrderByFitAndLongerSide(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t lo,
                                 int32_t hi)
{
    SortOrder(pieces, order, lo, hi, OrderKey::longer_side);
}

void SortOrderByFitAndShorterSide(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t lo,
                                  int32_t hi)
{
    SortOrder(pieces, order, lo, hi, OrderKey::shorter_side);
}

void SortOrderByFitAndSides(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t lo,
                            int32_t hi)
{
    SortOrder(pieces, order, lo, hi, OrderKey::sides);
}

// Largest total first, equal totals in their original sequence. Totals 10, 30, 20 become 30, 10,
// 20 and then 30, 20, 10 within the first pass; the second pass finds nothing to exchange and ends
// the sort.
void OrderGroupsByTotalArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t n,
                            const TRunStop* stop)
{
    OrderGroups(pieces, order, n, stop,
                [](int32_t, double total_k, int32_t, double total_next) { return total_k < total_next; });
}

// The group with more pieces goes first and the total area decides only between equal counts: (3,
// 50), (3, 80), (5, 10) ends as (5, 10), (3, 80), (3, 50).
void OrderGroupsByCountAndArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t*, int32_t n,
                               const TRunStop* stop)
{
    OrderGroups(pieces, order, n, stop,
                [](int32_t count_k, double total_k, int32_t count_next, double total_next)
                { return count_k < count_next || (count_k == count_next && total_k < total_next); });
}

namespace
{

// Lower priority value first, then the smaller area, then the lower index, which gives records of
// equal priority and area a definite order.
struct StockSorter
{
    TRectRepositoryPiece* records;
    uint32_t* order_map;

    // Returns a copy, so a record the sort holds for comparison does not change when Swap
    // overwrites its place.
    TRectRepositoryPiece Get(int32_t i) const { return records[i]; }
    bool Before(const TRectRepositoryPiece& a, const TRectRepositoryPiece& b) const
    {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        int32_t c = compare_with_tolerance(static_cast<double>(a.length) * a.width,
                                           static_cast<double>(b.length) * b.width, 0.0001);
        if (c != 0)
            return c < 0;
        return a.index < b.index;
    }
    void Swap(int32_t i, int32_t j)
    {
        SwapEntries(records, i, j);
        SwapEntries(order_map, i, j);
    }
};

// Uses the same rule as PieceOrderSorter with the area key, but moves the piece records
// themselves, along with order_map and bytes.
struct DemandSorter
{
    TRectDemandPiece* records;
    uint32_t* order_map;
    uint8_t* bytes;

    TRectDemandPiece Get(int32_t i) const { return records[i]; }
    bool Before(const TRectDemandPiece& a, const TRectDemandPiece& b) const
    {
        if (a.fit_count != b.fit_count)
            return a.fit_count < b.fit_count;
        return compare_with_tolerance(AreaOf(a), AreaOf(b), 0.001) > 0;
    }
    void Swap(int32_t i, int32_t j)
    {
        SwapEntries(records, i, j);
        SwapEntries(order_map, i, j);
        SwapEntries(bytes, i, j);
    }
};

struct AreaSorter
{
    double* areas;
    uint32_t* companion;

    double Get(int32_t i) const { return areas[i]; }
    // Areas closer than the tolerance count as equal, so 5.000 and 5.004 may end in either
    // sequence.
    bool Before(double a, double b) const { return compare_with_tolerance(a, b, 0.01) < 0; }
    void Swap(int32_t i, int32_t j)
    {
        SwapEntries(areas, i, j);
        SwapEntries(companion, i, j);
    }
};

// Sorts indices into layout.pieces and leaves the pieces where they are. The start along the
// chosen axis decides, then the larger extent along it, then the larger extent across: by x, of
// two pieces with x1 = 0 and lengths 300 and 500, the one of 500 comes first.
struct PlacedIndexSorter
{
    const TSheetLayout& layout;
    int32_t* indices;
    int32_t* companion;
    bool by_x;

    int32_t Get(int32_t i) const { return indices[i]; }
    bool Before(int32_t a, int32_t b) const
    {
        const TPlacedPiece& pa = layout.pieces[a];
        const TPlacedPiece& pb = layout.pieces[b];
        int32_t start_a = by_x ? pa.x1 : pa.y1;
        int32_t start_b = by_x ? pb.x1 : pb.y1;
        if (start_a != start_b)
            return start_a < start_b;
        int32_t along_a = by_x ? pa.length : pa.width;
        int32_t along_b = by_x ? pb.length : pb.width;
        if (along_a != along_b)
            return along_a > along_b;
        return (by_x ? pa.width : pa.length) > (by_x ? pb.width : pb.length);
    }
    void Swap(int32_t i, int32_t j)
    {
        SwapEntries(indices, i, j);
        SwapEntries(companion, i, j);
    }
};

} // namespace

void SortStockRecords(TRectRepositoryPiece* records, uint32_t* order_map, int32_t lo, int32_t hi)
{
    StockSorter sorter{records, order_map};
    EngineQuickSort(sorter, lo, hi);
}

void SortDemandRecords(TRectDemandPiece* records, uint32_t* order_map, uint8_t* bytes, int32_t lo, int32_t hi)
{
    DemandSorter sorter{records, order_map, bytes};
    EngineQuickSort(sorter, lo, hi);
}

void SortAreasAscending(double* areas, uint32_t* companion, int32_t lo, int32_t hi)
{
    AreaSorter sorter{areas, companion};
    EngineQuickSort(sorter, lo, hi);
}

int CompareIntAscending(const void* first, const void* second)
{
    int32_t a = *static_cast<const int32_t*>(first);
    int32_t b = *static_cast<const int32_t*>(second);
    // Compares instead of subtracting, as a difference of two int32_t values can overflow.
    return Order(a, b);
}

int CompareDoubleDescending(const void* first, const void* second)
{
    double a = *static_cast<const double*>(first);
    double b = *static_cast<const double*>(second);
    // Negation turns the order round: for 2.0 and 5.0 Order gives -1, the result is 1, and 5.0
    // goes first.
    return -Order(a, b);
}

void SortPlacedPieceIndices(const TSheetLayout& layout, int32_t* indices, int32_t* companion, int32_t lo,
                            int32_t hi, bool by_x)
{
    PlacedIndexSorter sorter{layout, indices, companion, by_x};
    EngineQuickSort(sorter, lo, hi);
}
