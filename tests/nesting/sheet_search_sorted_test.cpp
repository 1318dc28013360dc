/*
 * Runs one nester on the first stock of a problem and judges the layout it leaves. NestFirstSheet
 * goes through the steps of a run up to one recorded sheet: prepare, select candidates, nest,
 * record, map to the starting corner, read back. What it finds goes into a TSheetRun, so the tests
 * can check validity, pairs, reports and positions after the engine has released its work. The
 * last test shuffles an order in blocks and needs no engine.
 */
#include "tests/support/nesting/layout_checks.h"
#include "nesting_problems.h"

#include "nesting/layout_evaluation.h"
#include "nesting/nesting_engine.h"
#include "nesting/sheet_recording.h"
#include "nesting/sheet_search.h"
#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

const double k_check_tol = 0.02;

enum class t_nester
{
    sorted_search,  // SearchSheetOrdersSorted
    pair_evaluation // one EvaluateSolutionWithPairs of the identity order
};

// stop_after is set by the test before the run; the other fields are filled by NestFirstSheet and
// the progress callback.
struct TSheetRun
{
    TCheckLayout layout;
    int32_t reports = 0;
    int32_t stop_after = 0; // Stop from the progress slot at this report (0 never)
    int32_t candidates = 0;
    std::vector<double> positions; // x, y of every placed piece of the first sheet, in order
    int32_t pairs = 0;             // neighbouring pieces of one part placed at their pair record's offset
};

struct TStopper
{
    TSheetRun* run;
    TNestingEngine* engine;
};

// The count goes up before the comparison, so the first report is number 1 and a stop_after of 0
// never matches. The callback just raises the stop byte; the search has to notice it and end by
// itself.
void OnReportAndStop(void* context)
{
    TStopper* s = static_cast<TStopper*>(context);
    s->run->reports++;
    if (s->run->reports == s->run->stop_after)
        s->engine->stop_byte = 1;
}

// Prepares the problem defined on o as a run does, nests the first stock of
// the order with the given nester, records the sheet as the sheet loop does
// and reads the result back through the component's readers.
void NestFirstSheet(TTrueShapeOptimizer& o, t_nester nester, TSheetRun& run, uint8_t scan_mode = 0)
{
    TNestingEngine& e = o.engine;
    // Both bytes are cleared for the run and set to 1 again at its end. The srand below comes
    // before the preparation, so that later draws start from the problem's seed.
    e.stop_byte = 0;
    e.preparation_byte = 0;
    srand(static_cast<unsigned>(e.parameters.random_seed));
    e.PrepareNesting(nullptr);
    ASSERT_EQ(0, e.preparation_byte);
    e.results.ResetForRun(e.parts.count, e.stocks.count);

    std::vector<int32_t> candidates(e.parts.count);
    int32_t count = 0;
    uint8_t all_circles = 0;
    uint8_t no_multi = 0;
    SelectSheetCandidates(e.results, e.parts, e.stocks, e.part_order, e.stock_order, 0, candidates.data(),
                          count, all_circles, no_multi, e.parameters.precision, e.refused_parts);
    run.candidates = count;
    const int32_t stock_index = e.stock_order[0];
    const TNestStock& stock = e.stocks.stocks[stock_index];
    TSheetSolution best;
    best.Allocate(e.parts.parts, candidates.data(), count);
    if (nester == t_nester::sorted_search)
    {
        TStopper stopper{&run, &e};
        TNestCallback slot;
        slot.Set(&OnReportAndStop, &stopper);
        e.SearchSheetOrdersSorted(e.parts, stock, e.parameters, candidates.data(), count, nullptr, slot, best,
                                  e.preparation_byte, e.stop_byte, e.scale);
    }
    else
    {
        best.scan_mode = scan_mode;
        EvaluateSolutionWithPairs(best, e.parts, e.part_order, stock, candidates.data(), count, e.parameters,
                                  e.plain_grids, e.offset_grids, e.stock_grids, e.work_grid,
                                  e.parameters.resolution, e.scale);
    }
    for (int32_t i = 0; i < best.placed; i++)
    {
        run.positions.push_back(best.pieces[i].position.x);
        run.positions.push_back(best.pieces[i].position.y);
    }
    for (int32_t i = 0; i + 1 < best.placed; i++)
    {
        const TNestPlacedPiece& a = best.pieces[i];
        const TNestPlacedPiece& b = best.pieces[i + 1];
        const TNestPart& part = e.parts.parts[a.index];
        if (!part.pair_table || part.pair_table[0].grid_index < 0 ||
            !part.Equals(e.parts.parts[b.index], 1, 1e-6))
            continue;
        const TNestPairOrientation& pair = part.pair_table[0];
        // offset_x is stored scaled and offset_y in rows, hence the two conversions: 10 rows at
        // resolution 0.5 are 5 units. The tolerance is tight because the second piece is expected
        // exactly at the record's offset.
        const bool at_offset =
            std::fabs(b.position.x - a.position.x - pair.offset_x / e.scale) < 1e-9 &&
            std::fabs(b.position.y - a.position.y - pair.offset_y * e.parameters.resolution) < 1e-9;
        if (at_offset && a.rotation_index == pair.relative_rotation_index1 && a.mirrored == pair.mirrored1 &&
            b.rotation_index == pair.relative_rotation_index2 && b.mirrored == pair.mirrored2)
        {
            run.pairs++;
            // Skips the second piece, so that no piece is counted in two pairs.
            i++;
        }
    }
    if (best.placed > 0)
    {
        // The new sheet's index is the count before AppendSheet adds it, so this line has to stay
        // ahead of that call.
        e.results.stock_sheet[stock_index] = e.results.sheets.count;
        TNestSheetResult* sheet = new TNestSheetResult();
        sheet->AllocatePieces(best.placed);
        // The variants must be those the pieces were laid with, plain or grown, or the recorded
        // outlines would not match their rasters.
        BuildSheetResult(best, e.results, e.parts.parts, e.stocks.stocks, *sheet, stock_index, e.parameters,
                         e.frame_mirrored, e.frame_turned,
                         e.parameters.ScansPlainOutlines() ? &e.plain_grids.variants
                                                           : &e.offset_grids.variants);
        sheet->stock_index = stock_index;
        e.results.total_placed_area += sheet->placed_area;
        e.results.placed_count += sheet->count;
        e.results.AppendSheet(sheet);
    }
    e.MapLayoutToStartingCorner();
    e.stop_byte = 1;
    e.preparation_byte = 1;
    e.ReleaseOrders();
    // The layout is read out after the mapping, so the tests see it from the chosen starting
    // corner, and before the work is released.
    run.layout = ReadLayout(o);
    e.ReleaseWork();
}

// The last number of each entry is its count of copies: 7, 4, 3 and 2, so 16 parts in all. Odd
// counts leave one copy without a partner.
std::vector<TTestPart> PairingParts()
{
    return {
        {TTestPart::l_shape, 24, 24, 90, 1, 7},
        {TTestPart::rectangle, 30, 12, 90, 0, 4},
        {TTestPart::ring, 20, 0, 90, 0, 3},
        {TTestPart::arc_top, 20, 10, 180, 0, 2},
    };
}

void ExpectValid(const TSheetRun& run, double gap, const std::string& what)
{
    const std::vector<std::string> failures = CheckLayout(run.layout, gap, k_check_tol);
    EXPECT_TRUE(failures.empty()) << what << ":\n" << JoinFailures(failures);
}

TEST(PairEvaluation, CopiesGoInPairsAndTheLayoutIsValid)
{
    struct Case
    {
        const char* why;
        double cutter;
        int8_t cutter_type;
        uint8_t scan_mode;
    };
    const std::vector<Case> cases = {
        {"no cutter, lowest bottom", 0.0, 0, 0},
        {"no cutter, lowest top", 0.0, 0, 1},
        {"grown outlines", 1.0, 0, 0},
        {"rounded cutter: plain grids scanned, stamps moved back", 1.0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_CutterDiameter(c.cutter);
        o.set_CutterType(c.cutter_type);
        o.set_Resolution(0.5);
        DefineProblem(o, PairingParts(), {{false, 150, 90}});
        TSheetRun run;
        NestFirstSheet(o, t_nester::pair_evaluation, run, c.scan_mode);
        EXPECT_EQ(run.layout.placed_parts, run.candidates) << "the sheet holds them all";
        ExpectValid(run, c.cutter, c.why);
        // Half of 7, 4, 3 and 2, each rounded down, gives 7 pairs. The number is certain only
        // because the check above has found all the copies on the sheet.
        EXPECT_EQ(run.pairs, 3 + 2 + 1 + 1) << "every two copies of a part went as a pair";
    }
}

TEST(PairEvaluation, ScanModeOtherThanZeroOrOnePlacesNothing)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, PairingParts(), {{false, 150, 90}});
    TSheetRun run;
    NestFirstSheet(o, t_nester::pair_evaluation, run, 2);
    EXPECT_EQ(0, run.layout.placed_parts);
}

TEST(SortedSearch, FindsAValidLayoutAndRepeatsItForTheSameSeed)
{
    std::vector<double> first_positions;
    for (int repeat = 0; repeat < 2; repeat++)
    {
        TTrueShapeOptimizer o;
        o.set_OptimizationLevel(3);
        o.set_CutterDiameter(0.5);
        o.set_Resolution(0.5);
        o.set_RandomSeed(11);
        DefineProblem(o, PairingParts(), {{false, 150, 90}});
        TSheetRun run;
        NestFirstSheet(o, t_nester::sorted_search, run);
        ASSERT_GT(run.layout.placed_parts, 0);
        ExpectValid(run, 0.5, "sorted search");
        // The sum is 20: four reports for the first population of three, then four for each of
        // four generations.
        EXPECT_GE(run.reports, 3 + 1 + 4 * 4) << "three members, then at least four generations of three";
        // Positions are compared as exact doubles, so any source of chance besides the seeded rand
        // would break the second round.
        if (repeat == 0)
            first_positions = run.positions;
        else
            EXPECT_EQ(first_positions, run.positions) << "the same seed gives the same layout";
    }
}

TEST(SortedSearch, StopKeepsTheBestFoundSoFar)
{
    struct Case
    {
        const char* why;
        int32_t stop_after;
        int32_t reports; // the search ends after this many reports
    };
    // Level 4 gives a first population of four, so report 2 falls inside it and report 6 after it.
    // In both cases one more report follows the stop before the search ends.
    const std::vector<Case> cases = {
        {"in the first population: the generations never start", 2, 3},
        {"in a generation: the rest of it is skipped", 6, 7},
    };
    for (const Case& c : cases)
    {
        TTrueShapeOptimizer o;
        o.set_OptimizationLevel(4);
        DefineProblem(o, PairingParts(), {{false, 150, 90}});
        TSheetRun run;
        run.stop_after = c.stop_after;
        NestFirstSheet(o, t_nester::sorted_search, run);
        EXPECT_EQ(c.reports, run.reports) << c.why;
        EXPECT_GT(run.layout.placed_parts, 0) << c.why;
        ExpectValid(run, 0.0, c.why);
    }
}

TEST(BlockShuffle, KeepsEveryPositionInItsBlock)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> ends;
        std::vector<std::vector<int32_t>> blocks; // the positions each block holds afterwards
    };
    // Ends are inclusive: {2, 5, 9} gives the blocks 0 to 2, 3 to 5 and 6 to 9. In the last case
    // the 2 after 4 is passed over, so the next block still starts at 5 and runs to 9.
    const std::vector<Case> cases = {
        {"three blocks", {2, 5, 9}, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}}},
        {"a last end beyond the order is cut to it", {3, 40}, {{0, 1, 2, 3}, {4, 5, 6, 7, 8, 9}}},
        {"positions after the last end stay", {4}, {{0, 1, 2, 3, 4}, {5}, {6}, {7}, {8}, {9}}},
        {"an end that does not rise is skipped", {4, 2, 9}, {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        srand(5);
        // The shuffles run on top of each other, which gives a position 20 chances to leave its
        // block. The order inside a block is not checked, as each block is sorted before it is
        // compared.
        for (int repeat = 0; repeat < 20; repeat++)
            ShuffleOrderInBlocks(order.data(), 10, c.ends.data(), static_cast<int32_t>(c.ends.size()));
        size_t at = 0;
        for (const std::vector<int32_t>& block : c.blocks)
        {
            std::vector<int32_t> got(order.begin() + at, order.begin() + at + block.size());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(block, got) << c.why << ", block from " << at;
            at += block.size();
        }
    }
}

} // namespace
