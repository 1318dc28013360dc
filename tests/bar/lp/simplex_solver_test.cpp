/*
 * Solves small covering problems, at least the wanted pieces per row at the least cost, with the
 * two-phase simplex solver and checks all it hands back. Solve turns a pattern list into a
 * tableau, leaves out fixed patterns and reports the basis together with a map from columns to
 * patterns, while SolveDense takes ready rows. A result of 0 covers an infeasible problem, a
 * reached pivot limit and a stop alike, and the caller's result arrays other than the column map
 * then keep their contents. The later tests set a stop byte and count the solver's polls of it to
 * pin down where a solve ends.
 */
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/simplex_solver.h"
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double k_value_tolerance = 1e-9;
// No expected result contains -7, so finding it after a solve shows that the solver did not write
// there.
constexpr double k_untouched = -7.0;
constexpr int32_t k_untouched_index = -7;

using Quantities = std::vector<std::vector<int32_t>>;

// A pattern list that owns its patterns.
struct PatternList
{
    // The patterns belong to this vector and the list holds plain pointers to them. Growing the
    // vector moves the unique_ptrs but not the patterns, so the pointers stay valid. Being
    // declared first, it is also destroyed after the list.
    std::vector<std::unique_ptr<TCuttingPattern>> owned;
    t_list list;

    explicit PatternList(const Quantities& quantities)
    {
        for (const auto& q : quantities)
        {
            owned.push_back(std::make_unique<TCuttingPattern>(static_cast<int32_t>(q.size())));
            for (size_t i = 0; i < q.size(); ++i)
                owned.back()->parts_quantity[i] = q[i];
            list.append(owned.back().get());
        }
    }
};

struct SolveCase
{
    const char* why;
    std::vector<std::vector<int32_t>> patterns; // quantities per row
    std::vector<double> costs;
    std::vector<double> demand;
    // One entry per pattern: -1 leaves it free, any other value is its fixed number of
    // repetitions. Three repetitions of a two-piece pattern take 6 off a demand of 10, leaving 4
    // for the free patterns.
    std::vector<int32_t> fixed; // empty: all free
    int32_t expected_result;
    // The basic column of each row. Free patterns come first, then one surplus column per row:
    // with two patterns and two rows, column 3 is the surplus of row 1.
    std::vector<int32_t> expected_basis;
    std::vector<double> expected_values;
    // Counts the free patterns alone: the case with three fixed repetitions expects 4.0, not 7.0.
    double expected_objective;
    std::vector<double> expected_duals;
    // For each structural column the index of its pattern in the list. If pattern 0 is fixed,
    // column 0 stands for pattern 1, so basis entries have to go through this map.
    std::vector<int32_t> expected_columns;
};

TEST(SimplexSolver, SolvesCoveringProblems)
{
    // In the phase two case, column 0 has the largest sum and enters first with 2 repetitions at
    // cost 6. The dual is then 1, both other patterns have reduced cost 1 - 2 = -1, and the first
    // of them enters with 3. In the ratio tie, column 0 enters first in row 1. Column 1 then has
    // ratio 1 in both rows, and row 1 leaves because its basic column 0 is the smaller. In the
    // unbounded case a result of 1 means a usable basis, not a minimum.
    const std::vector<SolveCase> cases = {
        {"an empty pattern list cannot cover a positive demand", {}, {}, {5.0}, {}, 0, {}, {}, 0.0, {}, {}},
        {"two pieces per bar and five wanted: 2.5 repetitions at dual price 0.5",
         {{2}},
         {1.0},
         {5.0},
         {},
         1,
         {0},
         {2.5},
         2.5,
         {0.5},
         {0}},
        {"a fixed pattern takes its pieces off the demand and gets no column",
         {{2}, {1}},
         {1.0, 1.0},
         {10.0},
         {3, -1},
         1,
         {0},
         {4.0},
         4.0,
         {1.0},
         {1}},
        {"fixed patterns covering more than wanted leave no negative repetitions",
         {{3, 3}, {1, 1}},
         {1.0, 1.0},
         {2.0, 2.0},
         {1, -1},
         1,
         {0, 1},
         {0.0, 0.0},
         0.0,
         {0.0, 1.0},
         {1}},
        {"a row no pattern covers makes the problem infeasible; columns is still written",
         {{1, 0}},
         {1.0},
         {1.0, 1.0},
         {},
         0,
         {},
         {},
         0.0,
         {},
         {0}},
        {"phase one takes the last of equal column sums",
         {{2}, {2}},
         {1.0, 1.0},
         {4.0},
         {},
         1,
         {1},
         {2.0},
         2.0,
         {0.5},
         {0, 1}},
        {"phase two takes the first of equal reduced costs",
         {{3}, {2}, {2}},
         {3.0, 1.0, 1.0},
         {6.0},
         {},
         1,
         {1},
         {3.0},
         3.0,
         {0.5},
         {0, 1, 2}},
        {"on a ratio tie the row whose basic column is smaller leaves",
         {{0, 3}, {1, 1}},
         {1.0, 1.0},
         {1.0, 1.0},
         {},
         1,
         {3, 1},
         {0.0, 1.0},
         1.0,
         {1.0, 0.0},
         {0, 1}},
        {"an unbounded direction in phase two ends it at the current basis",
         {{1}},
         {-1.0},
         {1.0},
         {},
         1,
         {0},
         {1.0},
         -1.0,
         {-1.0},
         {0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        PatternList patterns(c.patterns);
        const int32_t m = static_cast<int32_t>(c.demand.size());
        const size_t count = c.patterns.size();
        std::vector<int32_t> fixed = c.fixed.empty() ? std::vector<int32_t>(count, -1) : c.fixed;
        // Solve is told the number of fixed patterns separately, so it has to agree with the
        // entries that are not -1.
        int32_t fixed_count = 0;
        for (int32_t f : fixed)
            fixed_count += f != -1 ? 1 : 0;
        std::vector<double> demand = c.demand;
        double objective = k_untouched;
        std::vector<double> duals(m, k_untouched);
        std::vector<double> values(m, k_untouched);
        std::vector<int32_t> basis(m, k_untouched_index);
        // One slot more than there are patterns, so that the entry just past the last structural
        // column exists and can be checked for a stray write.
        std::vector<int32_t> columns(count + 1, k_untouched_index);

        TSimplexSolver solver;
        const int32_t result =
            solver.Solve(patterns.list, m, c.costs.data(), demand.data(), fixed.data(), fixed_count,
                         objective, duals.data(), values.data(), basis.data(), columns.data());

        ASSERT_EQ(result, c.expected_result);
        EXPECT_EQ(demand, c.demand) << "the caller's demand must not change";
        const size_t n = count - static_cast<size_t>(fixed_count);
        EXPECT_EQ(std::vector<int32_t>(columns.begin(), columns.begin() + static_cast<ptrdiff_t>(n)),
                  c.expected_columns);
        EXPECT_EQ(columns[n], k_untouched_index) << "only the structural columns are written";
        // On failure the column map has been written, as checked above, but the other outputs must
        // be untouched. A caller can therefore keep its previous solution.
        if (result == 0)
        {
            EXPECT_EQ(objective, k_untouched);
            EXPECT_EQ(duals, std::vector<double>(m, k_untouched));
            EXPECT_EQ(values, std::vector<double>(m, k_untouched));
            EXPECT_EQ(basis, std::vector<int32_t>(m, k_untouched_index));
            continue;
        }
        EXPECT_EQ(basis, c.expected_basis);
        EXPECT_NEAR(objective, c.expected_objective, k_value_tolerance);
        for (int32_t i = 0; i < m; ++i)
        {
            EXPECT_NEAR(values[i], c.expected_values[i], k_value_tolerance) << "row " << i;
            EXPECT_NEAR(duals[i], c.expected_duals[i], k_value_tolerance) << "row " << i;
        }
        EXPECT_EQ(solver.tableau.data, nullptr) << "a solve keeps no storage";
        EXPECT_EQ(solver.rhs.data, nullptr);
        EXPECT_EQ(solver.basis.data, nullptr);
    }
}

// Phase one drives out one artificial column per pivot and stops after 201
// pivots, so a problem needing 202 basis changes is given up as infeasible.
TEST(SimplexSolver, PhaseOneStopsAfter201Pivots)
{
    struct LimitCase
    {
        const char* why;
        int32_t rows;
        int32_t expected_result;
    };
    const std::vector<LimitCase> cases = {
        {"201 rows of one pattern each are solved", 201, 1},
        {"202 rows need one pivot more than allowed", 202, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Each pattern covers one row of its own, so no pivot can drive out more than one
        // artificial column. The number of rows is then the number of pivots phase one needs.
        std::vector<std::vector<int32_t>> quantities(c.rows, std::vector<int32_t>(c.rows, 0));
        for (int32_t i = 0; i < c.rows; ++i)
            quantities[i][i] = 1;
        PatternList patterns(quantities);
        std::vector<double> costs(c.rows, 1.0), demand(c.rows, 1.0), duals(c.rows), values(c.rows);
        std::vector<int32_t> fixed(c.rows, -1), basis(c.rows), columns(c.rows);
        double objective = 0.0;
        TSimplexSolver solver;
        EXPECT_EQ(solver.Solve(patterns.list, c.rows, costs.data(), demand.data(), fixed.data(), 0, objective,
                               duals.data(), values.data(), basis.data(), columns.data()),
                  c.expected_result);
        if (c.expected_result == 1)
        {
            EXPECT_NEAR(objective, static_cast<double>(c.rows), k_value_tolerance);
        }
    }
}

TEST(SimplexSolver, DenseRowsEndWithTheirRightHandSide)
{
    // Two rows: x0 + x1 >= 4 and x1 >= 1, costs 1 and 3; optimum x0 = 3, x1 = 1.
    const double row0[] = {1.0, 1.0, 4.0};
    const double row1[] = {0.0, 1.0, 1.0};
    // Each row pointer leads to two coefficients followed by the right-hand side, hence three
    // numbers for two columns.
    const double* rows[] = {row0, row1};
    const double costs[] = {1.0, 3.0};
    double objective = 0.0;
    double duals[2] = {0.0, 0.0};
    double values[2] = {0.0, 0.0};
    int32_t basis[2] = {-1, -1};
    TSimplexSolver solver;
    ASSERT_EQ(solver.SolveDense(2, 2, costs, rows, objective, duals, values, basis), 1);
    EXPECT_NEAR(objective, 6.0, k_value_tolerance);
    // The order of the basis is left open: x0 may be basic in either row, and the other row must
    // then hold x1.
    for (int32_t i = 0; i < 2; ++i)
    {
        if (basis[i] == 0)
        {
            EXPECT_NEAR(values[i], 3.0, k_value_tolerance);
        }
        else
        {
            EXPECT_EQ(basis[i], 1);
        }
    }
    // Both variables are in use, so the duals meet their costs: the first is 1 and the two
    // together are 3, which makes the second 2. As a check, 4 x 1 + 1 x 2 gives the objective 6.
    EXPECT_NEAR(duals[0], 1.0, k_value_tolerance);
    EXPECT_NEAR(duals[1], 2.0, k_value_tolerance);
}

TEST(SimplexSolver, OneSolverSolvesProblemsInTurn)
{
    TSimplexSolver solver;
    EXPECT_STREQ(solver.version, "1.0.0.1");
    PatternList big(Quantities{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // Smaller than the problem before it, so sizes or contents kept from the three-row solve would
    // spoil this one. The result arrays keep their three entries, and just the first belongs to
    // the second solve: 5 wanted at 2 per bar gives 2.5.
    PatternList small(Quantities{{2}});
    double objective = 0.0;
    std::vector<double> duals(3), values(3);
    std::vector<int32_t> basis(3), columns(3), fixed(3, -1);
    const std::vector<double> costs = {1.0, 1.0, 1.0};
    const std::vector<double> demand3 = {1.0, 2.0, 3.0};
    ASSERT_EQ(solver.Solve(big.list, 3, costs.data(), demand3.data(), fixed.data(), 0, objective,
                           duals.data(), values.data(), basis.data(), columns.data()),
              1);
    EXPECT_NEAR(objective, 6.0, k_value_tolerance);
    const double demand1[] = {5.0};
    ASSERT_EQ(solver.Solve(small.list, 1, costs.data(), demand1, fixed.data(), 0, objective, duals.data(),
                           values.data(), basis.data(), columns.data()),
              1);
    EXPECT_NEAR(objective, 2.5, k_value_tolerance);
    EXPECT_NEAR(values[0], 2.5, k_value_tolerance);
}

TEST(SimplexSolver, AStopByteEndsTheSolveAtItsNextPivot)
{
    struct Case
    {
        const char* why;
        uint8_t stop;
        int32_t result;
    };
    const Case cases[] = {
        {"a clear byte changes nothing", 0, 1},
        {"a byte set before the solve: no tableau is built, infeasible", 1, 0},
    };
    // Both outcomes use the same solvable problem, so the 0 comes from the stop alone. A caller
    // that must tell a stop from an infeasible problem has to look at its own byte. The objective
    // keeps its starting -1 when stopped.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TSimplexSolver solver;
        std::atomic<uint8_t> stop{c.stop};
        solver.SetStopByte(&stop);
        PatternList patterns(Quantities{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
        double objective = -1.0;
        std::vector<double> duals(3), values(3);
        std::vector<int32_t> basis(3), columns(3), fixed(3, -1);
        const std::vector<double> costs = {1.0, 1.0, 1.0};
        const std::vector<double> demand = {1.0, 2.0, 3.0};
        EXPECT_EQ(c.result,
                  solver.Solve(patterns.list, 3, costs.data(), demand.data(), fixed.data(), 0, objective,
                               duals.data(), values.data(), basis.data(), columns.data()));
        EXPECT_NEAR(c.result == 1 ? 6.0 : -1.0, objective, k_value_tolerance);
    }
}

// n patterns of one piece of their own row each, one piece wanted per row,
// n rows: a tableau of n x 3n doubles. Phase one would need n pivots; past
// its limit it gives up, so the solve is mostly the building of the tableau.
struct TableauBuildJob
{
    PatternList patterns;
    std::vector<double> costs, demand, duals, values;
    std::vector<int32_t> fixed, basis, columns;
    double objective = 0.0;

    explicit TableauBuildJob(int32_t n)
        : patterns(Identity(n)), costs(n, 1.0), demand(n, 1.0), duals(n), values(n), fixed(n, -1), basis(n),
          columns(n, k_untouched_index)
    {
    }
    // Static because the constructor calls it while the members are still being built.
    static Quantities Identity(int32_t n)
    {
        Quantities q(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(n), 0));
        for (int32_t i = 0; i < n; ++i)
            q[static_cast<size_t>(i)][static_cast<size_t>(i)] = 1;
        return q;
    }
    int32_t Solve(TSimplexSolver& solver)
    {
        const int32_t n = static_cast<int32_t>(demand.size());
        return solver.Solve(patterns.list, n, costs.data(), demand.data(), fixed.data(), 0, objective,
                            duals.data(), values.data(), basis.data(), columns.data());
    }
};

// The polls of the stop byte during a solve, and the stop set at one of them.
struct t_poll_count
{
    std::atomic<uint8_t>* stop = nullptr;
    // Polls are counted from 1, so 0 matches none of them and the stop pointer may then stay null.
    int64_t stop_at = 0; // set the byte at this poll (0 never)
    int64_t polls = 0;
};

// The solver calls this before it reads the byte, so a stop stored here takes effect at the same
// poll. That is why the test can expect the final count to equal stop_at exactly.
void count_poll(void* context)
{
    t_poll_count& count = *static_cast<t_poll_count*>(context);
    if (++count.polls == count.stop_at)
        count.stop->store(1);
}

// The tableau of a large job takes seconds to build and used to be built to
// the end before the first pivot looked at the stop byte. The build polls the
// byte before each row it makes and each pattern it enters: a stop set at one
// of them ends the solve there, with no poll (no row, pattern or pivot) after.
TEST(SimplexSolver, AStopWhileTheTableauIsBuiltEndsTheSolveBeforeTheBuildEnds)
{
    // Below the 201 pivots phase one allows, so the solve without a stop at the end is not cut
    // short by that limit.
    constexpr int32_t k_rows = 200;
    struct Case
    {
        const char* why;
        int64_t stop_at;
    };
    // Polls 1 to 200 belong to the rows and 201 to 400 to the patterns, so stops at 100 and 300
    // fall in the middle of each stage.
    const std::vector<Case> cases = {
        {"while the rows are made", k_rows / 2},
        {"while the patterns are entered", k_rows + k_rows / 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TableauBuildJob job(k_rows);
        TSimplexSolver solver;
        std::atomic<uint8_t> stop{0};
        t_poll_count count;
        count.stop = &stop;
        count.stop_at = c.stop_at;
        solver.SetStopByte(&stop);
        solver.SetPollObserver(&count_poll, &count);

        EXPECT_EQ(0, job.Solve(solver));
        EXPECT_EQ(c.stop_at, count.polls) << "the poll that saw the stop was the last";
        EXPECT_EQ(nullptr, solver.tableau.data) << "what was built is freed";
        EXPECT_EQ(nullptr, solver.objective.data);
        EXPECT_EQ(nullptr, solver.rhs.data);
        EXPECT_EQ(nullptr, solver.basis.data);
        // The job fills the map with -7, so 199 in the last entry shows that it was written to its
        // end despite the stop.
        EXPECT_EQ(k_rows - 1, job.columns[k_rows - 1]) << "the column map is written all the same";
    }

    // Unstopped, the same solve polls once per row and pattern and then
    // before its pivots.
    TableauBuildJob job(k_rows);
    TSimplexSolver solver;
    std::atomic<uint8_t> stop{0};
    t_poll_count count;
    count.stop = &stop;
    solver.SetStopByte(&stop);
    solver.SetPollObserver(&count_poll, &count);
    job.Solve(solver);
    // More than the 400 polls of the build means that the pivots poll as well. Their exact number
    // is left open.
    EXPECT_GT(count.polls, 2 * k_rows);
}

} // namespace
