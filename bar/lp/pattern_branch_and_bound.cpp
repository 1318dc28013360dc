/*
 * Solves an LP over a list of patterns and, while the value of a free pattern is fractional, fixes
 * that pattern and solves again. A single TIndexList passes through the queue as the node: an
 * entry of -1 marks a free pattern, another value its fixed count, and `fixed_cost` sums what the
 * fixed ones cost. How the loop ends decides which solution reaches the patterns: the dive's final
 * one, or the root's when the limit or an infeasible LP stops it.
 */
#include "bar/lp/pattern_branch_and_bound.h"

#include "bar/lp/cutting_pattern.h"
#include "bar/lp/index_list.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double k_no_incumbent = 1.7e307;
constexpr double k_value_tolerance = 1e-6;

// A value from 1e-6 on whose part after the point is not within 1e-6 of 0:
// 2.9999999 is fractional, 3.0000001 is not.
bool IsFractional(double x)
{
    double whole = 0.0;
    return x >= k_value_tolerance && !is_equal(std::modf(x, &whole), 0.0, k_value_tolerance);
}

std::unique_ptr<double[]> CopyOf(const double* values, int32_t n)
{
    // At least one zeroed entry is allocated, so the copy is a valid array even for n = 0.
    std::unique_ptr<double[]> copy(new double[n > 0 ? n : 1]());
    for (int32_t i = 0; i < n; ++i)
        copy[i] = values[i];
    return copy;
}
} // namespace

TPatternBranchAndBound::TPatternBranchAndBound() = default;

TPatternBranchAndBound::~TPatternBranchAndBound()
{
    DeleteNodes();
}

void TPatternBranchAndBound::DeleteNodes()
{
    for (t_list_node* node = nodes.head; node != nullptr; node = node->next)
        delete static_cast<TIndexList*>(node->item);
    nodes.clear();
}

bool TPatternBranchAndBound::Solve(const t_list& patterns, int32_t m, const double* costs,
                                   const double* demand, int32_t limit, double& objective, double*& duals)
{
    const int32_t count = patterns.count;
    const int32_t rows = m > 0 ? m : 1;
    std::unique_ptr<TCuttingPattern*[]> by_position(new TCuttingPattern*[count > 0 ? count : 1]);
    int32_t position = 0;
    // A pattern's position in the list is its index in `costs`, in the node's values and in
    // `by_position`.
    for (t_list_node* n = patterns.head; n != nullptr; n = n->next)
        by_position[position++] = static_cast<TCuttingPattern*>(n->item);
    std::unique_ptr<double[]> x(new double[rows]());
    std::unique_ptr<int32_t[]> basis(new int32_t[rows]());
    std::unique_ptr<double[]> incumbent_duals(new double[rows]());
    double incumbent = k_no_incumbent;
    int32_t fixings = 0;

    bool root_solved = false;
    std::unique_ptr<double[]> root_x;
    std::unique_ptr<int32_t[]> root_basis(new int32_t[rows]());

    DeleteNodes();
    nodes.append(new TIndexList(count));
    while (nodes.count > 0)
    {
        TIndexList* node = static_cast<TIndexList*>(nodes.first_item());
        // Basis entries below this number are LP columns that `columns` maps back to patterns;
        // larger ones stand for no pattern and are passed over.
        const int32_t free_columns = count - node->fixed_count;
        std::unique_ptr<int32_t[]> columns(new int32_t[free_columns > 0 ? free_columns : 1]());
        double lp_objective = 0.0;
        if (solver.Solve(patterns, m, costs, demand, node->values, node->fixed_count, lp_objective, duals,
                         x.get(), basis.get(), columns.get()) == 0)
        {
            // An infeasible LP is handled as if the limit had been reached, so the root's values
            // are used if there are any.
            fixings = limit;
            break;
        }
        if (!root_solved)
        {
            root_solved = true;
            root_x = CopyOf(x.get(), m);
            for (int32_t i = 0; i < m; ++i)
                root_basis[i] = basis[i];
        }

        int32_t fractional_row = -1;
        for (int32_t i = 0; i < m && fractional_row < 0; ++i)
            if (basis[i] < free_columns && IsFractional(x[i]))
                fractional_row = i;

        if (fractional_row >= 0)
        {
            // Dive: fix the pattern at its value rounded down and solve again.
            const int32_t p = columns[basis[fractional_row]];
            // A value of 2.7 at cost 5 is fixed at 2 and adds 10 to the fixed cost.
            node->values[p] = static_cast<int32_t>(std::floor(x[fractional_row]));
            node->fixed_count += 1;
            node->fixed_cost += costs[p] * node->values[p];
            nodes.remove_first();
            nodes.append(node);
            // With limit 1 the first fixing already ends the loop, right after the root LP. The
            // node stays queued and is freed by DeleteNodes at the end.
            fixings += 1;
            if (fixings >= limit)
                break;
            continue;
        }

        const double total = lp_objective + node->fixed_cost;
        if (total + k_value_tolerance < incumbent)
        {
            for (int32_t i = 0; i < m; ++i)
                if (basis[i] < free_columns && x[i] >= k_value_tolerance)
                    by_position[columns[basis[i]]]->repetitions = x[i];
            incumbent_duals = CopyOf(duals, m);
            for (int32_t j = 0; j < count; ++j)
                if (node->values[j] != -1)
                    by_position[j]->repetitions = node->values[j];
            incumbent = total;
        }
        // The node leaves the queue before it is deleted, because DeleteNodes would otherwise
        // delete it a second time.
        nodes.remove_first();
        delete node;
        break;
    }

    if (fixings == limit && root_solved)
    {
        // The dive stopped: the root's values stand, with the duals of the
        // last LP solved.
        for (int32_t i = 0; i < m; ++i)
            if (root_basis[i] < count && root_x[i] >= k_value_tolerance)
                by_position[root_basis[i]]->repetitions = root_x[i];
    }
    else
    {
        // The caller's array is replaced: the old one is deleted here and the caller becomes the
        // owner of the new one.
        delete[] duals;
        duals = incumbent_duals.release();
        objective = incumbent;
    }
    DeleteNodes();
    return root_solved;
}
