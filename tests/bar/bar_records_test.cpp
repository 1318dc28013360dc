/*
 * Checks the plain records behind the cutting code: pieces, bars, solutions, groups and
 * statistics. Most tests build records with small helpers, run one operation and compare field by
 * field, with emphasis on deep copies, on who deletes what, and on how bar numbers and stock marks
 * shift when solutions are joined. A solution needs its allocated sizes set before Reset, which
 * creates its two arrays, and the helpers keep to that order. The grouping functions return raw
 * arrays that the caller has to delete.
 */
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/lp/demand_group.h"
#include "bar/demand_piece.h"
#include "bar/first_fit_fill.h"
#include "bar/group_ends.h"
#include "bar/heuristic_statistics.h"
#include "bar/lp/index_list.h"
#include "bar/lp/repository_group.h"
#include "bar/record_groups.h"
#include "bar/repository_piece.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Square ends and zero utility are the defaults, so a test names just the values it is about.
TDemandPiece demand(int32_t length, double angle1 = 90.0, double angle2 = 90.0, double utility = 0.0)
{
    TDemandPiece p;
    p.length = length;
    p.angle1 = angle1;
    p.angle2 = angle2;
    p.utility = utility;
    return p;
}

// Equality decides which pieces are interchangeable, so bookkeeping fields such as index and mark
// stay out of it. Stock records differ in one point: their group does count.
TEST(BarRecords, DemandEqualityComparesLengthAnglesAndUtilityOnly)
{
    TDemandPiece other_group = demand(500, 45.0, 90.0);
    other_group.group = 3;
    other_group.user_data = 9;
    other_group.index = 4;
    other_group.mark = 1;
    struct Case
    {
        const char* why;
        TDemandPiece a, b;
        bool equal;
    };
    // The angle tolerance is 1e-6: 45.0000009 is 9e-7 away and equal, 45.000002 is 2e-6 away and
    // different. Lengths are integers and get no tolerance.
    const Case cases[] = {
        {"group, user data, index and mark are not compared", demand(500, 45.0, 90.0), other_group, true},
        {"angles within 1e-6 are equal", demand(500, 45.0, 90.0), demand(500, 45.0000009, 90.0), true},
        {"angles 2e-6 apart differ", demand(500, 45.0, 90.0), demand(500, 45.000002, 90.0), false},
        {"lengths compare exactly", demand(500), demand(501), false},
        {"utilities beyond 1e-6 differ", demand(500, 90.0, 90.0, 1.0), demand(500, 90.0, 90.0, 1.00001),
         false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.equal, TDemandPiece::Equals(c.a, c.b)) << c.why;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(c.equal, TDemandPiece::Equals(c.b, c.a)) << c.why;
    }
    TRepositoryPiece a, b;
    a.length = b.length = 6000;
    // The other record keeps the default cost of 1.0, so the difference is 5e-7 and within the
    // tolerance.
    b.cost = 1.0000005;
    b.user_data = 5;
    b.index = 3;
    EXPECT_TRUE(TRepositoryPiece::Equals(a, b)) << "cost within 1e-6, user data and index ignored";
    b.group = 1;
    EXPECT_FALSE(TRepositoryPiece::Equals(a, b)) << "stock records of other groups differ";
}

// Ox replaces both angles by 180 minus their value, Oz exchanges them, and Oy does both. From (30,
// 100), Ox gives (150, 80) and Oy then gives (180 - 80, 180 - 150) = (100, 30), the same as Oz
// alone. Two different turns therefore equal the third, and all three together bring the piece
// back.
TEST(BarRecords, TurnsActInTheOrderOxOyOz)
{
    struct Case
    {
        const char* why;
        uint8_t ox, oy, oz;
        double angle1, angle2;
    };
    // A piece (30, 100): the four orientations of the turn table.
    const Case cases[] = {
        {"no turn", 0, 0, 0, 30.0, 100.0},
        {"over about the axis", 1, 0, 0, 150.0, 80.0},
        {"end for end, edges exchanged", 0, 1, 0, 80.0, 150.0},
        {"end for end, same edge", 0, 0, 1, 100.0, 30.0},
        {"Ox and Oy give Oz", 1, 1, 0, 100.0, 30.0},
        {"Ox and Oz give Oy", 1, 0, 1, 80.0, 150.0},
        {"Oy and Oz give Ox", 0, 1, 1, 150.0, 80.0},
        {"all three cancel", 1, 1, 1, 30.0, 100.0},
    };
    for (const Case& c : cases)
    {
        // A new piece for each case, because ApplyTurns changes the angles in place.
        TDemandPiece p = demand(100, 30.0, 100.0);
        p.ApplyTurns(c.ox, c.oy, c.oz);
        EXPECT_DOUBLE_EQ(c.angle1, p.angle1) << c.why;
        EXPECT_DOUBLE_EQ(c.angle2, p.angle2) << c.why;
    }
}

// Returns a new bar that the caller must delete or hand to a solution. The totals are fixed sample
// values that do not follow from the pieces, so they suit tests of copying but not of arithmetic.
TBar* filled_bar(int32_t number, double waste, std::vector<int32_t> demand_indices)
{
    TBar* bar = new TBar;
    for (int32_t d : demand_indices)
    {
        TBarPiece piece;
        piece.Ox = 1;
        piece.Oz = 1;
        piece.demand_index = d;
        bar->AppendPiece(piece);
    }
    bar->stock_index = 2;
    bar->length = 1000;
    bar->utilized_part_length = 700;
    bar->waste = waste;
    bar->cost = 3.5;
    bar->utility = 1.25;
    bar->last_blade_thick = 4.0;
    bar->waste_without_blade = 300.0;
    bar->bar_number = number;
    return bar;
}

// Compares contents and not addresses, so a deep copy passes. The piece counts are asserted first
// because the loop reads both arrays up to a's count; a failure there leaves this helper but not
// the calling test.
void expect_same_bar(const TBar& a, const TBar& b)
{
    ASSERT_EQ(a.num_utilized, b.num_utilized);
    for (int32_t i = 0; i < a.num_utilized; ++i)
    {
        EXPECT_EQ(a.pieces[i].demand_index, b.pieces[i].demand_index);
        EXPECT_EQ(a.pieces[i].Ox, b.pieces[i].Ox);
        EXPECT_EQ(a.pieces[i].Oy, b.pieces[i].Oy);
        EXPECT_EQ(a.pieces[i].Oz, b.pieces[i].Oz);
    }
    EXPECT_EQ(a.stock_index, b.stock_index);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.utilized_part_length, b.utilized_part_length);
    EXPECT_EQ(a.waste, b.waste);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.utility, b.utility);
    EXPECT_EQ(a.last_blade_thick, b.last_blade_thick);
    EXPECT_EQ(a.waste_without_blade, b.waste_without_blade);
    EXPECT_EQ(a.bar_number, b.bar_number);
}

// Covers the copy constructor, assignment, self-assignment and Clear of a bar that holds three
// pieces.
TEST(BarRecords, BarCopiesOwnTheirPieces)
{
    std::unique_ptr<TBar> source(filled_bar(7, 30.0, {4, 1, 3}));
    TBar copy(*source);
    expect_same_bar(*source, copy);
    EXPECT_NE(source->pieces, copy.pieces);
    TBar assigned;
    assigned = *source;
    // Changing the source after the assignment shows that the pieces were copied and not shared.
    source->pieces[0].demand_index = 99;
    EXPECT_EQ(4, assigned.pieces[0].demand_index) << "the copy keeps its own pieces";
    // An assignment that freed its old pieces before reading the source would lose them here.
    assigned = assigned;
    EXPECT_EQ(3, assigned.num_utilized) << "self-assignment keeps the bar";
    assigned.Clear();
    EXPECT_EQ(nullptr, assigned.pieces);
    EXPECT_EQ(0, assigned.num_utilized);
    // Clear sets the bar number to -1 and not 0, since 0 is a valid number.
    EXPECT_EQ(-1, assigned.bar_number);
    EXPECT_EQ(0.0, assigned.waste);
}

// A solution of the given bars with every total and both arrays filled.
void fill_solution(TBarSolution& s, std::vector<TBar*> bars)
{
    // The allocated sizes, 5 and 6, are larger than the used counts, 3 and 4. The entries written
    // at positions 4 and 5 further down lie past the used counts, so a copy that stopped at those
    // counts would be caught.
    s.num_stock = 3;
    s.num_parts = 4;
    s.allocated_num_stock = 5;
    s.allocated_num_parts = 6;
    // Reset creates the arrays from the allocated sizes and sets their entries to -1, so it has to
    // follow the sizes and come before the first write to either array.
    s.Reset();
    for (TBar* bar : bars)
        s.bars.append(bar);
    s.utilized_part_length = 1400;
    s.utilized_stock_length = 2000;
    s.num_wastes = 2;
    s.waste = 60.0;
    s.cost = 7.0;
    s.utility = 2.5;
    s.total_waste_without_blade = 600.0;
    s.utilized_stocks[2] = 0;
    s.utilized_stocks[4] = 1;
    s.repository_index_where_a_demand_piece_is_placed[1] = 2;
    s.repository_index_where_a_demand_piece_is_placed[5] = 4;
}

// The allocated sizes are asserted before the loops over the arrays, and the bar counts before the
// walk along both lists, so neither solution is read past its end.
void expect_same_solution(const TBarSolution& a, const TBarSolution& b)
{
    EXPECT_EQ(a.utilized_part_length, b.utilized_part_length);
    EXPECT_EQ(a.utilized_stock_length, b.utilized_stock_length);
    EXPECT_EQ(a.num_wastes, b.num_wastes);
    EXPECT_EQ(a.num_stock, b.num_stock);
    EXPECT_EQ(a.num_parts, b.num_parts);
    ASSERT_EQ(a.allocated_num_stock, b.allocated_num_stock);
    ASSERT_EQ(a.allocated_num_parts, b.allocated_num_parts);
    EXPECT_EQ(a.waste, b.waste);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.utility, b.utility);
    EXPECT_EQ(a.total_waste_without_blade, b.total_waste_without_blade);
    for (int32_t i = 0; i < a.allocated_num_stock; ++i)
        EXPECT_EQ(a.utilized_stocks[i], b.utilized_stocks[i]) << "stock use " << i;
    for (int32_t i = 0; i < a.allocated_num_parts; ++i)
        EXPECT_EQ(a.repository_index_where_a_demand_piece_is_placed[i],
                  b.repository_index_where_a_demand_piece_is_placed[i])
            << "placement " << i;
    ASSERT_EQ(a.bars.count, b.bars.count);
    const t_list_node* x = a.bars.head;
    const t_list_node* y = b.bars.head;
    // The lists are walked in step, so bars must match in order as well as in content.
    for (; x && y; x = x->next, y = y->next)
        expect_same_bar(*a.BarAt(x), *b.BarAt(y));
}

// A solution has to copy its two arrays and the bars in its list; copying the list's pointers
// alone would leave two solutions owning the same bars.
TEST(BarRecords, SolutionCopiesAreDeep)
{
    TBarSolution source;
    fill_solution(source, {filled_bar(0, 10.0, {1}), filled_bar(1, 50.0, {5, 0})});
    TBarSolution copy(source);
    expect_same_solution(source, copy);
    EXPECT_NE(source.utilized_stocks, copy.utilized_stocks);
    EXPECT_NE(source.bars.head->item, copy.bars.head->item);
    TBarSolution assigned;
    // The target starts with a bar and arrays of its own, so the assignment has to replace
    // contents and not just fill an empty solution.
    fill_solution(assigned, {filled_bar(9, 1.0, {2})});
    assigned = source;
    expect_same_solution(source, assigned);
    assigned = assigned;
    expect_same_solution(source, assigned);
    source.Clear();
    EXPECT_EQ(2, assigned.bars.count) << "clearing the source leaves the copy";
    EXPECT_EQ(0, source.bars.count);
    EXPECT_EQ(nullptr, source.utilized_stocks);
    EXPECT_EQ(0, source.allocated_num_parts);
}

// The first sizes are 5 and 6 and the new ones 2 and 7, one smaller and one larger. Arrays kept
// from before would be too short for the seventh placement entry.
TEST(BarRecords, ResetAfterClearAllocatesTheNewSizes)
{
    TBarSolution s;
    fill_solution(s, {filled_bar(0, 10.0, {1})});
    s.Clear();
    s.allocated_num_stock = 2;
    s.allocated_num_parts = 7;
    s.Reset();
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(-1, s.utilized_stocks[i]);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(-1, s.repository_index_where_a_demand_piece_is_placed[i]);
    EXPECT_EQ(0, s.bars.count);
    EXPECT_EQ(0, s.utilized_part_length);
    EXPECT_EQ(0.0, s.total_waste_without_blade);
}

// Append moves the bars of another solution into this one and applies two different shifts. Bar
// numbers grow by the last own number plus one, while the stock marks grow by the count of own
// bars. With own bars numbered 0 and 4, the moved numbers 0, 0, 2 become 5, 5, 7, but a stock mark
// of 1 becomes 1 + 2 = 3.
TEST(BarRecords, AppendFollowsTheLastBarNumber)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> own_numbers;
        std::vector<int32_t> moved_numbers;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"into an empty solution the numbers stay", {}, {0, 0, 2}, {0, 0, 2}},
        {"behind a last bar numbered 4 they grow by 5", {0, 4}, {0, 0, 2}, {0, 4, 5, 5, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarSolution own, other;
        // Both solutions describe the same stock and demand tables, so their arrays have equal
        // sizes and Append can merge them entry by entry.
        own.allocated_num_stock = other.allocated_num_stock = 4;
        own.allocated_num_parts = other.allocated_num_parts = 4;
        own.Reset();
        other.Reset();
        for (int32_t n : c.own_numbers)
            own.bars.append(filled_bar(n, 10.0, {0}));
        for (int32_t n : c.moved_numbers)
            other.bars.append(filled_bar(n, 10.0, {1}));
        own.utilized_stocks[0] = 0;
        other.utilized_stocks[0] = 2; // own already cuts record 0
        other.utilized_stocks[3] = 1;
        other.repository_index_where_a_demand_piece_is_placed[1] = 3;
        own.utilized_part_length = 100;
        other.utilized_part_length = 50;
        other.waste = 2.5;
        own.Append(other);
        std::vector<int32_t> numbers;
        for (const t_list_node* node = own.bars.head; node; node = node->next)
            numbers.push_back(own.BarAt(node)->bar_number);
        EXPECT_EQ(c.expected, numbers);
        // The bars change owner, so the source list has to end up empty; otherwise both solutions
        // would delete them.
        EXPECT_EQ(0, other.bars.count);
        EXPECT_EQ(nullptr, other.bars.head);
        const int32_t shift = static_cast<int32_t>(c.own_numbers.size());
        EXPECT_EQ(0, own.utilized_stocks[0]) << "a record this solution uses keeps its bar";
        EXPECT_EQ(1 + shift, own.utilized_stocks[3]) << "moved bars sit behind this solution's bars";
        EXPECT_EQ(3, own.repository_index_where_a_demand_piece_is_placed[1]);
        // Totals are added: 100 + 50 = 150, and the waste of 0 grows to 2.5.
        EXPECT_EQ(150, own.utilized_part_length);
        EXPECT_EQ(2.5, own.waste);
    }
}

// AppendCopies shifts by the number of bars the target holds at the start, not by its last bar
// number. The target holds one bar, so 3 becomes 4 and 1 becomes 2; a count taken again after the
// first copy would have made that last number 3.
TEST(BarRecords, AppendCopiesRaisesNumbersByTheTargetCount)
{
    t_list target;
    t_list source;
    std::unique_ptr<TBar> a(filled_bar(0, 1.0, {1}));
    std::unique_ptr<TBar> b(filled_bar(3, 1.0, {2}));
    std::unique_ptr<TBar> c(filled_bar(1, 1.0, {3}));
    target.append(a.get());
    source.append(b.get());
    source.append(c.get());
    TBarSolution::AppendCopies(target, source);
    ASSERT_EQ(3, target.count);
    EXPECT_EQ(4, static_cast<TBar*>(target.item_at(1))->bar_number);
    EXPECT_EQ(2, static_cast<TBar*>(target.item_at(2))->bar_number);
    EXPECT_EQ(3, b->bar_number) << "the source bars are not changed";
    // A bare t_list does not delete its items, so the two copies are freed here. Item 0 is the bar
    // held by a and must not be deleted a second time.
    delete static_cast<TBar*>(target.item_at(1));
    delete static_cast<TBar*>(target.item_at(2));
}

// A solution with the totals the comparison reads and bars of the given wastes.
struct Totals
{
    // The defaults form one reference solution, and the cases below change just the fields that
    // should decide.
    int64_t placed = 1000;
    int64_t stock = 2000;
    double utility = 0.0;
    double cost = 0.0;
    double waste = 0.0;
    int32_t wastes = 0;
    std::vector<double> bar_wastes = {0.0};
};

// Resets nothing and allocates no arrays, because the comparison gets by with the totals and the
// wastes of the bars.
void make_solution(TBarSolution& s, const Totals& t)
{
    for (double w : t.bar_wastes)
        s.bars.append(filled_bar(0, w, {0}));
    s.utilized_part_length = t.placed;
    s.utilized_stock_length = t.stock;
    s.utility = t.utility;
    s.cost = t.cost;
    s.waste = t.waste;
    s.num_wastes = t.wastes;
}

// The rules run from having bars at all through placed length, the chosen objective, stock length,
// total waste and waste count to the largest waste of a single bar. A later rule is reached only
// when the earlier ones tie, so most cases give the winner a worse value in a later rule.
TEST(BarRecords, IsBetterAppliesItsRulesInOrder)
{
    struct Case
    {
        const char* why;
        Totals a, b;
        // The objective: 0 compares material alone, 1 puts cost ahead of stock length, and 2 puts
        // utility ahead of it.
        int32_t type;
        bool a_better, b_better;
    };
    Totals base;
    Totals no_bars;
    no_bars.bar_wastes = {};
    Totals more_placed = base;
    more_placed.placed = 1000;
    // Uses five times the stock of its rival and still has to win, because one more unit of placed
    // length is looked at first.
    more_placed.stock = 5000;
    Totals less_placed = base;
    less_placed.placed = 999;
    less_placed.stock = 1000;
    Totals cost_10 = base;
    cost_10.cost = 10.0;
    cost_10.stock = 3000;
    Totals cost_10_000001 = base;
    // Only 0.000001 dearer than cost_10, which is inside the tolerance of 1e-5. The costs tie and
    // the stock length of 2000 against 3000 decides.
    cost_10_000001.cost = 10.000001;
    Totals cheap = base;
    cheap.cost = 9.0;
    cheap.stock = 3000;
    Totals useful = base;
    useful.utility = 5.0;
    useful.stock = 3000;
    Totals less_stock = base;
    less_stock.stock = 1999;
    // The lower waste would lose if it were compared before the stock length, so this fixes the
    // order of the two rules.
    less_stock.waste = -5.0;
    Totals more_waste = base;
    // More waste in total is preferred once placed and stock length are equal. The higher waste
    // count set below would lose, which shows that the total is compared first.
    more_waste.waste = 10.0;
    more_waste.wastes = 3;
    Totals fewer_wastes = base;
    fewer_wastes.wastes = -1;
    Totals larger_bar_waste = base;
    // The largest value decides, here 5.0 against the 0.0 of the reference solution.
    larger_bar_waste.bar_wastes = {1.0, 5.0};
    Totals slightly_larger_bar_waste = base;
    slightly_larger_bar_waste.bar_wastes = {0.000009};
    const Case cases[] = {
        {"equal solutions are never better", base, base, 0, false, false},
        {"a solution without bars never wins", no_bars, base, 0, false, true},
        {"two solutions without bars", no_bars, no_bars, 0, false, false},
        {"placed length decides first", more_placed, less_placed, 0, true, false},
        {"costs within 1e-5 do not decide; stock length does", cost_10, cost_10_000001, 1, false, true},
        {"the cost objective prefers the cheaper", cheap, cost_10_000001, 1, true, false},
        {"the material objective ignores costs", cheap, cost_10_000001, 0, false, true},
        {"the utility objective prefers the more useful", useful, base, 2, true, false},
        {"the material objective ignores utility", useful, base, 0, false, true},
        {"less stock wins before waste", less_stock, base, 0, true, false},
        {"more waste wins before the waste count", more_waste, base, 0, true, false},
        {"fewer wasted bars win", fewer_wastes, base, 0, true, false},
        {"then the largest bar waste", larger_bar_waste, base, 0, true, false},
        {"bar wastes within the tolerance are equal", slightly_larger_bar_waste, base, 0, false, false},
    };
    for (const Case& c : cases)
    {
        TBarSolution a, b;
        make_solution(a, c.a);
        make_solution(b, c.b);
        EXPECT_EQ(c.a_better, TBarSolution::IsBetter(a, b, c.type, 1e-5)) << c.why;
        // The reversed call tells a tie from a loss: for a tie neither solution is better than the
        // other.
        EXPECT_EQ(c.b_better, TBarSolution::IsBetter(b, a, c.type, 1e-5)) << c.why << " (reversed)";
    }
}

// 100 pieces of 24,000,000 add up to 2,400,000,000, beyond the 2,147,483,647 that an int32_t can
// hold. In 32 bits the sum would turn negative and the fuller solution would lose the comparison.
TEST(BarRecords, LengthTotalsPastThe32BitRangeStillCompare)
{
    // 100 bars of 24,000,000 units: the placed length passes 2^31.
    const int32_t bar_length = 24000000;
    TRepositoryTable stock;
    stock.Allocate(100);
    for (int32_t i = 0; i < 100; ++i)
    {
        stock.records[i].length = bar_length;
        stock.records[i].index = i;
    }
    TBarSolution all, one_less;
    // Every piece is as long as a bar, so a bar takes exactly one and the two solutions differ by
    // a single placed piece.
    for (int32_t pieces : {100, 99})
    {
        TDemandTable demand;
        demand.Allocate(pieces);
        for (int32_t i = 0; i < pieces; ++i)
        {
            demand.records[i].length = bar_length;
            demand.records[i].index = i;
        }
        TBarSolution& s = pieces == 100 ? all : one_less;
        // Both solutions allocate room for 100 parts, so the run with 99 pieces leaves one entry
        // unused.
        s.allocated_num_stock = 100;
        s.allocated_num_parts = 100;
        s.Reset();
        FirstFitFill(s, demand, stock, 0, 0);
    }
    EXPECT_EQ(2400000000LL, all.utilized_part_length);
    EXPECT_TRUE(TBarSolution::IsBetter(all, one_less, 0, 1e-5)) << "one more piece placed is better";
    EXPECT_FALSE(TBarSolution::IsBetter(one_less, all, 0, 1e-5));
}

// A run ends as soon as a neighbour differs, so equal pieces that lie apart land in separate
// groups. Callers who want one group per kind have to sort the table first.
TEST(BarRecords, DemandGroupsAreRunsOfEqualNeighbours)
{
    TDemandTable table;
    table.Allocate(4);
    const TDemandPiece a = demand(500, 45.0, 90.0);
    const TDemandPiece b = demand(300);
    const int32_t indices[] = {7, 2, 5, 0};
    table.records[0] = a;
    table.records[1] = a;
    table.records[1].group = 4; // another group and user data do not split a run
    table.records[1].user_data = 8;
    table.records[2] = b;
    table.records[3] = a;
    for (int32_t i = 0; i < 4; ++i)
        table.records[i].index = indices[i];
    // Both arrays come back through references as raw pointers from new[], and the caller deletes
    // them; the unique_ptr arrays below take over that duty.
    TDemandGroup* raw_groups = nullptr;
    int32_t* raw_map = nullptr;
    int32_t count = 0, map_size = 0;
    GroupDemandPieces(table, raw_groups, count, raw_map, map_size);
    std::unique_ptr<TDemandGroup[]> groups(raw_groups);
    std::unique_ptr<int32_t[]> map(raw_map);
    ASSERT_EQ(3, count) << "A, A, B, A: the last A is not a neighbour of the first two";
    EXPECT_EQ(2, groups[0].count);
    EXPECT_EQ(0, groups[0].first);
    EXPECT_EQ(45.0, groups[0].angle1);
    EXPECT_EQ(1, groups[1].count);
    EXPECT_EQ(300, groups[1].length);
    EXPECT_EQ(2, groups[1].first);
    EXPECT_EQ(1, groups[2].count);
    EXPECT_EQ(3, groups[2].first);
    ASSERT_EQ(8, map_size) << "sized by the largest index";
    // The map leads from a record's index, not its position, to its group. Records 0 to 3 carry
    // the indices 7, 2, 5 and 0 and lie in groups 0, 0, 1 and 2, so map[7] = 0, map[2] = 0, map[5]
    // = 1 and map[0] = 2. Indices without a record hold -1, and the size is the largest index plus
    // one, 8.
    const int32_t expected_map[] = {2, -1, 0, -1, -1, 1, -1, 0};
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(expected_map[i], map[i]) << "index " << i;

    TDemandTable empty;
    // The raw pointers still hold the old addresses, which the unique_ptrs own, so the null checks
    // prove that an empty table overwrites them.
    GroupDemandPieces(empty, raw_groups, count, raw_map, map_size);
    EXPECT_EQ(nullptr, raw_groups);
    EXPECT_EQ(nullptr, raw_map);
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, map_size);
}

// All three records have the length 6000, so the cost of 2.0 on the last one is what splits it
// off. The other two keep the default cost of 1.0 and share a group.
TEST(BarRecords, RepositoryGroupsCompareLengthGroupAndCost)
{
    TRepositoryTable table;
    table.Allocate(3);
    table.records[0].length = table.records[1].length = table.records[2].length = 6000;
    table.records[2].cost = 2.0;
    for (int32_t i = 0; i < 3; ++i)
        table.records[i].index = i;
    TRepositoryGroup* raw_groups = nullptr;
    int32_t* raw_map = nullptr;
    int32_t count = 0, map_size = 0;
    GroupRepositoryPieces(table, raw_groups, count, raw_map, map_size);
    std::unique_ptr<TRepositoryGroup[]> groups(raw_groups);
    std::unique_ptr<int32_t[]> map(raw_map);
    ASSERT_EQ(2, count);
    EXPECT_EQ(2, groups[0].count);
    EXPECT_EQ(1.0, groups[0].cost);
    EXPECT_EQ(2.0, groups[1].cost);
    EXPECT_EQ(2, groups[1].first);
    EXPECT_EQ(1, map[2]);
}

// For the groups 1, 1, 2, 3, 3 the last positions are 1, 2 and 4. Consecutive ends mark off a run:
// the second starts at 1 + 1 = 2. An empty table also returns the end 0, so an end alone does not
// show that a record exists.
TEST(BarRecords, GroupEndsAreTheLastPositionOfEachRun)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> groups;
        std::vector<int32_t> ends;
    };
    const Case cases[] = {
        {"three runs", {1, 1, 2, 3, 3}, {1, 2, 4}},
        {"one run", {4, 4, 4}, {2}},
        {"a single record", {7}, {0}},
        {"an empty table still has one run ending at 0", {}, {0}},
    };
    for (const Case& c : cases)
    {
        TRepositoryTable stock;
        TDemandTable pieces;
        stock.Allocate(static_cast<int32_t>(c.groups.size()));
        pieces.Allocate(static_cast<int32_t>(c.groups.size()));
        for (size_t i = 0; i < c.groups.size(); ++i)
        {
            stock.records[i].group = c.groups[i];
            pieces.records[i].group = c.groups[i];
        }
        // Runs the demand and the stock overload on the same groups, since both must find the same
        // ends.
        for (int32_t of_demand = 0; of_demand < 2; ++of_demand)
        {
            int32_t count = 0;
            int32_t* raw = nullptr;
            if (of_demand)
                FindGroupEnds(pieces, count, raw);
            else
                FindGroupEnds(stock, count, raw);
            // Each call returns a new array, so the pointer gets an owner before the next round
            // overwrites it.
            std::unique_ptr<int32_t[]> ends(raw);
            EXPECT_EQ(c.ends, std::vector<int32_t>(ends.get(), ends.get() + count))
                << c.why << (of_demand ? " (demand)" : " (stock)");
        }
    }
}

// Entries start at -1, which stands for no index, because 0 is a valid one. A list of size zero
// holds a null pointer, and its copy must do the same.
TEST(BarRecords, IndexListStartsUnsetAndCopiesDeep)
{
    TIndexList list(3);
    ASSERT_EQ(3, list.count);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(-1, list.values[i]);
    list.values[1] = 8;
    list.fixed_count = 2;
    list.fixed_cost = 4.5;
    TIndexList copy(list);
    // Written after the copy was made, so the copy keeps its 8 only if it has an array of its own.
    list.values[1] = 0;
    EXPECT_EQ(8, copy.values[1]);
    EXPECT_EQ(2, copy.fixed_count);
    EXPECT_EQ(4.5, copy.fixed_cost);
    TIndexList empty(0);
    TIndexList empty_copy(empty);
    EXPECT_EQ(nullptr, empty_copy.values);
    EXPECT_EQ(0, empty_copy.count);
}

// A row holds -1 until its first run, and that run has to replace the -1 instead of adding to it:
// the placed length becomes 900, not 899. The second run adds, giving 1800.
TEST(BarRecords, StatisticsRowsStartAtTheFirstRunAndAddLater)
{
    THeuristicStatistics table[k_heuristic_count];
    TBarSolution s;
    s.utilized_part_length = 900;
    s.utilized_stock_length = 1000;
    s.waste = 95.0;
    s.cost = 1000.0;
    AccumulateHeuristicStatistics(18, table, s, std::clock());
    EXPECT_EQ(900, table[18].placed_length);
    EXPECT_EQ(95.0, table[18].waste);
    // The start time is taken right before the call, so the elapsed time may round to 0; the check
    // only rules out the unset -1.
    EXPECT_GE(table[18].seconds, 0.0);
    AccumulateHeuristicStatistics(18, table, s, std::clock());
    EXPECT_EQ(1800, table[18].placed_length);
    EXPECT_EQ(2000, table[18].stock_length);
    EXPECT_EQ(2000.0, table[18].cost);
    EXPECT_EQ(-1, table[17].placed_length) << "other rows stay unset";
    AccumulateHeuristicStatistics(26, table, s, std::clock()); // past the table: nothing
}

// Returns an empty string when the file cannot be opened, so a dump that was not written fails the
// comparison instead of the read.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares the whole text, so a changed field order, separator or number format counts as a
// failure.
TEST(BarRecords, SolutionDumpListsTotalsArraysAndBars)
{
    TBarSolution s;
    s.allocated_num_stock = 2;
    s.allocated_num_parts = 1;
    s.num_stock = 2;
    s.num_parts = 1;
    s.Reset();
    s.bars.append(filled_bar(0, 12.5, {0}));
    s.utilized_part_length = 700;
    s.utilized_stock_length = 1000;
    s.num_wastes = 1;
    s.waste = 12.5;
    s.utilized_stocks[1] = 0;
    s.repository_index_where_a_demand_piece_is_placed[0] = 1;
    const std::string path = own_temp_path("bar_solution_dump.txt");
    s.Dump(path.c_str());
    // Floating values carry six decimals, and the arrays are printed as position and value over
    // their allocated sizes, which is why the unused stock record 0 appears with -1. In a bar, the
    // line below num_utilized lists the demand indices, each followed by a comma.
    const std::string expected = "utilized_part_length=700\n"
                                 "utilized_stock_length=1000\n"
                                 "num_wastes=1\n"
                                 "num_stock=2\n"
                                 "num_parts=1\n"
                                 "allocated_num_stock=2\n"
                                 "allocated_num_parts=1\n"
                                 "waste=12.500000\n"
                                 "cost=0.000000\n"
                                 "utility=0.000000\n"
                                 "total_waste_without_blade=0.000000\n"
                                 "repository_index_where_a_demand_piece_is_placed=\n"
                                 "0, 1\n"
                                 "utilized_stocks=\n"
                                 "0, -1\n"
                                 "1, 0\n"
                                 "---------------Bar 0-------------------------\n"
                                 "num_utilized=1\n"
                                 "0,\n"
                                 "stock_index=2\n"
                                 "length=1000\n"
                                 "utilized_part_length=700\n"
                                 "waste=12.500000\n"
                                 "cost=3.500000\n"
                                 "utility=1.250000\n"
                                 "last_blade_thick=4.000000\n"
                                 "waste_without_blade=300.000000\n";
    EXPECT_EQ(expected, read_file(path));
    std::remove(path.c_str());
    // The folder does not exist, so the file cannot be opened, and Dump has to return without a
    // crash.
    s.Dump(own_temp_path("no_such_folder/dump.txt").c_str()); // nothing happens
}

} // namespace
