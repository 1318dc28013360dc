/*
 * Builds cutting patterns by recursion over the demand groups and chooses repetition counts by two
 * depth-first searches. One enumerates its own patterns and looks for the cheapest counts that
 * cover the demand; the other takes a given list, keeps within demand and stock, and prefers the
 * greatest cut length, then the lowest cost. Both keep their state in a TPatternSearch, whose
 * running totals are raised before a recursive call and lowered by the same amounts after it. A
 * better assignment is copied into the patterns as soon as it is found.
 */
#include "bar/lp/pattern_generator.h"

#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/lp/repository_group.h"
#include "geometry/list.h"

#include <cmath>
#include <memory>

namespace
{
// The enumeration stops adding patterns once the list holds this many.
constexpr int32_t k_enumeration_cap = 1001;
// Multiplied by the optimization level: level 3 admits a search space of up to 300000
// combinations.
constexpr int64_t k_cover_space_per_level = 100000;
// Also per level: level 2 stops the coverage search after 20000 complete assignments.
constexpr int64_t k_coverage_leaves_per_level = 10000;
constexpr double k_no_cost = 1.7e308;
constexpr double k_equal_tolerance = 1e-6;
// Starting bound for the bars of a pattern. It stays in force for a pattern without pieces, which
// is then limited by its stock group alone.
constexpr int64_t k_no_piece_bound = 2000000000;

int64_t Min64(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

// Smallest integer at least a / b for b >= 1, also for a below 0.
int64_t CeilDiv(int64_t a, int64_t b)
{
    // CeilDiv(7, 3) is 9 / 3 = 3. For a negative numerator the division already truncates towards
    // zero, which is upwards: CeilDiv(-7, 3) is -2.
    return a > 0 ? (a + b - 1) / b : a / b;
}
} // namespace

// The state of one enumeration or search: the groups, the list and the work
// arrays of the assignment being built (all zero-filled at the start).
struct TPatternSearch
{
    const TDemandGroup* groups = nullptr;
    int32_t group_count = 0;
    const TRepositoryGroup* stocks = nullptr;
    t_list* patterns = nullptr;
    int32_t* last = nullptr; // per group: position of the last pattern holding it
    std::unique_ptr<TCuttingPattern*[]> by_position;
    std::unique_ptr<int32_t[]> reps;    // per pattern: repetitions being tried
    std::unique_ptr<int32_t[]> covered; // per group: pieces covered so far
    std::unique_ptr<int32_t[]> used;    // per stock group: bars used so far
    double best_cost = 0.0;
    double best_value = 0.0;
    // Complete assignments seen so far, whether kept or not; the coverage search ends when they
    // reach `leaf_limit`.
    int64_t leaves = 0;
    int64_t leaf_limit = 0;

    // Needs `patterns` and `group_count` to be set, and the list to be final: `by_position` is a
    // snapshot and `reps` is sized to it. Enumeration does without this call because it uses none
    // of these arrays.
    void Prepare(int32_t stock_count)
    {
        const int32_t n = patterns->count;
        by_position.reset(new TCuttingPattern*[n > 0 ? n : 1]);
        int32_t position = 0;
        for (t_list_node* node = patterns->head; node != nullptr; node = node->next)
            by_position[position++] = static_cast<TCuttingPattern*>(node->item);
        reps.reset(new int32_t[n > 0 ? n : 1]());
        covered.reset(new int32_t[group_count > 0 ? group_count : 1]());
        used.reset(new int32_t[stock_count > 0 ? stock_count : 1]());
    }

    // Copies the count at every position, so positions the current branch has not reached must
    // hold 0.
    void KeepAssignment()
    {
        for (int32_t j = 0; j < patterns->count; ++j)
            by_position[j]->repetitions = reps[j];
    }
};

void TPatternGenerator::EnumeratePatterns(const TDemandGroup* groups, int32_t group_count,
                                          const TRepositoryGroup* stocks, int32_t stock_count,
                                          t_list& patterns, int32_t* last) const
{
    TPatternSearch search;
    search.groups = groups;
    search.group_count = group_count;
    search.stocks = stocks;
    search.patterns = &patterns;
    search.last = last;
    // One working pattern is filled in and undone throughout the recursion; finished patterns are
    // copies of it.
    TCuttingPattern work(group_count);
    for (int32_t s = 0; s < stock_count && patterns.count < k_enumeration_cap - 1; ++s)
    {
        work.Clear();
        work.stock_index = s;
        work.utilized_part_length = 0.0;
        // Each stock group starts from a whole uncut bar.
        work.leftover = stocks[s].length;
        EnumerateFromGroup(search, work, 0);
    }
}

void TPatternGenerator::EnumerateFromGroup(TPatternSearch& search, TCuttingPattern& work, int32_t i) const
{
    t_list& patterns = *search.patterns;
    if (patterns.count >= k_enumeration_cap)
        return;
    if (i == search.group_count)
    {
        // A copy is stored because `work` goes on changing. Patterns are appended in order, so
        // overwriting `last` leaves the highest position that holds each group.
        patterns.append(new TCuttingPattern(work));
        for (int32_t j = 0; j < search.group_count; ++j)
            if (work.parts_quantity[j] != 0)
                search.last[j] = patterns.count - 1;
        return;
    }
    const TDemandGroup& group = search.groups[i];
    // The quotient is cut down to whole pieces, and a length below 1 gives none, which also avoids
    // dividing by zero.
    const int64_t fit = group.length >= 1 ? static_cast<int64_t>(work.leftover / group.length) : 0;
    const int64_t most = Min64(group.count, fit);
    // The last group always takes as many pieces as fit and are wanted.
    const int64_t fewest = i == search.group_count - 1 ? most : 0;
    // For a bar of 10, three pieces of length 4 and five of length 3 wanted, the first group tries
    // 0, 1 and 2 pieces and the last one fills up with 3, 2 and 0. That gives three patterns: (0,
    // 3), (1, 2) and (2, 0).
    for (int64_t c = fewest; c <= most; ++c)
    {
        const double length = static_cast<double>(c) * group.length;
        work.parts_quantity[i] = static_cast<int32_t>(c);
        work.utilized_part_length += length;
        work.leftover -= length;
        EnumerateFromGroup(search, work, i + 1);
        // Undoes this count before the next is tried, so the caller's leftover and used length
        // come back as they were.
        work.utilized_part_length -= length;
        work.leftover += length;
        work.parts_quantity[i] = 0;
    }
}

bool TPatternGenerator::SolveByEnumeration(const TDemandGroup* groups, int32_t group_count,
                                           const TRepositoryGroup* stocks, int32_t stock_count,
                                           t_list& patterns, int32_t OptimizationLevel) const
{
    std::unique_ptr<int32_t[]> last(new int32_t[group_count > 0 ? group_count : 1]());
    EnumeratePatterns(groups, group_count, stocks, stock_count, patterns, last.get());
    // A list at the cap may be incomplete, so no cover is searched in it. The patterns made so far
    // stay in the caller's list.
    if (patterns.count >= k_enumeration_cap)
        return false;

    // The search visits every repetition count up to what the most demanding
    // group needs: refuse it when that space is too large for the level.
    const int64_t bound = static_cast<int64_t>(OptimizationLevel) * k_cover_space_per_level;
    int64_t product = 1;
    for (t_list_node* node = patterns.head; node != nullptr; node = node->next)
    {
        const TCuttingPattern* p = static_cast<const TCuttingPattern*>(node->item);
        int64_t r = 0;
        for (int32_t i = 0; i < group_count; ++i)
            if (p->parts_quantity[i] != 0)
            {
                // A group wanting 10 pieces at 3 per bar needs 4 bars. If that is the pattern's
                // largest need, its count can run from 0 to 4, a factor of 5 in the product.
                const int64_t need = CeilDiv(groups[i].count, p->parts_quantity[i]);
                r = need > r ? need : r;
            }
        product *= r + 1;
        if (product > bound)
            return false;
    }

    TPatternSearch search;
    search.groups = groups;
    search.group_count = group_count;
    search.stocks = stocks;
    search.patterns = &patterns;
    search.last = last.get();
    search.Prepare(stock_count);
    // Starts above real costs, so that the first cover found is accepted.
    search.best_cost = k_no_cost;
    SearchMinCostCover(search, 0, 0.0);
    return true;
}

// Chooses the count of the pattern at position k and recurses to k + 1; `cost` is the price of the
// counts chosen before k. A branch ends when the demand is covered or the patterns run out.
void TPatternGenerator::SearchMinCostCover(TPatternSearch& search, int32_t k, double cost) const
{
    bool all_covered = true;
    for (int32_t i = 0; i < search.group_count && all_covered; ++i)
        all_covered = search.covered[i] >= search.groups[i].count;
    if (all_covered)
    {
        // Of equal costs the first cover found stays.
        if (cost <= search.best_cost - k_equal_tolerance)
        {
            search.best_cost = cost;
            search.KeepAssignment();
        }
        return;
    }
    if (k == search.patterns->count)
        return;

    const TCuttingPattern& p = *search.by_position[k];
    int64_t hi = 0;
    int64_t lo = 0;
    for (int32_t i = 0; i < search.group_count; ++i)
    {
        if (p.parts_quantity[i] == 0)
            continue;
        // With 10 pieces wanted, 4 covered and 4 per bar, 2 more bars are needed. A group covered
        // beyond its demand gives 0 or less and so raises neither bound.
        const int64_t need =
            CeilDiv(static_cast<int64_t>(search.groups[i].count) - search.covered[i], p.parts_quantity[i]);
        // More bars than the neediest group calls for would add cost without covering anything
        // further.
        hi = need > hi ? need : hi;
        // No later pattern holds this group: this one must cover it now.
        if (search.last[i] == k)
            lo = need > lo ? need : lo;
    }
    if (hi < lo)
        return;
    const double bar_cost = search.stocks[p.stock_index].cost;
    // Counts are tried upwards, and a tie keeps the earlier cover, so the order of the list
    // decides between covers of equal cost.
    for (int64_t r = lo; r <= hi; ++r)
    {
        search.reps[k] = static_cast<int32_t>(r);
        for (int32_t i = 0; i < search.group_count; ++i)
            search.covered[i] += static_cast<int32_t>(p.parts_quantity[i] * r);
        SearchMinCostCover(search, k + 1, cost + bar_cost * static_cast<double>(r));
        for (int32_t i = 0; i < search.group_count; ++i)
            search.covered[i] -= static_cast<int32_t>(p.parts_quantity[i] * r);
    }
    // A cover completed at an earlier position copies all counts, so a number left behind here
    // would add bars that it does not use.
    search.reps[k] = 0;
}

bool TPatternGenerator::SolveByCoverageSearch(const TDemandGroup* groups, int32_t group_count,
                                              const TRepositoryGroup* stocks, int32_t stock_count,
                                              t_list& patterns, int32_t OptimizationLevel) const
{
    TPatternSearch search;
    search.groups = groups;
    search.group_count = group_count;
    search.stocks = stocks;
    search.patterns = &patterns;
    search.Prepare(stock_count);
    // From a start of zero value and zero cost, the assignment that uses no bar is not an
    // improvement, so it leaves the repetitions untouched.
    search.best_cost = 0.0;
    search.best_value = 0.0;
    search.leaves = 0;
    search.leaf_limit = static_cast<int64_t>(OptimizationLevel) * k_coverage_leaves_per_level;
    SearchMaxCoverage(search, patterns.head, 0, 0.0, 0.0);
    // False means that the leaf limit was reached; the best assignment found until then is already
    // in the patterns.
    return search.leaves < search.leaf_limit;
}

// `node` and `depth` denote the same pattern, as list link and as position, and must advance
// together. `cost` and `value` are the price and the cut length of the counts chosen before it.
void TPatternGenerator::SearchMaxCoverage(TPatternSearch& search, const t_list_node* node, int32_t depth,
                                          double cost, double value) const
{
    if (search.leaves >= search.leaf_limit)
        return;
    while (node != nullptr)
    {
        const TCuttingPattern& p = *static_cast<const TCuttingPattern*>(node->item);
        // The bars usable without cutting more than any group wants: with 7 wanted, 1 covered and
        // 2 per bar, at most 3. The bars left in the stock group limit this further.
        int64_t most = k_no_piece_bound;
        for (int32_t i = 0; i < search.group_count; ++i)
            if (p.parts_quantity[i] != 0)
                most = Min64(most, (static_cast<int64_t>(search.groups[i].count) - search.covered[i]) /
                                       p.parts_quantity[i]);
        const TRepositoryGroup& stock = search.stocks[p.stock_index];
        const int64_t rmax = Min64(most, static_cast<int64_t>(stock.count) - search.used[p.stock_index]);
        if (rmax >= 1)
        {
            double length_per_bar = 0.0;
            for (int32_t i = 0; i < search.group_count; ++i)
                length_per_bar += static_cast<double>(p.parts_quantity[i]) * search.groups[i].length;
            // Starts at 0, so that leaving a usable pattern out in favour of later ones is also
            // tried.
            for (int64_t r = 0; r <= rmax; ++r)
            {
                for (int32_t i = 0; i < search.group_count; ++i)
                    search.covered[i] += static_cast<int32_t>(p.parts_quantity[i] * r);
                search.used[p.stock_index] += static_cast<int32_t>(r);
                search.reps[depth] = static_cast<int32_t>(r);
                SearchMaxCoverage(search, node->next, depth + 1, cost + stock.cost * static_cast<double>(r),
                                  value + length_per_bar * static_cast<double>(r));
                for (int32_t i = 0; i < search.group_count; ++i)
                    search.covered[i] -= static_cast<int32_t>(p.parts_quantity[i] * r);
                search.used[p.stock_index] -= static_cast<int32_t>(r);
            }
            // The recursive calls have handled the rest of the list; going on would count this
            // unfinished assignment as a leaf.
            return;
        }
        // A pattern that cannot be used is passed over in the loop without a recursive call. Its
        // count must be cleared, since an earlier branch may have left another number at this
        // depth.
        search.reps[depth] = 0;
        node = node->next;
        depth += 1;
        if (search.leaves >= search.leaf_limit)
            return;
    }

    // A complete assignment: the fullest wins, then the cheapest.
    if (value > search.best_value ||
        (std::fabs(value - search.best_value) <= k_equal_tolerance && search.best_cost > cost))
    {
        search.KeepAssignment();
        search.best_cost = cost;
        search.best_value = value;
    }
    search.leaves += 1;
}
