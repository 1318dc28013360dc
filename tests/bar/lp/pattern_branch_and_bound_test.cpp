/*
 * Checks the solver that turns the linear relaxation of a pattern choice into pattern repetitions
 * by fixing values one after another. Each case builds patterns, costs and demands, runs Solve,
 * and reads the repetitions back from the patterns and the duals from the caller's array or its
 * replacement. The cases cover integral, fractional and infeasible roots and a second LP that
 * succeeds or fails. A last test runs several solves on one object.
 */
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/pattern_branch_and_bound.h"
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

constexpr double k_value_tolerance = 1e-9;
constexpr double k_caller_repetitions = 9.0;

struct DiveCase
{
    const char* why;
    std::vector<std::vector<int32_t>> patterns;
    std::vector<double> costs;
    std::vector<double> demand;
    // With 1 the solve ends after the first fixing and falls back on the root's values; with 2 a
    // second LP is solved after A is fixed.
    int32_t limit;
    bool expected_result;
    std::vector<double> expected_repetitions; // empty: left as the caller set them
    std::vector<double> expected_duals;       // empty: not meaningful
    bool duals_replaced;                      // the kept solution's duals came in a new array
};

TEST(PatternBranchAndBound, RoundsTheRootLpByDiving)
{
    // A: 2 pieces of row 0, B: 1 piece of row 1, C: 1 piece of row 0.
    const std::vector<std::vector<int32_t>> ab = {{2, 0}, {0, 1}};
    const std::vector<std::vector<int32_t>> abc = {{2, 0}, {0, 1}, {1, 0}};
    // For demand 5 and 1 the root gives A = 5 / 2 = 2.5 and B = 1, with duals 0.5 and 1 because A
    // yields two pieces for a cost of 1. Fixing A at 2 leaves one piece of row 0: C can supply it,
    // which raises that dual to 1, but with A and B alone nothing can.
    const std::vector<DiveCase> cases = {
        {"fractional root, limit 1: one fixing, then the root's values and duals",
         ab,
         {1.0, 1.0},
         {5.0, 1.0},
         1,
         true,
         {2.5, 1.0},
         {0.5, 1.0},
         false},
        {"integral root: its values, and a copy of its duals",
         ab,
         {1.0, 1.0},
         {4.0, 1.0},
         1,
         true,
         {2.0, 1.0},
         {0.5, 1.0},
         true},
        {"limit 2: A fixed at 2, the second LP adds one C and is integral",
         abc,
         {1.0, 1.0, 1.0},
         {5.0, 1.0},
         2,
         true,
         {2.0, 1.0, 1.0},
         {1.0, 1.0},
         true},
        {"limit 2: the second LP is infeasible, so the root's values stand",
         ab,
         {1.0, 1.0},
         {5.0, 1.0},
         2,
         true,
         {2.5, 1.0},
         {0.5, 1.0},
         false},
        {"a value below 1e-6 is neither branched on nor written",
         {{1}},
         {1.0},
         {5e-7},
         1,
         true,
         {0.0},
         {1.0},
         true},
        {"an infeasible root writes no repetition", {{1, 0}}, {1.0}, {1.0, 1.0}, 1, false, {}, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<std::unique_ptr<TCuttingPattern>> owned;
        t_list patterns;
        for (const auto& q : c.patterns)
        {
            owned.push_back(std::make_unique<TCuttingPattern>(static_cast<int32_t>(q.size())));
            for (size_t i = 0; i < q.size(); ++i)
                owned.back()->parts_quantity[i] = q[i];
            // A failing solve must leave the caller's number alone, so those patterns start at 9,
            // which a stray write of 0 would change.
            owned.back()->repetitions = c.expected_result ? 0.0 : k_caller_repetitions;
            patterns.append(owned.back().get());
        }
        const int32_t m = static_cast<int32_t>(c.demand.size());
        // Solve may point this variable at another array, so the array must come from new[], and
        // its owner is created only after the call, from the pointer as it then stands.
        double* duals = new double[m]();
        const double* before = duals;
        double objective = 0.0;
        TPatternBranchAndBound bb;
        const bool result = bb.Solve(patterns, m, c.costs.data(), c.demand.data(), c.limit, objective, duals);
        std::unique_ptr<double[]> owned_duals(duals);

        // The assertion comes after the owner is set up, so a failed case still releases the
        // duals.
        ASSERT_EQ(result, c.expected_result);
        EXPECT_EQ(bb.nodes.count, 0) << "the node list ends empty";
        EXPECT_EQ(duals != before, c.duals_replaced);
        for (size_t j = 0; j < owned.size(); ++j)
        {
            const double expected =
                c.expected_repetitions.empty() ? k_caller_repetitions : c.expected_repetitions[j];
            EXPECT_NEAR(owned[j]->repetitions, expected, k_value_tolerance) << "pattern " << j;
        }
        for (size_t i = 0; i < c.expected_duals.size(); ++i)
            EXPECT_NEAR(duals[i], c.expected_duals[i], k_value_tolerance) << "row " << i;
    }
}

TEST(PatternBranchAndBound, OneObjectServesSolvesInTurn)
{
    TCuttingPattern a(1);
    a.parts_quantity[0] = 2;
    t_list patterns;
    patterns.append(&a);
    const double costs[] = {1.0};
    TPatternBranchAndBound bb;
    // The demands give 2, 2.5 and 3 repetitions, so a fractional solve sits between two integral
    // ones and anything it left in the object would disturb the third.
    for (double demand : {4.0, 5.0, 6.0})
    {
        SCOPED_TRACE(demand);
        a.repetitions = 0.0;
        double* duals = new double[1]();
        double objective = 0.0;
        EXPECT_TRUE(bb.Solve(patterns, 1, costs, &demand, 1, objective, duals));
        // This frees the array the pointer names after the call, which need not be the one
        // allocated above.
        delete[] duals;
        EXPECT_NEAR(a.repetitions, demand / 2.0, k_value_tolerance);
    }
}

} // namespace
