#ifndef ZARN_BAR_SIMPLEX_SOLVER_H
#define ZARN_BAR_SIMPLEX_SOLVER_H

#include "bar/lp/double_matrix.h"
#include "bar/lp/int_matrix.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct t_list;

// The linear relaxation of the covering problem "choose repetitions x_j >= 0
// of the patterns so that every row i gets sum_j q_ij x_j >= demand_i, at
// least total cost", solved by a dense two-phase simplex. Row i has surplus
// column n + i and artificial column n + m + i (its first basis); pivots,
// ratios and feasibility use the tolerance 1e-6 and each phase stops after
// 201 pivots. The matrices exist only during a solve, so one solver solves
// any number of problems in turn, on one thread at a time. Arrays are not
// checked: the caller passes the stated lengths. Unbounded directions and
// the pivot limit end phase two at the current basis, still with result 1.
// A caller's stop byte, when set (SetStopByte), is polled while the tableau
// is built and before every pivot.
class TSimplexSolver
{
  public:
    TDoubleMatrix tableau;   // m x (n + 2m) during a solve
    TDoubleMatrix objective; // 1 row: phase-one row, then the reduced costs
    TDoubleMatrix cost;      // 1 row: reduced costs during phase one
    TDoubleMatrix rhs;       // m + 2 rows: basic values, -cost, objective row's value
    TIntMatrix basis;        // 1 x m: basic column of each row
    char version[8];

    TSimplexSolver();
    ~TSimplexSolver();
    TSimplexSolver(const TSimplexSolver&) = delete;
    TSimplexSolver& operator=(const TSimplexSolver&) = delete;

    // patterns: a t_list of TCuttingPattern*, each with at least m quantities;
    // costs and fixed: one entry per list position; fixed[j] = -1 leaves
    // pattern j free, k >= 0 fixes it at k repetitions (no column, q x k off
    // the demand); fixed_count: the entries that are not -1. columns
    // (count - fixed_count entries) receives the list position of each
    // structural column, also when the solve fails. Returns 1 with the
    // minimum cost of the free columns, the duals (reduced costs of the
    // surplus columns), and the value and column of each row's basic
    // variable; 0 when infeasible, with those four outputs untouched.
    int32_t Solve(const t_list& patterns, int32_t m, const double* costs, const double* demand,
                  const int32_t* fixed, int32_t fixed_count, double& objective_value, double* duals,
                  double* values, int32_t* basis_columns, int32_t* columns);
    // The same problem as m rows of n coefficients followed by the right-hand side.
    int32_t SolveDense(int32_t n, int32_t m, const double* costs, const double* const* rows,
                       double& objective_value, double* duals, double* values, int32_t* basis_columns);

    // The steps of a solve. BuildFromPatterns polls the stop byte before
    // each row it makes and each pattern it enters; once it is set, nothing
    // is kept but the column map, and the result is false.
    bool BuildFromPatterns(const t_list& patterns, int32_t m, const double* costs, double* demand,
                           const int32_t* fixed, int32_t fixed_count, int32_t* columns);
    void BuildDense(int32_t n, int32_t m, const double* costs, const double* const* rows);
    // 1 when phase one reached a feasible basis without artificial columns and
    // phase two ran; frees tableau and cost in every case.
    int32_t RunPhases(int32_t n, int32_t m);
    // One pivot of phase 1 or 2; 0 when no column enters or no row leaves.
    int32_t Iterate(int32_t phase);
    // Phase one: the largest positive entry of the objective row, the last of
    // near-equal maxima. Phase two: the most negative, the first of
    // near-equal minima. -1 when none.
    int32_t SelectEnteringColumnPhase1() const;
    int32_t SelectEnteringColumnPhase2() const;
    // The smallest ratio over positive entries of column c; on a tie the row
    // whose basic column is smaller. -1 when no entry is positive.
    int32_t SelectLeavingRow(int32_t c) const;
    void Pivot(int32_t r, int32_t c);
    // The last k entries of the objective row.
    void GetDuals(int32_t k, double* out) const;
    // A byte the tableau build and the pivots poll, owned by the caller
    // (null, the default: none). Once it is not 0 a Solve still building its
    // tableau frees what it made, writes the column map and reports the
    // problem infeasible; otherwise each phase ends at its basis as at the
    // pivot limit, so a phase one cut short reports the problem infeasible
    // and a phase two a feasible basis that may not be optimal.
    void SetStopByte(const std::atomic<uint8_t>* byte) { stop_byte = byte; }
    // A function called with context just before every poll of the stop byte
    // (each row and pattern of the build, each pivot), for a caller that
    // counts the work a solve does, before or after a stop; it may set the
    // byte. Null, the default: none.
    void SetPollObserver(void (*observer)(void* context), void* context)
    {
        poll_observer = observer;
        poll_context = context;
    }

  private:
    const std::atomic<uint8_t>* stop_byte = nullptr;
    void (*poll_observer)(void* context) = nullptr;
    void* poll_context = nullptr;
    std::vector<int32_t> pivot_columns; // work of Pivot: the pivot row's entries that are not 0
    bool Stopped() const
    {
        if (poll_observer != nullptr)
            poll_observer(poll_context);
        return stop_byte != nullptr && stop_byte->load(std::memory_order_relaxed) != 0;
    }
    // Stopped, in the form the tableau's row-by-row allocation polls.
    static bool StoppedPoll(const void* solver)
    {
        return static_cast<const TSimplexSolver*>(solver)->Stopped();
    }
    // The list position of each free pattern, as the build writes it.
    static void WriteColumnMap(const t_list& patterns, const int32_t* fixed, int32_t* columns);
    void FreeMatrices();
    int32_t FinishSolve(int32_t n, int32_t m, double& objective_value, double* duals, double* values,
                        int32_t* basis_columns);
};

#endif
