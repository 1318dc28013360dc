// The exhaustive order search: every distinct order of the stock items
// against every distinct order of the pieces, each pair filled first fit, for
// jobs with few enough distinct orders. The engine's own run does not use it.

#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/permutation_work.h"
#include "bar/portfolio_counts.h"
#include "bar/repository_piece.h"

#include <vector>

namespace
{

// The orders tried per optimization level: level 3 allows fewer than 3000 pairs of orders. At
// level 0 the bound is 0, and no job is small enough.
constexpr int32_t k_orders_per_level = 1000;
constexpr int64_t k_too_many_orders = -1;

// The primes up to n, by trial division by the primes found so far.
std::vector<int32_t> primes_up_to(int32_t n)
{
    // An n below 2 gives an empty list, and distinct_orders then returns 1, the single order of
    // zero or one records.
    std::vector<int32_t> primes;
    for (int32_t k = 2; k <= n; ++k)
    {
        bool prime = true;
        for (int32_t p : primes)
            if (k % p == 0)
            {
                prime = false;
                break;
            }
        if (prime)
            primes.push_back(k);
    }
    return primes;
}

// The distinct orders of count records whose runs of equal neighbours have
// the given lengths: count! over the factorial of every run, multiplied up
// prime by prime; k_too_many_orders as soon as it passes bound.
int64_t distinct_orders(int32_t count, const std::vector<int32_t>& runs, const std::vector<int32_t>& primes,
                        int64_t bound)
{
    // Indexed by the prime itself: the list serves both tables and may run
    // past this one's count.
    int32_t largest = count > 1 ? count : 1;
    if (!primes.empty() && primes.back() > largest)
        largest = primes.back();
    std::vector<int32_t> exponents(static_cast<size_t>(largest) + 1, 0);
    std::vector<int32_t> divided(exponents.size(), 0);
    const int32_t prime_count = static_cast<int32_t>(primes.size());
    for (int32_t k = 2; k <= count; ++k)
        CountPrimeFactors(k, exponents.data(), primes.data(), prime_count);
    // The factors of the runs' factorials are taken off before anything is multiplied, so the
    // large factorial itself is never formed. Four records in runs of 2, 1 and 1 give 2^3 * 3 less
    // one 2, that is 2^2 * 3 = 12 orders.
    for (int32_t run : runs)
        for (int32_t k = 2; k <= run; ++k)
            CountPrimeFactors(k, divided.data(), primes.data(), prime_count);
    int64_t orders = 1;
    for (int32_t p : primes)
        for (int32_t e = exponents[p] - divided[p]; e > 0; --e)
        {
            orders *= p;
            if (orders > bound)
                return k_too_many_orders;
        }
    return orders;
}

// Run lengths in table order, comparing each record with its neighbour only and by length only.
// Equal lengths must therefore stand together: 5, 5, 7 gives runs 2 and 1, but 5, 7, 5 gives three
// runs of 1. The two searches skip repeats by the same test, so the count agrees with the orders
// they visit; change them together.
template <class Record> std::vector<int32_t> equal_length_runs(const Record* records, int32_t count)
{
    std::vector<int32_t> runs;
    for (int32_t i = 0; i < count; ++i)
        if (i == 0 || records[i].length != records[i - 1].length)
            runs.push_back(1);
        else
            ++runs.back();
    return runs;
}

} // namespace

void TMorvek::ExhaustiveOrderSearch(TBarSolution& work, const TDemandTable& demand,
                                    const TRepositoryTable& stock)
{
    const int64_t bound = static_cast<int64_t>(OptimizationLevel) * k_orders_per_level;
    const std::vector<int32_t> primes = primes_up_to(demand.count > stock.count ? demand.count : stock.count);
    const int64_t demand_orders =
        distinct_orders(demand.count, equal_length_runs(demand.records, demand.count), primes, bound);
    const int64_t stock_orders =
        distinct_orders(stock.count, equal_length_runs(stock.records, stock.count), primes, bound);
    // The product is taken in double because two counts that each pass the bound may still
    // multiply past 64 bits. At level 1, 120 piece orders with 6 stock orders make 720 fills and
    // are searched, while 24 with 60 make 1440 and leave work as it came.
    if (demand_orders < 1 || stock_orders < 1 ||
        static_cast<double>(demand_orders) * static_cast<double>(stock_orders) >= static_cast<double>(bound))
        return;
    TPermutationWork search;
    search.stock_taken.assign(static_cast<size_t>(stock.count), 0);
    search.stock_order.assign(static_cast<size_t>(stock.count), -1);
    search.demand_taken.assign(static_cast<size_t>(demand.count), 0);
    search.demand_order.assign(static_cast<size_t>(demand.count), -1);
    // The candidates get the array sizes of work, not the table counts, because bars and
    // placements go by the records' own index, which may reach past a table that holds only part
    // of the input.
    search.allocated_num_stock = work.allocated_num_stock;
    search.allocated_num_parts = work.allocated_num_parts;
    SearchAllStockOrders(work, 0, stock, search, demand);
}

// Depth-first: level depth picks the stock record for that place in the order, and a full order
// starts a whole search over the pieces. Both taken arrays are back to zero when a search returns,
// so the next stock order starts with every piece free.
void TMorvek::SearchAllStockOrders(TBarSolution& work, int32_t depth, const TRepositoryTable& stock,
                                   TPermutationWork& search, const TDemandTable& demand)
{
    const int32_t n = stock.count;
    if (depth == n)
    {
        SearchDemandOrders(work, 0, demand, search, stock);
        return;
    }
    for (int32_t j = 0; j < n; ++j)
    {
        if (search.stock_taken[j])
            continue;
        // Records of equal length are taken only in table order, which leaves one order out of
        // each set that differs by swapping them. Lengths 5, 5, 7 give 0 1 2, 0 2 1 and 2 0 1
        // instead of six orders.
        if (j > 0 && stock.records[j].length == stock.records[j - 1].length && !search.stock_taken[j - 1])
            continue;
        search.stock_order[depth] = j;
        search.stock_taken[j] = 1;
        SearchAllStockOrders(work, depth + 1, stock, search, demand);
        search.stock_taken[j] = 0;
    }
}

void TMorvek::SearchDemandOrders(TBarSolution& work, int32_t depth, const TDemandTable& demand,
                                 TPermutationWork& search, const TRepositoryTable& stock)
{
    const int32_t n = demand.count;
    if (depth == n)
    {
        // Each full pair of orders is filled into a new solution, so nothing of the previous pair
        // carries over.
        TBarSolution candidate;
        candidate.num_stock = stock.count;
        candidate.num_parts = demand.count;
        candidate.allocated_num_stock = search.allocated_num_stock;
        candidate.allocated_num_parts = search.allocated_num_parts;
        candidate.Reset();
        FirstFitInOrder(candidate, demand, search.demand_order.data(), stock, search.stock_order.data());
        // work is both the solution to beat and the result: what the caller passed in stays unless
        // some pair of orders improves on it.
        if (TBarSolution::IsBetter(candidate, work, OptimizationType, tolerance))
            work = candidate;
        return;
    }
    for (int32_t j = 0; j < n; ++j)
    {
        if (search.demand_taken[j])
            continue;
        if (j > 0 && demand.records[j].length == demand.records[j - 1].length && !search.demand_taken[j - 1])
            continue;
        search.demand_order[depth] = j;
        search.demand_taken[j] = 1;
        SearchDemandOrders(work, depth + 1, demand, search, stock);
        search.demand_taken[j] = 0;
    }
}

// The orders hold table positions, not record indices: order 2 0 1 lays out records 2, 0 and 1.
// The copied records keep their own index, so the bars still name the original pieces and stock.
void TMorvek::FirstFitInOrder(TBarSolution& candidate, const TDemandTable& demand,
                              const int32_t* demand_order, const TRepositoryTable& stock,
                              const int32_t* stock_order)
{
    TDemandTable pieces;
    pieces.Allocate(demand.count);
    for (int32_t i = 0; i < demand.count; ++i)
        pieces.records[i] = demand.records[demand_order[i]];
    TRepositoryTable bars;
    bars.Allocate(stock.count);
    for (int32_t i = 0; i < stock.count; ++i)
        bars.records[i] = stock.records[stock_order[i]];
    FirstFitFillEngine(candidate, pieces, bars);
}
