/*
 * Checks the record of one solved sheet, the working layout of a search and the helpers on its
 * lists. The comparison tests fill two solutions from plain rows and expect -1, 0 or 1; others
 * follow cuts into the ordered cut list and arrays through copying, growing, detaching and reuse.
 * Array sizes come from counts stored beforehand, so a test sets the counts or offered_count
 * before it allocates. Several tests write marker values into records to tell kept contents from
 * new ones.
 */
#include "rectangular/search/rect_search_layout.h"
#include "rectangular/model/rect_sheet_solution.h"
#include "rectangular/layout_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A sheet with n placed pieces (only the count matters to the comparisons).
void SetPieces(TRectSheetSolution& s, int32_t n, int32_t offered)
{
    // The array held before is freed first, so one solution can be filled repeatedly. With n = 0
    // the pointer becomes null, which delete[] accepts next time.
    delete[] s.layout.pieces;
    s.layout.pieces = n > 0 ? new TPlacedPiece[n] : nullptr;
    s.layout.num_pieces = n;
    s.layout.offered_count = offered;
}

// Replaces the free rectangles and their count together. The records stay as constructed, since
// the comparisons tested here need only the count.
void SetWastes(TRectSheetSolution& s, int32_t n)
{
    delete[] s.layout.wastes;
    s.layout.wastes = n > 0 ? new TWasteRect[n] : nullptr;
    s.layout.num_wastes = n;
}

// The rows below are brace lists without field names, so moving a field here silently changes what
// their numbers mean.
struct Sheet
{
    int32_t length, width;
    int32_t pieces, offered;
    double percent, area;
    int32_t last_x, last_y;
    double max1, max2;
    int32_t wastes;
};

// Sets only what the comparison rows vary. The cuts, the ordered cuts, area_max3 and the waste
// totals keep their values, so tests that need them set them separately.
void Fill(TRectSheetSolution& s, const Sheet& d)
{
    s.layout.sheet_length = d.length;
    s.layout.sheet_width = d.width;
    SetPieces(s, d.pieces, d.offered);
    s.covered_area_percent = d.percent;
    s.covered_area_by_parts_full = d.area;
    s.last_x = d.last_x;
    s.last_y = d.last_y;
    s.area_max1 = d.max1;
    s.area_max2 = d.max2;
    SetWastes(s, d.wastes);
}

// Results are seen from a: -1 means a is the better sheet, 1 the worse, 0 a tie.
struct CompareCase
{
    const char* why;
    Sheet a, b;
    // With one of the two set, the sheet's proportions choose between last_x and last_y. With both
    // false, the multi-stage rows, first_direction chooses.
    bool type0, type1;
    // In these rows waste_type 1 makes the end of the material count, while 0 skips that step.
    uint8_t waste_type, first_direction;
    int32_t percent_result; // CompareByPercent(a, b)
    int32_t area_result;    // CompareByArea(a, b)
};

TEST(SheetComparison, CasesTable)
{
    const Sheet base = {3000, 2000, 5, 10, 50.0, 3e6, 1000, 1000, 1e5, 5e4, 4};
    // Each call changes a fresh copy of base, so a row differs from base only in the fields its
    // lambda names.
    auto with = [&](auto change)
    {
        Sheet s = base;
        change(s);
        return s;
    };
    // The rows run roughly in the order of the decisions: empty sheets, all offered pieces placed,
    // coverage, end of material, first and second waste area, number of waste rectangles. A later
    // step counts only if the earlier ones tie. For example, 9 of 10 pieces at 40 percent loses to
    // 5 pieces at 50, because the piece count wins only when all 10 are placed.
    const std::vector<CompareCase> cases = {
        {"candidate without pieces is worse", with([](Sheet& s) { s.pieces = 0; }), base, true, false, 0, 0,
         1, 1},
        {"best without pieces: candidate better", base, with([](Sheet& s) { s.pieces = 0; }), true, false, 0,
         0, -1, -1},
        {"more pieces and all offered placed wins at once",
         with(
             [](Sheet& s)
             {
                 s.pieces = 10;
                 s.percent = 1.0;
                 s.area = 1.0;
             }),
         base, true, false, 0, 0, -1, -1},
        {"more pieces but not all offered: coverage decides",
         with(
             [](Sheet& s)
             {
                 s.pieces = 9;
                 s.percent = 40.0;
                 s.area = 2e6;
             }),
         base, true, false, 0, 0, 1, 1},
        {"higher coverage percent is better", with([](Sheet& s) { s.percent = 50.02; }), base, true, false, 0,
         0, -1, 0},
        {"percent within 0.01 is equal", with([](Sheet& s) { s.percent = 50.005; }), base, true, false, 0, 0,
         0, 0},
        {"larger covered area wins the area form", with([](Sheet& s) { s.area = 3e6 + 1.0; }), base, true,
         false, 0, 0, 0, -1},
        {"waste type 1, long sheet: smaller last_x wins", with([](Sheet& s) { s.last_x = 900; }), base, true,
         false, 1, 0, -1, -1},
        {"waste type 1, long sheet: larger last_x loses",
         with(
             [](Sheet& s)
             {
                 s.last_x = 1100;
                 s.last_y = 10;
             }),
         base, true, false, 1, 0, 1, 1},
        {"waste type 1, tall sheet: last_y decides",
         with(
             [](Sheet& s)
             {
                 s.length = 2000;
                 s.width = 3000;
                 s.last_x = 5000;
                 s.last_y = 900;
             }),
         with(
             [](Sheet& s)
             {
                 s.length = 2000;
                 s.width = 3000;
             }),
         false, true, 1, 0, -1, -1},
        {"waste type 1, square sheet: the smaller of last_x and last_y",
         with(
             [](Sheet& s)
             {
                 s.length = s.width = 2000;
                 s.last_x = 300;
                 s.last_y = 900;
             }),
         with(
             [](Sheet& s)
             {
                 s.length = s.width = 2000;
                 s.last_x = 500;
                 s.last_y = 500;
             }),
         true, false, 1, 0, -1, -1},
        {"waste type 1, multi-stage, first direction 0: last_y", with([](Sheet& s) { s.last_y = 1200; }),
         base, false, false, 1, 0, 1, 1},
        {"waste type 1, multi-stage, first direction 1: last_x",
         with(
             [](Sheet& s)
             {
                 s.last_y = 1200;
                 s.last_x = 800;
             }),
         base, false, false, 1, 1, -1, -1},
        {"waste type 0 ignores the end of material", with([](Sheet& s) { s.last_x = 10; }), base, true, false,
         0, 0, 0, 0},
        {"area form: another sheet size is worse after the end of material",
         with(
             [](Sheet& s)
             {
                 s.length = 2500;
                 s.max1 = 9e9;
             }),
         base, true, false, 0, 0, -1, 1},
        {"larger first waste area is better", with([](Sheet& s) { s.max1 = 1e5 + 1.0; }), base, true, false,
         0, 0, -1, -1},
        {"first waste area within 0.01 goes on to the second",
         with(
             [](Sheet& s)
             {
                 s.max1 = 1e5 + 0.005;
                 s.max2 = 4e4;
             }),
         base, true, false, 0, 0, 1, 1},
        {"fewer waste rectangles is better", with([](Sheet& s) { s.wastes = 3; }), base, true, false, 0, 0,
         -1, -1},
        {"more waste rectangles is worse", with([](Sheet& s) { s.wastes = 5; }), base, true, false, 0, 0, 1,
         1},
        {"all equal", base, base, true, false, 1, 0, 0, 0},
    };
    for (const CompareCase& c : cases)
    {
        // New solutions for each row, so no array or total is carried over from the row before.
        TRectSheetSolution a, b;
        Fill(a, c.a);
        Fill(b, c.b);
        EXPECT_EQ(
            TRectSheetSolution::CompareByPercent(a, b, c.type0, c.type1, c.waste_type, c.first_direction),
            c.percent_result)
            << c.why;
        EXPECT_EQ(TRectSheetSolution::CompareByArea(a, b, c.type0, c.type1, c.waste_type, c.first_direction),
                  c.area_result)
            << c.why;
    }
}

TEST(SheetComparison, EndOfMaterialDecidesInBothDirections)
{
    // On the 3000 x 2000 sheet last_x decides, 400 against 600, although last_y, 1500 against 100,
    // would favour the other sheet.
    const Sheet wide = {3000, 2000, 5, 10, 50.0, 3e6, 400, 1500, 1e5, 5e4, 4};
    const Sheet wide_later = {3000, 2000, 5, 10, 50.0, 3e6, 600, 100, 1e5, 5e4, 4};
    TRectSheetSolution a, b;
    Fill(a, wide);
    Fill(b, wide_later);
    EXPECT_EQ(TRectSheetSolution::CompareByPercent(a, b, true, false, 1, 0), -1);
    EXPECT_EQ(TRectSheetSolution::CompareByPercent(b, a, true, false, 1, 0), 1);
    // On the 2000 x 3000 sheet the roles swap: last_y decides, 400 against 600, against the advice
    // of last_x, 1500 to 100.
    Fill(a, {2000, 3000, 5, 10, 50.0, 3e6, 1500, 400, 1e5, 5e4, 4});
    Fill(b, {2000, 3000, 5, 10, 50.0, 3e6, 100, 600, 1e5, 5e4, 4});
    EXPECT_EQ(TRectSheetSolution::CompareByPercent(a, b, true, false, 1, 0), -1);
    EXPECT_EQ(TRectSheetSolution::CompareByPercent(b, a, true, false, 1, 0), 1);
}

// Places a straight cut at one position and spans it from one end to the other. A horizontal cut
// has its position in y1 and y2, a vertical one in x1 and x2.
TCutLine StageCut(bool horizontal, int32_t at, int32_t stage, int32_t from = 0, int32_t to = 1000)
{
    TCutLine c;
    c.stage = stage;
    c.thickness = 4;
    if (horizontal)
    {
        c.x1 = from;
        c.x2 = to;
        c.y1 = c.y2 = at;
    }
    else
    {
        c.y1 = from;
        c.y2 = to;
        c.x1 = c.x2 = at;
    }
    return c;
}

TEST(BuildOrderedCuts, SuccessiveDifferencesPerStageParity)
{
    TRectSheetSolution s;
    // Stage-1 vertical cuts at 100, 250, 400 with a stage-2 horizontal cut between them.
    SetCuts(s.layout, {StageCut(false, 100, 1), StageCut(false, 250, 1), StageCut(true, 300, 2, 100, 250),
                       StageCut(false, 400, 1)});
    // Entries keep the index of their cut, while the position becomes the distance from the
    // previous cut of that stage: 250 - 100 = 150 and 400 - 250 = 150. The last result shows that
    // the original 250 is subtracted, not the 150 already stored for that cut.
    s.BuildOrderedCuts();
    ASSERT_EQ(s.num_ordered_cuts, 4);
    EXPECT_EQ(s.ordered_cuts[0].x1, 100);
    EXPECT_EQ(s.ordered_cuts[1].x1, 150);
    EXPECT_EQ(s.ordered_cuts[1].x2, 150);
    EXPECT_EQ(s.ordered_cuts[3].x1, 150);
    EXPECT_EQ(s.ordered_cuts[3].x2, 150);
    EXPECT_EQ(s.ordered_cuts[2].y1, 300) << "stage 2 is not changed by stage-1 cuts";
    EXPECT_EQ(s.ordered_cuts[2].x1, 100);
    EXPECT_EQ(s.layout.cuts[1].x1, 250) << "the cut list itself is unchanged";
}

TEST(BuildOrderedCuts, WalkStopsAtALowerStage)
{
    TRectSheetSolution s;
    // From the stage-3 cut the walk stops at the later stage-1 cut, which keeps
    // its distance from the first stage-1 cut only.
    SetCuts(s.layout, {StageCut(true, 500, 1), StageCut(true, 200, 3), StageCut(true, 800, 1)});
    // The third cut becomes 800 - 500 = 300, measured from the first and not from the stage-3 cut
    // at 200 that stands between them. The cut at 200 stays, because 200 - 500 would be negative.
    s.BuildOrderedCuts();
    EXPECT_EQ(s.ordered_cuts[0].y1, 500);
    EXPECT_EQ(s.ordered_cuts[1].y1, 200) << "not beyond the earlier cut";
    EXPECT_EQ(s.ordered_cuts[2].y1, 300);
    EXPECT_EQ(s.ordered_cuts[2].y2, 300);
}

TEST(BuildOrderedCuts, EmptyCutListKeepsTheOldList)
{
    TRectSheetSolution s;
    SetCuts(s.layout, {StageCut(false, 100, 1)});
    s.BuildOrderedCuts();
    // Only the count is cleared. A caller that reuses a solution for a sheet without cuts
    // therefore still finds the previous ordered list after this call.
    s.layout.num_cuts = 0;
    s.BuildOrderedCuts();
    EXPECT_EQ(s.num_ordered_cuts, 1);
}

TEST(RectSheetSolution, AssignmentCopiesEverythingDeep)
{
    TRectSheetSolution source;
    Fill(source, {3000, 2000, 2, 4, 12.5, 7.5e5, 700, 800, 1e5, 5e4, 3});
    SetCuts(source.layout, {StageCut(false, 100, 1), StageCut(false, 300, 1)});
    source.BuildOrderedCuts();
    // The five totals are 1 to 5, so one left at its old value would change the sum 15 checked
    // below. Small whole numbers add exactly, which allows comparing with ==.
    source.cut_waste = 1.0;
    source.garbage_waste = 2.0;
    source.waste_surface = 3.0;
    source.cut_length = 4.0;
    source.area_max3 = 5.0;
    source.index_repository = 6;
    TRectSheetSolution copy;
    copy = source;
    EXPECT_TRUE(copy.layout == source.layout);
    EXPECT_EQ(copy.layout.offered_count, 4);
    ASSERT_EQ(copy.num_ordered_cuts, 2);
    // Different pointers show that the copy owns its list. With a shared array, both destructors
    // would work on the same memory.
    EXPECT_NE(copy.ordered_cuts, source.ordered_cuts);
    // The second ordered entry is the difference 300 - 100, so the derived list came across as
    // well as the cuts.
    EXPECT_EQ(copy.ordered_cuts[1].x1, 200);
    EXPECT_EQ(copy.last_x, 700);
    EXPECT_EQ(copy.last_y, 800);
    EXPECT_EQ(copy.covered_area_percent, 12.5);
    EXPECT_EQ(copy.cut_waste + copy.garbage_waste + copy.waste_surface + copy.cut_length + copy.area_max3,
              15.0);
    EXPECT_EQ(copy.index_repository, 6);
    // Through the reference this is a self-assignment. An operator that freed its arrays before
    // copying would lose the cuts and pieces here.
    TRectSheetSolution& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.num_ordered_cuts, 2);
    EXPECT_EQ(copy.layout.num_pieces, 2);
    TRectSheetSolution constructed(source);
    EXPECT_EQ(constructed.ordered_cuts[0].x1, 100);
}

TEST(RectSheetSolution, AssignmentKeepingTheOrderedCutsCopiesTheLayoutDeep)
{
    TRectSheetSolution source;
    Fill(source, {3000, 2000, 2, 4, 12.5, 7.5e5, 700, 800, 1e5, 5e4, 3});
    // A marker in one piece proves that the records themselves are copied and not just their
    // number.
    source.layout.pieces[1].x2 = 77;
    SetCuts(source.layout, {StageCut(false, 100, 1), StageCut(false, 300, 1)});
    source.BuildOrderedCuts();
    source.area_max3 = 5.0;
    source.cut_waste = 1.0;
    source.garbage_waste = 2.0;
    source.waste_surface = 3.0;
    source.cut_length = 4.0;
    source.index_repository = 6;
    TRectSheetSolution target;
    // The target gets one ordered cut at 50, unlike the source's two, so the check below can tell
    // whose list is there.
    SetCuts(target.layout, {StageCut(true, 50, 0)});
    target.BuildOrderedCuts();

    // Afterwards the target holds two layout cuts but one ordered cut. The two lists describe
    // different sheets until BuildOrderedCuts runs again.
    target.AssignExceptOrderedCuts(source);
    EXPECT_TRUE(target.layout == source.layout);
    EXPECT_NE(target.layout.pieces, source.layout.pieces) << "one owner per array";
    EXPECT_NE(target.layout.cuts, source.layout.cuts);
    EXPECT_NE(target.layout.wastes, source.layout.wastes);
    EXPECT_EQ(target.layout.pieces[1].x2, 77);
    EXPECT_EQ(target.layout.offered_count, 4);
    ASSERT_EQ(target.num_ordered_cuts, 1) << "the ordered cut list stays";
    EXPECT_EQ(target.ordered_cuts[0].y1, 50);
    EXPECT_EQ(target.last_x, 700);
    EXPECT_EQ(target.last_y, 800);
    EXPECT_EQ(target.covered_area_percent, 12.5);
    EXPECT_EQ(target.covered_area_by_parts_full, 7.5e5);
    EXPECT_EQ(target.area_max1 + target.area_max2 + target.area_max3, 1e5 + 5e4 + 5.0);
    EXPECT_EQ(target.cut_waste + target.garbage_waste + target.waste_surface + target.cut_length, 10.0);
    EXPECT_EQ(target.index_repository, 6);
    target.AssignExceptOrderedCuts(target);
    EXPECT_EQ(target.layout.num_pieces, 2) << "assigning to itself changes nothing";
}

TEST(RectSheetSolution, ArraysAllocateForTheStoredCountsGrowAndDetach)
{
    TRectSheetSolution s;
    // AllocateArrays takes its sizes from these counts, so they have to be set before the call.
    s.layout.num_cuts = 2;
    s.num_ordered_cuts = 1;
    s.layout.num_wastes = 3;
    s.layout.num_pieces = 2;
    s.covered_area_by_parts_full = 9.0;
    s.covered_area_percent = 9.0;
    s.area_max1 = s.area_max2 = s.area_max3 = 9.0;
    s.cut_waste = 9.0;
    s.AllocateArrays();
    ASSERT_NE(s.layout.cuts, nullptr);
    ASSERT_NE(s.ordered_cuts, nullptr);
    ASSERT_NE(s.layout.pieces, nullptr);
    ASSERT_NE(s.layout.wastes, nullptr);
    EXPECT_EQ(s.layout.wastes[2].source_rect, -1) << "records in their init state";
    EXPECT_EQ(s.covered_area_by_parts_full + s.covered_area_percent + s.area_max1 + s.area_max2 + s.area_max3,
              0.0);
    EXPECT_EQ(s.cut_waste, 9.0) << "only the first five totals are cleared";
    // The marker 5 is gone after the second call: allocating again gives new records and keeps
    // none of the old contents.
    s.layout.pieces[1].x2 = 5;
    s.AllocateArrays();
    EXPECT_EQ(s.layout.pieces[1].x2, 0) << "arrays held before are replaced (and freed)";

    s.layout.wastes[2].x2 = 8;
    // The argument is extra room, not a new size: 3 records in use plus 4 give 7, so index 6 is
    // the last one. The count stays at 3 and the records in use are kept.
    s.GrowWasteArray(4);
    EXPECT_EQ(s.layout.num_wastes, 3);
    EXPECT_EQ(s.layout.wastes[2].x2, 8);
    EXPECT_EQ(s.layout.wastes[6].source_rect, -1) << "room for four more";

    // The pointers are taken over before detaching, because DetachArrays sets them to null without
    // freeing. Taken later, the arrays would be lost; freed by both sides, they would be deleted
    // twice.
    std::unique_ptr<TCutLine[]> cuts(s.layout.cuts);
    std::unique_ptr<TCutLine[]> ordered(s.ordered_cuts);
    std::unique_ptr<TWasteRect[]> wastes(s.layout.wastes);
    std::unique_ptr<TPlacedPiece[]> pieces(s.layout.pieces);
    s.DetachArrays();
    EXPECT_EQ(s.layout.cuts, nullptr);
    EXPECT_EQ(s.ordered_cuts, nullptr);
    EXPECT_EQ(s.layout.wastes, nullptr);
    EXPECT_EQ(s.layout.pieces, nullptr);
    EXPECT_EQ(s.layout.num_wastes, 3) << "the counts stay";
    // The counts survived the detaching, so allocating again gives three new free rectangles, and
    // the marker 8 is not among them.
    s.AllocateArrays();
    EXPECT_EQ(s.layout.wastes[2].x2, 0);
}

TEST(RectSheetSolution, AddSlotsGrowCapacityNotCount)
{
    TRectSheetSolution s;
    // The new slot lies at index num_wastes, and the caller raises the count after filling it.
    // Without that step the next call would see no record in use to preserve.
    s.AddWasteSlot();
    s.layout.wastes[0].x2 = 5;
    s.layout.num_wastes = 1;
    s.AddWasteSlot();
    EXPECT_EQ(s.layout.num_wastes, 1);
    EXPECT_EQ(s.layout.wastes[0].x2, 5);
    EXPECT_EQ(s.layout.wastes[1].source_rect, -1) << "the new slot is initialised";
    s.AddCutSlot();
    EXPECT_EQ(s.layout.num_cuts, 0);
    // Writing to index 0 relies on the slot just added, since the count of cuts is still 0.
    s.layout.cuts[0].x1 = 3;
}

TEST(RectSheetSolution, DumpHasTwoBlanksInTheCoveredAreaLines)
{
    TRectSheetSolution s;
    s.covered_area_by_parts_full = 1.5;
    std::string out = CaptureDump([&](FILE* file) { s.Dump(file); });
    // The text is searched for and not compared as a whole, so other lines of the dump may change.
    // The two blanks before the equals sign are part of the format.
    EXPECT_NE(out.find("covered_area_by_parts_full  = 1.500000\n"), std::string::npos);
    EXPECT_NE(out.find("covered_area_percent  = 0.000000\n"), std::string::npos);
    EXPECT_NE(out.find("index_repository = -1\n"), std::string::npos);
}

TEST(RectSearchLayout, AllocateResetCopyAndFree)
{
    TRectSearchLayout a;
    a.layout.offered_count = 3;
    // Three offered pieces give 6 * 3 + 2 = 20 cuts and 8 * 3 + 4 = 28 free rectangles, the loop
    // limits used below.
    a.Allocate();
    // Reset marks each piece with -1, which differs from sheet number 0. The loop below checks
    // that for all three.
    a.Reset();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(a.piece_sheet[i], -1);
    // A search may fill the full capacities: 6n + 2 cuts, 8n + 4 free rectangles, n pieces.
    for (int32_t i = 0; i < 20; ++i)
        a.layout.cuts[i].x1 = i;
    for (int32_t i = 0; i < 28; ++i)
        a.layout.wastes[i].x1 = i;
    a.layout.num_cuts = 20;
    a.layout.num_wastes = 28;
    a.layout.num_pieces = 3;
    a.layout.pieces[2].x2 = 9;
    a.layout.sheet_length = 100;
    a.piece_sheet[1] = 0;
    a.last_x = 7;
    a.covered_area = 2.5;
    a.area_max2 = 1.0;

    TRectSearchLayout b;
    // b is made for the same three pieces, so it has room for all that a holds when it is copied.
    b.layout.offered_count = 3;
    b.Allocate();
    b.CopyFrom(a);
    EXPECT_EQ(b.layout.num_cuts, 20);
    EXPECT_EQ(b.layout.cuts[19].x1, 19);
    EXPECT_EQ(b.layout.wastes[27].x1, 27);
    EXPECT_EQ(b.layout.pieces[2].x2, 9);
    EXPECT_EQ(b.piece_sheet[1], 0);
    EXPECT_EQ(b.layout.sheet_length, 100);
    EXPECT_EQ(b.last_x, 7);
    EXPECT_EQ(b.covered_area, 2.5);
    EXPECT_EQ(b.area_max2, 1.0);
    b.CopyFrom(b);
    EXPECT_EQ(b.layout.num_cuts, 20);

    // Reset clears counts and totals and puts the marks back to -1, but the arrays stay allocated
    // for another search.
    a.Reset();
    EXPECT_EQ(a.layout.num_cuts + a.layout.num_wastes + a.layout.num_pieces + a.last_x, 0);
    EXPECT_EQ(a.piece_sheet[1], -1);
    EXPECT_EQ(a.covered_area, 0.0);
    a.Allocate(); // again: the earlier arrays are freed, not leaked
    a.FreeArrays();
    EXPECT_EQ(a.layout.cuts, nullptr);
    EXPECT_EQ(a.piece_sheet, nullptr);
    // Freeing also clears offered_count, so it has to be set again before the next Allocate.
    EXPECT_EQ(a.layout.offered_count, 0);
}

// Every record a search of n offered pieces may use (6n + 2 cuts, 8n + 4
// free rectangles, n pieces and their sheet marks) is as its constructor
// makes it.
::testing::AssertionResult ReadsAsNew(const TRectSearchLayout& s, int32_t n)
{
    // Comparing with constructed records avoids listing default values here, so a changed default
    // needs no change in this helper. The arrays must have been made for at least n pieces,
    // because the loops read up to the full capacity.
    const TWasteRect fresh_waste;
    const TCutLine fresh_cut;
    const TPlacedPiece fresh_piece;
    for (int32_t i = 0; i < 6 * n + 2; ++i)
        if (!(s.layout.cuts[i] == fresh_cut))
            return ::testing::AssertionFailure() << "cut " << i;
    for (int32_t i = 0; i < 8 * n + 4; ++i)
        if (!(s.layout.wastes[i] == fresh_waste))
            return ::testing::AssertionFailure() << "free rectangle " << i;
    // Newly made sheet marks are 0 and not -1. The -1 comes from Reset, so this check belongs
    // before that call.
    for (int32_t i = 0; i < n; ++i)
        if (!(s.layout.pieces[i] == fresh_piece) || s.piece_sheet[i] != 0)
            return ::testing::AssertionFailure() << "piece " << i;
    return ::testing::AssertionSuccess();
}

// The core keeps a search layout's arrays from sheet to sheet: whatever the
// last search left in them, the next search must find its records as new
// ones, within the full capacities of its own piece count.
TEST(RectSearchLayout, KeptArraysReadAsNewOnes)
{
    struct TCase
    {
        int32_t offered;
        int32_t handed_back; // free rectangles a search hands back
        const char* reason;
    };
    // The rows depend on their order. Five pieces need 32 cuts and 44 free rectangles, three need
    // 20 and 28, so the second row fits what is there. Handing back 50 exceeds both, and seven
    // pieces need 44 and 60.
    const std::vector<TCase> cases = {
        {5, 10, "first job: new arrays"},
        {3, 4, "a smaller job: the arrays are kept"},
        {3, 50, "more free rectangles handed back than the array holds"},
        {3, 0, "none handed back"},
        {7, 12, "a larger job: larger arrays"},
    };
    // One layout lives through all rows, so each call meets what the previous search left in the
    // arrays.
    TRectSearchLayout s;
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        s.layout.offered_count = c.offered;
        s.AllocateReusing();
        const int32_t n = c.offered;
        // This has to come before the loops below, which overwrite the records on purpose so that
        // the next row starts from used ones.
        ASSERT_TRUE(ReadsAsNew(s, n));
        // A search fills every record it may use, then hands its free
        // rectangles back.
        for (int32_t i = 0; i < 6 * n + 2; ++i)
            s.layout.cuts[i].x1 = 100 + i;
        for (int32_t i = 0; i < 8 * n + 4; ++i)
            s.layout.wastes[i].x1 = 200 + i;
        for (int32_t i = 0; i < n; ++i)
        {
            s.layout.pieces[i].x2 = 300 + i;
            s.piece_sheet[i] = 1;
        }
        // For 0 rectangles the vector is empty and data() may be null, so TakeWastes must manage
        // without reading from it.
        std::vector<TWasteRect> back(static_cast<size_t>(c.handed_back));
        for (int32_t i = 0; i < c.handed_back; ++i)
            back[i].y2 = 400 + i;
        // The vector goes on owning its memory and frees it at the end of the row, so the layout
        // must not keep this pointer as its own array.
        s.TakeWastes(back.data(), c.handed_back);
        for (int32_t i = 0; i < c.handed_back; ++i)
            EXPECT_EQ(s.layout.wastes[i].y2, 400 + i);
    }
}

// The core and its searches make these arrays for every offered piece (a
// million pieces: 8,000,004 free rectangles each). A stop asked before the
// arrays are made makes none; one asked before kept arrays are made new again
// leaves their records as they were. Either way the next call, without a
// stop, gives arrays that read as new ones.
TEST(RectSearchLayout, AStopLeavesNoRecordMadeAndTheNextCallMakesThemAll)
{
    struct TCase
    {
        int32_t held;    // pieces the arrays were made for before; 0: none
        int32_t offered; // pieces the call is for
        bool kept;       // the arrays held are the ones kept
        const char* why;
    };
    // Arrays for 6 pieces hold 38 cuts and 52 free rectangles, enough for the 26 and 36 that 4
    // pieces need. Arrays for 4 cannot serve 9, which need 56 and 76.
    const std::vector<TCase> cases = {
        {0, 6, false, "no arrays yet"},
        {6, 4, true, "arrays large enough: kept, records not made new"},
        {4, 9, false, "arrays too small: freed, none made"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TRectSearchLayout s;
        // Every record gets a marker value, so that a single one made new despite the stop can be
        // found afterwards.
        if (c.held > 0)
        {
            s.layout.offered_count = c.held;
            ASSERT_TRUE(s.AllocateReusing());
            for (int32_t i = 0; i < 6 * c.held + 2; ++i)
                s.layout.cuts[i].x1 = 100;
            for (int32_t i = 0; i < 8 * c.held + 4; ++i)
                s.layout.wastes[i].x1 = 200;
            for (int32_t i = 0; i < c.held; ++i)
            {
                s.layout.pieces[i].x2 = 300;
                s.piece_sheet[i] = 1;
            }
        }
        // The address tells kept arrays from replaced ones, which the contents alone would not
        // show.
        const TWasteRect* wastes_before = s.layout.wastes;
        // A value other than 0 asks for the stop, so the request is already there when
        // AllocateReusing begins. Setting it to 0 below withdraws it.
        TRunStop stop{1};
        s.layout.offered_count = c.offered;
        EXPECT_FALSE(s.AllocateReusing(&stop));
        if (c.kept)
        {
            EXPECT_EQ(s.layout.wastes, wastes_before);
            // Counts the records that lost their marker. One sum over cuts, free rectangles,
            // pieces and sheet marks replaces hundreds of single expectations.
            int32_t made_new = 0;
            for (int32_t i = 0; i < 6 * c.offered + 2; ++i)
                made_new += s.layout.cuts[i].x1 != 100;
            for (int32_t i = 0; i < 8 * c.offered + 4; ++i)
                made_new += s.layout.wastes[i].x1 != 200;
            for (int32_t i = 0; i < c.offered; ++i)
                made_new += (s.layout.pieces[i].x2 != 300) + (s.piece_sheet[i] != 1);
            EXPECT_EQ(made_new, 0);
        }
        else
        {
            EXPECT_EQ(s.layout.cuts, nullptr);
            EXPECT_EQ(s.layout.wastes, nullptr);
            EXPECT_EQ(s.layout.pieces, nullptr);
            EXPECT_EQ(s.piece_sheet, nullptr);
        }
        // In the two rows that end with null arrays, Reset has to cope with having nothing to
        // mark.
        s.Reset(); // what the core does after the call, stopped or not

        stop = 0;
        // The size is stated again before the second call, because AllocateReusing works from
        // offered_count as it stands.
        s.layout.offered_count = c.offered;
        // In the kept row this call has to renew the records marked 100, 200 and 300, so a stopped
        // call must not leave them noted as new.
        ASSERT_TRUE(s.AllocateReusing(&stop));
        const int32_t n = c.offered;
        ASSERT_TRUE(ReadsAsNew(s, n));
    }
}

TEST(RemoveEmptyWastes, KeepsOrderOfTheOthers)
{
    TRectSearchLayout s;
    s.layout.offered_count = 1;
    s.Allocate();
    // Either side being 0 makes a rectangle empty: indices 1 and 2 have no width, index 4 no
    // length. That leaves 0 and 3, and x1 carries the old index so their order can be checked.
    const int32_t widths[] = {5, 0, 0, 7, 3};
    const int32_t lengths[] = {10, 10, 10, 10, 0};
    for (int32_t i = 0; i < 5; ++i)
    {
        s.layout.wastes[i].width = widths[i];
        s.layout.wastes[i].length = lengths[i];
        s.layout.wastes[i].x1 = i;
    }
    s.layout.num_wastes = 5;
    s.RemoveEmptyWastes();
    ASSERT_EQ(s.layout.num_wastes, 2);
    EXPECT_EQ(s.layout.wastes[0].x1, 0);
    EXPECT_EQ(s.layout.wastes[1].x1, 3);
}

// Asks whether piece i, keeping its size but moved to (x, y), stays clear of the pieces after it
// in the list. Being apart along one axis is enough.
TEST(PieceClearOfLaterPieces, CentreDistancesAgainstLaterPiecesOnly)
{
    TSheetLayout layout;
    layout.num_pieces = 3;
    layout.pieces = new TPlacedPiece[3];
    layout.pieces[0] = MakePlacedPiece(0, 0, 100, 100);
    layout.pieces[1] = MakePlacedPiece(200, 0, 300, 100);
    layout.pieces[2] = MakePlacedPiece(500, 500, 600, 600);
    struct Case
    {
        const char* why;
        int32_t i, x, y, gap;
        bool clear;
    };
    // Piece 0 at x = 100 has its centre at 150, and piece 1 has its at 250. The distance 100
    // equals the two half lengths 50 + 50, so they only touch and count as clear; with a gap of 4
    // it would have to be 104. In the fourth row x coincides with piece 1, but y = 104 leaves
    // exactly 4 units below its end at 100.
    const Case cases[] = {
        {"touching the next piece along x with no gap is clear", 0, 100, 0, 0, true},
        {"overlapping the next piece", 0, 150, 0, 0, false},
        {"a gap of 4 needs 4 more units", 0, 100, 0, 4, false},
        {"clear of the gap along y", 0, 200, 104, 4, true},
        {"earlier pieces are not looked at", 2, 0, 0, 0, true},
        {"the last piece has no later piece", 2, 200, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieceClearOfLaterPieces(layout, c.i, c.x, c.y, c.gap), c.clear) << c.why;
}

} // namespace
