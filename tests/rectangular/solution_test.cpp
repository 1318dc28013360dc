/*
 * Checks how a cutting solution is totalled, reset, copied, moved, merged, ranked and dumped.
 * NewSheet builds sheets by hand, a test appends them to a TSolution, and ComputeTotals adds their
 * figures up into the solution's own fields, which the expectations read. Those fields are stored
 * and not worked out on reading, so ComputeTotals has to run once the sheets are in place. The two
 * index arrays need num_parts and num_stocks set before Reset creates them. The ranking test does
 * without sheets: Apply writes totals straight into two solutions, which IsBetterSolution
 * compares.
 */
#include "rectangular/model/solution.h"
#include "rectangular/layout_test_support.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A sheet of the given size with n pieces, free rectangles of the given sizes and cuts.
TRectSheetSolution* NewSheet(int32_t length, int32_t width, int32_t pieces, double covered,
                             const std::vector<std::pair<int32_t, int32_t>>& wastes,
                             const std::vector<TCutLine>& cuts = {})
{
    // The result is a raw pointer that the tests append to a solution's sheet list and do not
    // delete themselves. Pieces and free rectangles get no positions, so such a sheet serves for
    // sums and comparisons, not for checks of geometry.
    TRectSheetSolution* s = new TRectSheetSolution;
    s->layout.sheet_length = length;
    s->layout.sheet_width = width;
    s->layout.num_pieces = pieces;
    // A count of zero goes with a null array, here and for the free rectangles and cuts below.
    s->layout.pieces = pieces > 0 ? new TPlacedPiece[pieces] : nullptr;
    s->layout.num_wastes = static_cast<int32_t>(wastes.size());
    s->layout.wastes = wastes.empty() ? nullptr : new TWasteRect[wastes.size()];
    for (size_t i = 0; i < wastes.size(); ++i)
    {
        s->layout.wastes[i].length = wastes[i].first;
        s->layout.wastes[i].width = wastes[i].second;
    }
    s->layout.num_cuts = static_cast<int32_t>(cuts.size());
    s->layout.cuts = cuts.empty() ? nullptr : new TCutLine[cuts.size()];
    for (size_t i = 0; i < cuts.size(); ++i)
        s->layout.cuts[i] = cuts[i];
    // The covered area is the caller's figure and is not summed from the pieces, which get no
    // sizes here.
    s->covered_area_by_parts_full = covered;
    return s;
}

// The argument 60 is the minimal useful side of a free rectangle. The 100 x 50 one falls below it
// with its 50 and goes into garbage_waste as 5000, while 400 x 200 and 600 x 600 do not. Both
// kinds count in the solution's waste.
TEST(Solution, ComputeTotalsSumsTheSheets)
{
    TSolution s;
    TRectSheetSolution* first = NewSheet(1000, 500, 3, 300000.0, {{100, 50}, {400, 200}},
                                         {MakeCut(300, 0, 300, 500, 4), MakeCut(0, 100, 300, 100, 4)});
    first->area_max1 = 80000.0;
    // This value must not reach the result: the last_sheet fields come from the second sheet,
    // which has 900.
    first->last_x = 1;
    TRectSheetSolution* second = NewSheet(2000, 1000, 1, 500000.0, {{600, 600}});
    second->area_max1 = 360000.0;
    second->last_x = 900;
    second->last_y = 400;
    s.sheets.append(first);
    s.sheets.append(second);
    s.surfmax1 = 999999.0; // not zeroed by the totals
    s.ComputeTotals(60);

    EXPECT_EQ(s.num_pieces, 4);
    EXPECT_EQ(s.num_wastes, 3);
    EXPECT_EQ(s.num_cuts, 2);
    EXPECT_DOUBLE_EQ(s.covered_area, 800000.0);
    EXPECT_DOUBLE_EQ(s.total_sheet_area, 2500000.0);
    // The sheet area less the covered area, 2500000 - 800000, so the kerf of the cuts is part of
    // it.
    EXPECT_DOUBLE_EQ(s.waste_plus_cuts_coverage, 1700000.0);
    EXPECT_DOUBLE_EQ(s.covered_percent, 32.0);
    EXPECT_DOUBLE_EQ(s.waste, 5000.0 + 80000.0 + 360000.0);
    // The value set before the call is still there, though the sheets hold 80000 and 360000 in
    // area_max1.
    EXPECT_DOUBLE_EQ(s.surfmax1, 999999.0);
    EXPECT_DOUBLE_EQ(first->garbage_waste, 5000.0) << "the 100 x 50 rectangle is below 60";
    EXPECT_DOUBLE_EQ(first->waste_surface, 85000.0);
    EXPECT_DOUBLE_EQ(second->garbage_waste, 0.0) << "all sides at least the minimal useful size";
    // One cut runs 500 across and the other 300 along, 800 together; times the thickness of 4 that
    // makes the 3200 of cut_waste.
    EXPECT_DOUBLE_EQ(first->cut_length, 800.0);
    EXPECT_DOUBLE_EQ(first->cut_waste, 3200.0);
    EXPECT_EQ(s.last_sheet_last_x, 900);
    EXPECT_EQ(s.last_sheet_last_y, 400);
    EXPECT_EQ(s.last_sheet_Length, 2000);
    EXPECT_EQ(s.last_sheet_Width, 1000);

    // With the sheets gone there is nothing to add up, so the 0 below shows that Reset itself
    // clears surfmax1.
    s.Reset();
    s.ComputeTotals(60);
    EXPECT_DOUBLE_EQ(s.surfmax1, 0.0);
    EXPECT_EQ(s.sheets.count, 0);
}

TEST(Solution, CutWasteOfLongThickCutsDoesNotWrap)
{
    // 3,000,000 units long and 4000 thick: the product passes the i32 range.
    TSolution s;
    // The product is 12,000,000,000, more than five times the largest int32_t (2,147,483,647), so
    // it has to be formed in a wider type; converting it to double afterwards would be too late.
    s.sheets.append(NewSheet(3000000, 1000000, 1, 1.0, {}, {MakeCut(0, 500, 3000000, 500, 4000)}));
    s.ComputeTotals(0);
    EXPECT_DOUBLE_EQ(s.SheetAt(0)->cut_waste, 12e9);
}

TEST(Solution, ResetAllocatesAndClearFrees)
{
    TSolution s;
    // Reset takes the array lengths from these two counts, so they must be in place before it
    // runs: num_parts for the array by demand piece, num_stocks for the one by repository piece.
    s.num_parts = 3;
    s.num_stocks = 2;
    s.sheets.append(NewSheet(10, 10, 1, 1.0, {}));
    s.waste = 5.0;
    s.Reset();
    EXPECT_EQ(s.sheets.count, 0);
    EXPECT_EQ(s.waste, 0.0);
    ASSERT_NE(s.repository_index_where_a_demand_piece_is_placed, nullptr);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[i], -1);
    // Index 1 is the last entry, as num_stocks is 2. The mark for "not placed" is -1 because 0 is
    // a valid position.
    EXPECT_EQ(s.sheet_index_of_a_repository_piece[1], -1);
    // A stale 7 shows that a second Reset with unchanged counts writes the -1 again and does not
    // keep old contents.
    s.repository_index_where_a_demand_piece_is_placed[0] = 7;
    s.Reset();
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[0], -1);
    // Clear goes further than Reset: it drops the counts as well, so they have to be given anew
    // before the solution is used again.
    s.Clear();
    EXPECT_EQ(s.num_parts, 0);
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed, nullptr);
}

TEST(Solution, AssignCopiesDeep)
{
    TSolution a;
    a.num_parts = 2;
    a.num_stocks = 1;
    a.Reset();
    a.sheets.append(NewSheet(100, 50, 2, 2500.0, {{20, 10}}));
    // Written after Reset, which would set the entries back to -1.
    a.repository_index_where_a_demand_piece_is_placed[1] = 0;
    a.sheet_index_of_a_repository_piece[0] = 0;
    a.ComputeTotals(0);
    TSolution b;
    // The target already holds a sheet, so the count of 1 after Assign shows that old sheets are
    // replaced and not kept beside the new ones.
    b.sheets.append(NewSheet(5, 5, 1, 1.0, {}));
    b.Assign(a);
    ASSERT_EQ(b.sheets.count, 1);
    EXPECT_NE(b.SheetAt(0), a.SheetAt(0));
    EXPECT_TRUE(b.SheetAt(0)->layout == a.SheetAt(0)->layout);
    EXPECT_EQ(b.repository_index_where_a_demand_piece_is_placed[1], 0);
    EXPECT_NE(b.repository_index_where_a_demand_piece_is_placed,
              a.repository_index_where_a_demand_piece_is_placed);
    EXPECT_EQ(b.num_pieces, 2);
    EXPECT_DOUBLE_EQ(b.covered_percent, 50.0);
    EXPECT_EQ(b.last_sheet_Length, 100);
    // Assigning a solution to itself must not clear the sheets it is about to copy.
    b.Assign(b);
    EXPECT_EQ(b.sheets.count, 1);
}

// After a stop the run's solution is taken over whole instead of copied: the
// result must read as Assign leaves it, and the solution taken from as Clear
// leaves it.
TEST(Solution, TakeFromMovesWhatAssignCopies)
{
    TSolution a;
    a.num_parts = 3;
    a.num_stocks = 2;
    a.Reset();
    a.sheets.append(NewSheet(100, 50, 2, 2500.0, {{20, 10}}));
    a.sheets.append(NewSheet(80, 40, 1, 1000.0, {{30, 5}, {10, 10}}));
    a.repository_index_where_a_demand_piece_is_placed[1] = 0;
    a.repository_index_where_a_demand_piece_is_placed[2] = 1;
    a.sheet_index_of_a_repository_piece[0] = 0;
    a.sheet_index_of_a_repository_piece[1] = 1;
    a.ComputeTotals(0);
    // Set by hand after ComputeTotals: these values have to be carried over as they stand, and
    // would be lost if the totals were worked out again from the sheets.
    a.surfmax2 = 7.0;
    a.surfmax3 = 3.0;
    a.last_sheet_last_x = 70;
    a.last_sheet_last_y = 30;
    TSolution copied;
    // The copy has to be made before the move, because TakeFrom leaves its source empty; it then
    // serves as the expected result.
    copied.Assign(a);
    const TRectSheetSolution* first = a.SheetAt(0);

    TSolution taken;
    // A sheet the target held before; the count of 2 below shows that it is dropped and not joined
    // to the two taken over.
    taken.sheets.append(NewSheet(5, 5, 1, 1.0, {}));
    taken.TakeFrom(a);
    ASSERT_EQ(taken.sheets.count, 2);
    EXPECT_EQ(taken.SheetAt(0), first) << "the sheets move, not copied";
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(taken.SheetAt(i)->layout == copied.SheetAt(i)->layout);
    EXPECT_EQ(taken.num_parts, 3);
    EXPECT_EQ(taken.num_stocks, 2);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(taken.repository_index_where_a_demand_piece_is_placed[i],
                  copied.repository_index_where_a_demand_piece_is_placed[i]);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(taken.sheet_index_of_a_repository_piece[i], copied.sheet_index_of_a_repository_piece[i]);
    EXPECT_EQ(taken.waste, copied.waste);
    EXPECT_EQ(taken.surfmax1, copied.surfmax1);
    EXPECT_EQ(taken.surfmax2, 7.0);
    EXPECT_EQ(taken.surfmax3, 3.0);
    EXPECT_EQ(taken.num_wastes, copied.num_wastes);
    EXPECT_EQ(taken.num_pieces, 3);
    EXPECT_EQ(taken.num_cuts, copied.num_cuts);
    EXPECT_EQ(taken.covered_area, copied.covered_area);
    EXPECT_EQ(taken.covered_percent, copied.covered_percent);
    EXPECT_EQ(taken.total_sheet_area, copied.total_sheet_area);
    EXPECT_EQ(taken.waste_plus_cuts_coverage, copied.waste_plus_cuts_coverage);
    EXPECT_EQ(taken.last_sheet_last_x, 70);
    EXPECT_EQ(taken.last_sheet_last_y, 30);
    EXPECT_EQ(taken.last_sheet_Length, copied.last_sheet_Length);
    EXPECT_EQ(taken.last_sheet_Width, copied.last_sheet_Width);

    // The source must let go of its sheets and of both arrays. If it kept the pointers, two
    // solutions would hold the same memory and could both free it.
    EXPECT_EQ(a.sheets.count, 0);
    EXPECT_EQ(a.repository_index_where_a_demand_piece_is_placed, nullptr);
    EXPECT_EQ(a.sheet_index_of_a_repository_piece, nullptr);
    EXPECT_EQ(a.num_parts + a.num_stocks + a.num_pieces, 0);
    EXPECT_EQ(a.covered_area, 0.0);
    // Taking from itself must change nothing; emptying the target first would lose the sheets.
    taken.TakeFrom(taken);
    EXPECT_EQ(taken.sheets.count, 2);
}

TEST(Solution, MergeAppendsAndShiftsSheetPositions)
{
    TSolution mine, other;
    // Both sides get the same counts, so an index stands for the same piece in both and the arrays
    // can be joined entry by entry.
    mine.num_parts = other.num_parts = 3;
    mine.num_stocks = other.num_stocks = 4;
    mine.Reset();
    other.Reset();
    mine.sheets.append(NewSheet(100, 100, 1, 5000.0, {{50, 100}}));
    mine.sheets.append(NewSheet(100, 100, 1, 5000.0, {{50, 100}}));
    mine.sheet_index_of_a_repository_piece[0] = 0;
    mine.sheet_index_of_a_repository_piece[1] = 1;
    mine.repository_index_where_a_demand_piece_is_placed[0] = 0;
    mine.repository_index_where_a_demand_piece_is_placed[1] = 1;
    mine.ComputeTotals(0);
    other.sheets.append(NewSheet(200, 100, 2, 15000.0, {{50, 100}}));
    other.sheets.last_item();
    static_cast<TRectSheetSolution*>(other.sheets.last_item())->last_x = 150;
    // Piece 3 lies on sheet 0 of other. After the merge two sheets of mine stand before it, so its
    // position is expected to be 0 + 2 = 2.
    other.sheet_index_of_a_repository_piece[3] = 0;
    other.sheet_index_of_a_repository_piece[0] = 0; // already set here: kept
    other.repository_index_where_a_demand_piece_is_placed[2] = 3;
    other.ComputeTotals(0);
    other.surfmax2 = 7.0;

    mine.Merge(other);
    EXPECT_EQ(mine.sheets.count, 3);
    EXPECT_EQ(other.sheets.count, 0);
    EXPECT_EQ(other.sheets.head, nullptr);
    EXPECT_EQ(mine.sheet_index_of_a_repository_piece[3], 2);
    EXPECT_EQ(mine.sheet_index_of_a_repository_piece[0], 0);
    // Piece 2 is unplaced on both sides, and -1 has to stay -1; shifting it like a real position
    // would give 1.
    EXPECT_EQ(mine.sheet_index_of_a_repository_piece[2], -1);
    // This entry holds a repository index and not a sheet position, so it is taken over without
    // the shift.
    EXPECT_EQ(mine.repository_index_where_a_demand_piece_is_placed[2], 3);
    EXPECT_EQ(mine.num_pieces, 4);
    EXPECT_DOUBLE_EQ(mine.covered_area, 25000.0);
    EXPECT_DOUBLE_EQ(mine.total_sheet_area, 40000.0);
    // Worked out from the merged areas, 25000 / 40000; the percentages of the two sides, 50 and
    // 75, cannot simply be added.
    EXPECT_DOUBLE_EQ(mine.covered_percent, 62.5);
    EXPECT_DOUBLE_EQ(mine.waste_plus_cuts_coverage, 15000.0);
    EXPECT_DOUBLE_EQ(mine.waste, 15000.0);
    EXPECT_EQ(mine.surfmax2, 7.0);
    EXPECT_EQ(mine.last_sheet_last_x, 150);
    EXPECT_EQ(mine.last_sheet_Length, 200);
}

// The totals IsBetterSolution reads.
struct Totals
{
    // The order of the fields matters, since base and the square sheet rows are filled in by
    // position.
    int32_t pieces;
    double covered, waste_plus_cuts;
    int32_t last_x, last_y, length, width;
    double surfmax1, surfmax2, surfmax3;
    int32_t wastes;
};

// There are no sheets behind these values, so ComputeTotals must not run afterwards: it would
// replace them with the sums of an empty list.
void Apply(TSolution& s, const Totals& t)
{
    s.num_pieces = t.pieces;
    s.covered_area = t.covered;
    s.waste_plus_cuts_coverage = t.waste_plus_cuts;
    s.last_sheet_last_x = t.last_x;
    s.last_sheet_last_y = t.last_y;
    s.last_sheet_Length = t.length;
    s.last_sheet_Width = t.width;
    s.surfmax1 = t.surfmax1;
    s.surfmax2 = t.surfmax2;
    s.surfmax3 = t.surfmax3;
    s.num_wastes = t.wastes;
}

struct BetterCase
{
    const char* why;
    Totals a, b;
    // Both false selects the multi-stage rule, where first_direction picks between last_y (0) and
    // last_x (1).
    bool type0, type1;
    uint8_t waste_type, first_direction;
    bool better;
};

// The call asks whether a is strictly better than b. The criteria come in order: pieces, covered
// area, waste plus cuts, the end of the material when waste_type is 1, surfmax1 to surfmax3, then
// the number of wastes. Some rows set a later criterion against an earlier one, so that the answer
// shows which step decided.
TEST(Solution, IsBetterSolutionTable)
{
    // A long sheet, 3000 by 2000; rows about other shapes set their own. The square rows compare
    // the smaller of last_x and last_y: min(300, 900) = 300 beats min(500, 500) = 500, while
    // min(500, 900) = 500 ties and ends in false, without regard to a's larger surfmax1 of 90.
    const Totals base = {5, 1000.0, 500.0, 600, 700, 3000, 2000, 50.0, 40.0, 30.0, 4};
    auto with = [&](auto change)
    {
        Totals t = base;
        change(t);
        return t;
    };
    const std::vector<BetterCase> cases = {
        {"b without pieces: a is better when it has one", base, with([](Totals& t) { t.pieces = 0; }), true,
         false, 0, 0, true},
        {"both without pieces: not better", with([](Totals& t) { t.pieces = 0; }),
         with([](Totals& t) { t.pieces = 0; }), true, false, 0, 0, false},
        {"a without pieces: not better", with([](Totals& t) { t.pieces = 0; }), base, true, false, 0, 0,
         false},
        {"more covered area", with([](Totals& t) { t.covered = 1000.001; }), base, true, false, 0, 0, true},
        {"covered area within 0.0001 goes on",
         with(
             [](Totals& t)
             {
                 // 0.00005 more is too little for covered area to decide, so the comparison goes
                 // on and 5 wastes against 4 make a the worse one.
                 t.covered = 1000.00005;
                 t.wastes = 5;
             }),
         base, true, false, 0, 0, false},
        {"less waste plus cuts by more than 0.001", with([](Totals& t) { t.waste_plus_cuts = 499.998; }),
         base, true, false, 0, 0, true},
        {"waste plus cuts 0.005 larger goes on to later steps",
         with(
             [](Totals& t)
             {
                 // The limits differ by direction: a wins when it is more than 0.001 smaller and
                 // loses when it is more than 0.01 larger. 0.005 larger lies between, so 3 wastes
                 // against 4 decide for a.
                 t.waste_plus_cuts = 500.005;
                 t.wastes = 3;
             }),
         base, true, false, 0, 0, true},
        {"waste plus cuts more than 0.01 larger is worse",
         with(
             [](Totals& t)
             {
                 t.waste_plus_cuts = 500.02;
                 t.wastes = 3;
             }),
         base, true, false, 0, 0, false},
        {"end of material, long sheet: smaller last_x", with([](Totals& t) { t.last_x = 500; }), base, true,
         false, 1, 0, true},
        {"end of material, long sheet: larger last_x",
         with(
             [](Totals& t)
             {
                 // There is no tolerance here: 601 against 600 loses, and having fewer wastes does
                 // not make up for it.
                 t.last_x = 601;
                 t.wastes = 1;
             }),
         base, true, false, 1, 0, false},
        {"end of material, square sheet: min of last_x and last_y",
         {5, 1000.0, 500.0, 300, 900, 2000, 2000, 50.0, 40.0, 30.0, 4},
         {5, 1000.0, 500.0, 500, 500, 2000, 2000, 50.0, 40.0, 30.0, 4},
         false,
         true,
         1,
         0,
         true},
        {"end of material, square sheet: ties answer false",
         {5, 1000.0, 500.0, 500, 900, 2000, 2000, 90.0, 40.0, 30.0, 1},
         {5, 1000.0, 500.0, 500, 500, 2000, 2000, 50.0, 40.0, 30.0, 4},
         false,
         true,
         1,
         0,
         false},
        {"end of material, tall sheet: last_y",
         with(
             [](Totals& t)
             {
                 // The sheet of a is now 1000 x 2000, so last_y counts: 600 beats 700, although
                 // last_x would lose with 900 against 600.
                 t.length = 1000;
                 t.last_y = 600;
                 t.last_x = 900;
             }),
         base, true, false, 1, 0, true},
        {"multi-stage, first direction 0: last_y",
         with(
             [](Totals& t)
             {
                 // The shape of the sheet plays no part here: it is longer than wide, yet last_y
                 // decides with 600 against 700.
                 t.last_y = 600;
                 t.last_x = 900;
             }),
         base, false, false, 1, 0, true},
        {"multi-stage, first direction 1: last_x",
         with(
             [](Totals& t)
             {
                 t.last_y = 600;
                 t.last_x = 900;
             }),
         base, false, false, 1, 1, false},
        {"waste type 0 ignores the end of material", with([](Totals& t) { t.last_x = 1; }), base, true, false,
         0, 0, false},
        {"larger surfmax1", with([](Totals& t) { t.surfmax1 = 50.02; }), base, true, false, 0, 0, true},
        {"surfmax1 within 0.01 then surfmax2 decides",
         with(
             [](Totals& t)
             {
                 t.surfmax1 = 50.005;
                 t.surfmax2 = 39.0;
             }),
         base, true, false, 0, 0, false},
        {"larger surfmax3", with([](Totals& t) { t.surfmax3 = 31.0; }), base, true, false, 0, 0, true},
        {"fewer wastes", with([](Totals& t) { t.wastes = 3; }), base, true, false, 0, 0, true},
        {"all equal", base, base, true, false, 1, 0, false},
    };
    for (const BetterCase& c : cases)
    {
        TSolution a, b;
        Apply(a, c.a);
        Apply(b, c.b);
        EXPECT_EQ(TSolution::IsBetterSolution(a, b, c.type0, c.type1, c.waste_type, c.first_direction),
                  c.better)
            << c.why;
    }
}

TEST(Solution, DumpWritesTheTotals)
{
    TSolution s;
    // Two parts and a Reset give the two entries of -1 that the dump has to list.
    s.num_parts = 2;
    s.Reset();
    s.sheets.append(NewSheet(100, 50, 1, 10.0, {}));
    s.ComputeTotals(0);
    std::string path = own_temp_path("solution_dump.txt");
    ASSERT_TRUE(s.Dump(path.c_str()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    // rfind with position 0 can match only at the very start, so the text must begin with the
    // first sheet.
    EXPECT_EQ(out.rfind("SHEET 0 --------------\nL = 100 W = 50\n", 0), 0u);
    EXPECT_NE(out.find("repository_index_where_a_demand_piece_is_placed = \n(0, -1),(1, -1),\n"),
              std::string::npos);
    EXPECT_NE(out.find("last_sheet_Width = 50\n"), std::string::npos);
    std::remove(path.c_str());
    // The folder does not exist, so the file cannot be opened and Dump has to report that by
    // returning false.
    EXPECT_FALSE(s.Dump("/nonexistent-folder/dump.txt"));
}

} // namespace
