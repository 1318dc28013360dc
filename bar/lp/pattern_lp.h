#ifndef ZARN_BAR_LP_PATTERN_LP_H
#define ZARN_BAR_LP_PATTERN_LP_H

#include <cstdint>
#include <memory>

struct TDemandGroup;
class TPatternBranchAndBound;
struct TRepositoryGroup;
struct t_list;

// The LP steps of the pattern runs, shared by the column generation and the
// LP over pooled bars.

// One LP over the listed patterns (each costs its stock group's price, 0 for
// an unknown group); repetitions are zeroed first and then hold the root LP's
// values, duals its prices (the solver may swap the array). False when the LP
// failed.
bool SolvePatternLp(TPatternBranchAndBound& solver, t_list& patterns, int32_t group_count,
                    const TRepositoryGroup* stocks, int32_t stock_count, const double* wanted,
                    double*& duals);
// The pieces each demand group still wants, as the LP's right-hand side (one
// entry at least).
std::unique_ptr<double[]> WantedPieces(const TDemandGroup* groups, int32_t group_count);

#endif
