#ifndef ZARN_BAR_PATTERN_BRANCH_AND_BOUND_H
#define ZARN_BAR_PATTERN_BRANCH_AND_BOUND_H

#include "bar/lp/simplex_solver.h"
#include "geometry/list.h"

#include <cstdint>

// Repetition counts for a list of cutting patterns from the LP relaxation of
// the covering problem: solve the LP and, while a pattern's value is
// fractional, fix it at the value rounded down and solve again, until
// `limit` patterns have been fixed. Each node has one child, so the dive
// keeps at most one node. With limit 1 the caller receives the root LP's
// values, fractional or not, and its dual prices. Values below 1e-6 are
// taken as 0, and a value within 1e-6 above an integer as integral. One
// object serves any number of solves on one thread.
class TPatternBranchAndBound
{
  public:
    TSimplexSolver solver;
    t_list nodes; // owned TIndexList pointers, first in first out

    TPatternBranchAndBound();
    ~TPatternBranchAndBound();
    TPatternBranchAndBound(const TPatternBranchAndBound&) = delete;
    TPatternBranchAndBound& operator=(const TPatternBranchAndBound&) = delete;

    // patterns: a t_list of TCuttingPattern pointers whose repetitions the
    // caller has set to 0; costs one per pattern, demand one per row (m rows).
    // duals: a new[] array of m entries owned by the caller, which may be
    // replaced by another new[] array of m entries; on return it holds the
    // dual prices of the solution kept. Writes the kept solution's values
    // into the patterns' repetitions. Returns false, writing no repetitions,
    // when the root LP is infeasible.
    bool Solve(const t_list& patterns, int32_t m, const double* costs, const double* demand, int32_t limit,
               double& objective, double*& duals);

  private:
    void DeleteNodes();
};

#endif
