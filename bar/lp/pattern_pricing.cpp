#include "bar/lp/pattern_generator.h"

#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/lp/greedy_knapsack.h"
#include "bar/lp/knapsack_memory.h"
#include "bar/lp/knapsack_work.h"
#include "bar/lp/repository_group.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"

#include <memory>

namespace
{
constexpr double k_positive_dual_tolerance = 1e-6;
constexpr double k_greedy_gain_tolerance = 1e-6;
constexpr double k_exact_gain_tolerance = 1e-5;
constexpr double k_cell_tolerance = 1e-6;
constexpr double k_unreached = -1.0;

int64_t Min64(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

// Pieces of a group of the given length that fit into room; none for a
// length below 1.
int64_t PiecesThatFit(double room, int32_t length)
{
    return length >= 1 ? static_cast<int64_t>(room / length) : 0;
}

// A fill's remnant strictly between the garbage limit and the reusable size
// is neither garbage nor a usable offcut.
bool RemnantInsideWindow(int64_t remnant, int32_t MaxGarbageWaste, int32_t MinReusedWaste)
{
    return MaxGarbageWaste < remnant && remnant < MinReusedWaste;
}
} // namespace

void TPatternGenerator::BuildInitialPatterns(const TDemandGroup* groups, int32_t group_count,
                                             const TRepositoryGroup* stocks, int32_t stock_count,
                                             t_list& patterns, int32_t MaxGarbageWaste,
                                             int32_t MinReusedWaste, const std::atomic<uint8_t>* stop) const
{
    const bool no_window = MaxGarbageWaste == 0 && MinReusedWaste == 0;
    for (int32_t d = 0; d < group_count; ++d)
    {
        // Each pattern visits every group: thousands of groups take long.
        if (stop != nullptr && stop->load(std::memory_order_relaxed) != 0)
            return;
        const int32_t length_d = groups[d].length;
        int32_t s = -1;
        for (int32_t k = 0; k < stock_count && s < 0; ++k)
        {
            const int64_t t = static_cast<int64_t>(stocks[k].length) - length_d;
            if (t >= 0 && t >= MinReusedWaste && (MaxGarbageWaste == 0 || t <= MaxGarbageWaste))
                s = k;
        }
        if (s < 0)
            continue;

        TCuttingPattern* pattern = new TCuttingPattern(group_count);
        pattern->stock_index = s;
        pattern->utilized_part_length = 0.0;
        pattern->leftover = stocks[s].length;
        if (no_window)
        {
            // Group d first, then the others in cyclic order into what is left.
            for (int32_t k = 0; k < group_count; ++k)
            {
                const int32_t i = (d + k) % group_count;
                const int64_t c = Min64(PiecesThatFit(pattern->leftover, groups[i].length), groups[i].count);
                pattern->parts_quantity[i] = static_cast<int32_t>(c);
                pattern->utilized_part_length += static_cast<double>(c) * groups[i].length;
                pattern->leftover -= static_cast<double>(c) * groups[i].length;
            }
        }
        else
        {
            const int64_t c = Min64(Min64(PiecesThatFit(stocks[s].length, length_d), groups[d].count),
                                    static_cast<int64_t>(1));
            pattern->parts_quantity[d] = static_cast<int32_t>(c);
            pattern->utilized_part_length += static_cast<double>(c) * length_d;
        }
        pattern->leftover = stocks[s].length - pattern->utilized_part_length;
        patterns.append(pattern);
    }
}

bool TPatternGenerator::PriceGreedy(const double* duals, const TDemandGroup* groups, int32_t group_count,
                                    const TRepositoryGroup& stock, TCuttingPattern& pattern,
                                    double& value) const
{
    std::unique_ptr<int32_t[]> lengths(new int32_t[group_count > 0 ? group_count : 1]);
    for (int32_t i = 0; i < group_count; ++i)
        lengths[i] = groups[i].length;
    pattern.Clear();
    int32_t used = 0;
    const double fill_value =
        FillGreedyKnapsack(group_count, duals, lengths.get(), stock.length, pattern.parts_quantity, used);
    pattern.utilized_part_length = used;
    pattern.leftover = static_cast<double>(stock.length) - used;
    pattern.shadow_cost = fill_value;
    value = fill_value;
    return compare_with_tolerance(fill_value, stock.cost, k_greedy_gain_tolerance) > 0;
}

bool TPatternGenerator::PriceExact(const double* duals, const TDemandGroup* groups, int32_t group_count,
                                   const TRepositoryGroup& stock, TCuttingPattern& pattern, double& value,
                                   int32_t MaxGarbageWaste, int32_t MinReusedWaste, int32_t BladeWidth,
                                   TKnapsackWork* work) const
{
    const int32_t L = stock.length;
    if (L < 0)
        return false;
    const int64_t cells = static_cast<int64_t>(L) + 1;
    if (!KnapsackMemoryAllowed(cells))
        return false;
    TKnapsackWork own;
    TKnapsackWork& w = work != nullptr ? *work : own;
    if (!w.Prepare(cells))
        return false;
    double* const best = w.best;
    int32_t* const from = w.from;
    int32_t* const reached = w.reached;
    reached[0] = 0;
    int64_t reached_count = 1;
    double best_value = -1.0;
    int64_t best_cell = -1;

    for (int32_t j = 0; j < group_count; ++j)
    {
        // A scan costs up to the bar's length: a stopped run ends between them.
        if (w.stop != nullptr && w.stop->load(std::memory_order_relaxed) != 0)
        {
            w.reached_count = reached_count;
            return false;
        }
        const int32_t length = groups[j].length;
        if (length < 1 || compare_with_tolerance(duals[j], 0.0, k_positive_dual_tolerance) <= 0)
            continue;
        const double dual = duals[j];
        // A cell r reaches r + length within the bar when r <= last_start.
        const int64_t last_start = static_cast<int64_t>(L) - length;
        // Cells reached during this scan are scanned too, so a group can be
        // used any number of times.
        for (int64_t k = 0; k < reached_count; ++k)
        {
            const int64_t r = reached[k];
            if (r > last_start)
                continue;
            const int64_t c = r + length;
            // Reached cells hold sums of duals above 1e-6, unreached ones
            // exactly -1 (k_unreached): a sign test tells them apart as
            // is_equal(best[c], -1, 1e-6) would.
            const bool was_unreached = best[c] < 0.0;
            if (was_unreached)
                reached[reached_count++] = static_cast<int32_t>(c);
            if (was_unreached || best[r] + dual - best[c] > k_cell_tolerance)
            {
                best[c] = best[r] + dual;
                from[c] = j;
                // A cell whose remnant the window refuses still feeds the
                // recursion; it only never becomes the answer.
                if (best[c] > best_value && !RemnantInsideWindow(L - c - static_cast<int64_t>(BladeWidth),
                                                                 MaxGarbageWaste, MinReusedWaste))
                {
                    best_value = best[c];
                    best_cell = c;
                }
            }
        }
    }
    w.reached_count = reached_count;

    if (best_cell < 0 || compare_with_tolerance(best_value, stock.cost, k_exact_gain_tolerance) <= 0)
        return false;
    pattern.Clear();
    pattern.shadow_cost = best_value;
    for (int64_t cell = best_cell; cell > 0;)
    {
        const int32_t j = from[cell];
        pattern.parts_quantity[j] += 1;
        pattern.utilized_part_length += groups[j].length;
        cell -= groups[j].length;
    }
    pattern.leftover = static_cast<double>(L) - pattern.utilized_part_length;
    value = best_value;
    return true;
}

int32_t TPatternGenerator::PricePattern(const double* duals, const TDemandGroup* groups, int32_t group_count,
                                        const TRepositoryGroup* stocks, int32_t stock_count,
                                        TCuttingPattern& pattern, int32_t MaxGarbageWaste,
                                        int32_t MinReusedWaste, int32_t BladeWidth, TKnapsackWork* work) const
{
    // The stock groups come shortest first: the longest bars are priced first.
    if (MaxGarbageWaste == 0 && MinReusedWaste == 0)
    {
        for (int32_t s = stock_count - 1; s >= 0; --s)
            if (PriceGreedy(duals, groups, group_count, stocks[s], pattern, pattern.shadow_cost))
                return s;
    }
    for (int32_t s = stock_count - 1; s >= 0; --s)
        if (PriceExact(duals, groups, group_count, stocks[s], pattern, pattern.shadow_cost, MaxGarbageWaste,
                       MinReusedWaste, BladeWidth, work))
            return s;
    return -1;
}
