#include "bar/lp/simplex_solver.h"

#include "bar/lp/cutting_pattern.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
constexpr double k_lp_tolerance = 1e-6;
constexpr double k_no_ratio = 1.7e308;
// Each phase stops after this many pivots plus one.
constexpr int32_t k_pivots_before_limit = 200;
constexpr int32_t k_phase_one = 1;
constexpr int32_t k_phase_two = 2;
const char k_solver_version[] = "1.0.0.1";
} // namespace

TSimplexSolver::TSimplexSolver()
{
    std::memcpy(version, k_solver_version, sizeof k_solver_version);
}

TSimplexSolver::~TSimplexSolver() = default;

bool TSimplexSolver::BuildFromPatterns(const t_list& patterns, int32_t m, const double* costs, double* demand,
                                       const int32_t* fixed, int32_t fixed_count, int32_t* columns)
{
    const int32_t n = patterns.count - fixed_count;
    const int32_t width = n + 2 * m;
    // The tableau of a large problem takes hundreds of megabytes: its rows
    // are made, and its columns filled, only while no stop is asked.
    if (!tableau.ResizeUnlessStopped(m, width, &TSimplexSolver::StoppedPoll, this))
    {
        WriteColumnMap(patterns, fixed, columns);
        return false;
    }
    objective.Resize(1, width);
    cost.Resize(1, width);
    rhs.Resize(m + 2, 1);
    basis.Resize(1, m);

    int32_t c = 0;
    int32_t j = 0;
    for (const t_list_node* node = patterns.head; node != nullptr; node = node->next, ++j)
    {
        if (Stopped())
        {
            FreeMatrices();
            WriteColumnMap(patterns, fixed, columns);
            return false;
        }
        const TCuttingPattern* pattern = static_cast<const TCuttingPattern*>(node->item);
        if (fixed[j] == -1)
        {
            double sum = 0.0;
            for (int32_t i = 0; i < m; ++i)
            {
                tableau.data[i][c] = static_cast<double>(pattern->parts_quantity[i]);
                sum += tableau.data[i][c];
            }
            objective.data[0][c] = sum;
            cost.data[0][c] = costs[j];
            columns[c] = j;
            ++c;
        }
        else
        {
            for (int32_t i = 0; i < m; ++i)
                demand[i] -= static_cast<double>(static_cast<int64_t>(pattern->parts_quantity[i]) * fixed[j]);
        }
    }

    double total = 0.0;
    for (int32_t i = 0; i < m; ++i)
    {
        // A row the fixed patterns already cover needs nothing more. Left
        // negative, its artificial variable would start below zero and phase
        // one would call a feasible problem infeasible.
        if (demand[i] < 0.0)
            demand[i] = 0.0;
        tableau.data[i][n + i] = -1.0;
        tableau.data[i][n + m + i] = 1.0;
        rhs.data[i][0] = demand[i];
        objective.data[0][n + i] = -1.0;
        basis.data[0][i] = n + m + i;
        total += demand[i];
    }
    if (rhs.data != nullptr)
        rhs.data[m + 1][0] = total;
    return true;
}

void TSimplexSolver::WriteColumnMap(const t_list& patterns, const int32_t* fixed, int32_t* columns)
{
    int32_t c = 0;
    int32_t j = 0;
    for (const t_list_node* node = patterns.head; node != nullptr; node = node->next, ++j)
        if (fixed[j] == -1)
            columns[c++] = j;
}

void TSimplexSolver::FreeMatrices()
{
    tableau.Free();
    objective.Free();
    cost.Free();
    rhs.Free();
    basis.Free();
}

void TSimplexSolver::BuildDense(int32_t n, int32_t m, const double* costs, const double* const* rows)
{
    const int32_t width = n + 2 * m;
    tableau.Resize(m, width);
    objective.Resize(1, width);
    cost.Resize(1, width);
    rhs.Resize(m + 2, 1);
    basis.Resize(1, m);

    for (int32_t c = 0; c < n; ++c)
    {
        double sum = 0.0;
        for (int32_t i = 0; i < m; ++i)
        {
            tableau.data[i][c] = rows[i][c];
            sum += rows[i][c];
        }
        objective.data[0][c] = sum;
        cost.data[0][c] = costs[c];
    }
    double total = 0.0;
    for (int32_t i = 0; i < m; ++i)
    {
        tableau.data[i][n + i] = -1.0;
        tableau.data[i][n + m + i] = 1.0;
        rhs.data[i][0] = rows[i][n];
        objective.data[0][n + i] = -1.0;
        basis.data[0][i] = n + m + i;
        total += rows[i][n];
    }
    if (rhs.data != nullptr)
        rhs.data[m + 1][0] = total;
}

int32_t TSimplexSolver::SelectEnteringColumnPhase1() const
{
    int32_t entering = -1;
    double best = 0.0;
    for (int32_t j = 0; j < objective.columns && objective.data != nullptr; ++j)
    {
        const double d = objective.data[0][j];
        // A later column within the tolerance below the running best still
        // replaces it: the last of near-equal maxima enters.
        if (d >= k_lp_tolerance && d >= best - k_lp_tolerance)
        {
            entering = j;
            best = d;
        }
    }
    return entering;
}

int32_t TSimplexSolver::SelectEnteringColumnPhase2() const
{
    int32_t entering = -1;
    double best = 0.0;
    for (int32_t j = 0; j < objective.columns && objective.data != nullptr; ++j)
    {
        const double d = objective.data[0][j];
        // A later column must undercut the running best by the tolerance: the
        // first of near-equal minima enters.
        if (d <= k_lp_tolerance && d <= best - k_lp_tolerance)
        {
            entering = j;
            best = d;
        }
    }
    return entering;
}

int32_t TSimplexSolver::SelectLeavingRow(int32_t c) const
{
    int32_t leaving = -1;
    double best = k_no_ratio;
    for (int32_t i = 0; i < tableau.rows && tableau.data != nullptr; ++i)
    {
        const double a = tableau.data[i][c];
        if (a < k_lp_tolerance)
            continue;
        const double ratio = rhs.data[i][0] / a;
        if (ratio <= best - k_lp_tolerance)
        {
            leaving = i;
            best = ratio;
        }
        else if (leaving >= 0 && std::fabs(ratio - best) <= k_lp_tolerance &&
                 basis.data[0][i] < basis.data[0][leaving])
        {
            leaving = i;
        }
    }
    return leaving;
}

void TSimplexSolver::Pivot(int32_t r, int32_t c)
{
    const int32_t m = tableau.rows;
    const int32_t width = tableau.columns;
    // The two objective rows' values sit below the basic values, so the same
    // pivot serves both phases.
    const int32_t cost_row = rhs.rows - 2;
    const int32_t objective_row = rhs.rows - 1;
    double* pivot_row = tableau.data[r];
    const double p = pivot_row[c];

    // The tableau of patterns is sparse. Subtracting a multiple of a 0 entry
    // of the pivot row, or a 0 multiple of the pivot row, leaves an entry's
    // value as it was (at most the sign of a zero changes, which no test or
    // later step reads), so only the pivot row's other entries are worked,
    // and only in rows with an entry in the pivot column.
    pivot_columns.clear();
    for (int32_t k = 0; k < width; ++k)
        if (pivot_row[k] != 0.0)
            pivot_columns.push_back(k);
    const int32_t* const worked = pivot_columns.data();
    const size_t worked_count = pivot_columns.size();
    // A pivot row with few zeros is worked whole: the plain loop over
    // separate rows runs several entries at a time.
    const bool whole_row = worked_count * 2 > static_cast<size_t>(width);
    const auto eliminate = [&](double* __restrict row, double f)
    {
        const double* __restrict source = pivot_row;
        if (whole_row)
            for (int32_t k = 0; k < width; ++k)
                row[k] -= f * source[k];
        else
            for (size_t w = 0; w < worked_count; ++w)
                row[worked[w]] -= f * source[worked[w]];
    };

    for (int32_t i = 0; i < m; ++i)
    {
        if (i == r || tableau.data[i][c] == 0.0)
            continue;
        const double f = tableau.data[i][c] / pivot_row[c];
        eliminate(tableau.data[i], f);
        rhs.data[i][0] -= f * rhs.data[r][0];
    }

    if (objective.data[0][c] != 0.0)
    {
        const double f = objective.data[0][c] / p;
        eliminate(objective.data[0], f);
        rhs.data[objective_row][0] -= f * rhs.data[r][0];
    }

    if (cost.data[0][c] != 0.0)
    {
        const double f = cost.data[0][c] / p;
        eliminate(cost.data[0], f);
        rhs.data[cost_row][0] -= f * rhs.data[r][0];
    }

    for (int32_t k = 0; k < width; ++k)
        pivot_row[k] /= p;
    rhs.data[r][0] /= p;
}

int32_t TSimplexSolver::Iterate(int32_t phase)
{
    const int32_t c = phase == k_phase_one ? SelectEnteringColumnPhase1() : SelectEnteringColumnPhase2();
    if (c < 0)
        return 0;
    // No positive entry: an unbounded direction, which ends the phase as if
    // it were optimal.
    const int32_t r = SelectLeavingRow(c);
    if (r < 0)
        return 0;
    basis.data[0][r] = c;
    Pivot(r, c);
    return 1;
}

int32_t TSimplexSolver::RunPhases(int32_t n, int32_t m)
{
    for (int32_t pivots = 0; !Stopped() && Iterate(k_phase_one) != 0 && pivots < k_pivots_before_limit;
         ++pivots)
    {
    }

    bool feasible = is_equal(rhs.data[m + 1][0], 0.0, k_lp_tolerance);
    for (int32_t i = 0; i < m && feasible; ++i)
        if (basis.data[0][i] >= n + m)
            feasible = false;
    if (!feasible)
    {
        tableau.Free();
        cost.Free();
        return 0;
    }

    // The artificial columns are the last ones: dropping them moves nothing.
    tableau.columns -= m;
    objective.columns -= m;
    cost.columns -= m;
    std::swap(objective.data, cost.data);
    rhs.data[m + 1][0] = rhs.data[m][0];

    for (int32_t pivots = 0; !Stopped() && Iterate(k_phase_two) != 0 && pivots < k_pivots_before_limit;
         ++pivots)
    {
    }

    tableau.Free();
    cost.Free();
    return 1;
}

int32_t TSimplexSolver::FinishSolve(int32_t n, int32_t m, double& objective_value, double* duals,
                                    double* values, int32_t* basis_columns)
{
    const int32_t result = RunPhases(n, m);
    if (result == 1)
    {
        for (int32_t i = 0; i < m; ++i)
        {
            duals[i] = objective.data[0][n + i];
            values[i] = rhs.data[i][0];
            basis_columns[i] = basis.data[0][i];
        }
        objective_value = -rhs.data[m + 1][0];
    }
    objective.Free();
    rhs.Free();
    basis.Free();
    return result;
}

int32_t TSimplexSolver::Solve(const t_list& patterns, int32_t m, const double* costs, const double* demand,
                              const int32_t* fixed, int32_t fixed_count, double& objective_value,
                              double* duals, double* values, int32_t* basis_columns, int32_t* columns)
{
    std::unique_ptr<double[]> working_demand(new double[m > 0 ? m : 1]);
    for (int32_t i = 0; i < m; ++i)
        working_demand[i] = demand[i];
    // A stopped build answers infeasible at once, as a stopped phase one does.
    if (!BuildFromPatterns(patterns, m, costs, working_demand.get(), fixed, fixed_count, columns))
        return 0;
    const int32_t n = patterns.count - fixed_count;
    return FinishSolve(n, m, objective_value, duals, values, basis_columns);
}

int32_t TSimplexSolver::SolveDense(int32_t n, int32_t m, const double* costs, const double* const* rows,
                                   double& objective_value, double* duals, double* values,
                                   int32_t* basis_columns)
{
    BuildDense(n, m, costs, rows);
    return FinishSolve(n, m, objective_value, duals, values, basis_columns);
}

void TSimplexSolver::GetDuals(int32_t k, double* out) const
{
    if (objective.data == nullptr || k > objective.columns)
        return;
    for (int32_t i = 0; i < k; ++i)
        out[i] = objective.data[0][objective.columns - k + i];
}
