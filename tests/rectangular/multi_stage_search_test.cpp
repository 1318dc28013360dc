/*
 * Drives the multi-stage search on small sets of pieces and checks its layouts, its progress
 * calls, the draws of its mutation and its two comparisons. The layout tests go through StageRun,
 * which fills the parameters, prepares the result and passes the log as progress context;
 * afterwards they read result, log and stop flag from the same object. Repeatability is judged by
 * a second run with equal input. The mutation and comparison tests leave the search out and call
 * static functions on individuals built by hand.
 */
#include "rectangular/search/multi_stage_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "search_layout_checks.h"
#include "search_test_pieces.h"

namespace
{

using ProgressLog = SearchProgressLog<TMultiStageSearch>;

// Keeps the search and its result together after the run, so a second Run on the same object meets
// the arrays of the first. Run does not reset log.calls, so a test that counts calls needs a new
// StageRun.
struct StageRun
{
    TMultiStageSearch search;
    TRectSearchLayout result;
    TFactorPairTable table;
    ProgressLog log;

    void Run(const std::vector<TRectDemandPiece>& pieces, const TRectRepositoryPiece& sheet, int32_t level,
             int32_t generations, int32_t seed, int32_t stages, uint8_t first, uint8_t strips,
             uint8_t waste_type = 0)
    {
        TRectangularParameters& p = search.parameters;
        p.cutter_thickness = 4;
        // The longer sheet side plus the cutter thickness of 4, so the length limit leaves room
        // for a cut along the whole sheet: 2440 x 1220 gives 2444.
        p.maximal_cut_length = (sheet.length > sheet.width ? sheet.length : sheet.width) + 4;
        p.minimal_break_width = 0;
        p.minimal_break_length_2d = 0;
        p.optimization_level = level;
        p.random_seed = seed;
        p.number_of_stages = stages;
        p.first_direction_multi_stages = first;
        p.single_piece_strips = strips;
        p.waste_type = waste_type;
        search.generation_limit = generations;
        search.mutation_rate = 0.2;
        const int32_t n = static_cast<int32_t>(pieces.size());
        // The count goes in before Allocate, which takes no size argument, and Reset follows once
        // the arrays exist.
        result.layout.offered_count = n;
        result.Allocate();
        result.Reset();
        // Count gets &log as its context, so the log has to point at its search before the run
        // makes its first progress call.
        log.search = &search;
        search.Run(result, pieces.data(), n, sheet, 0, n, table, ProgressLog::Count, &log);
    }
};

// Compares the counts first, so that the loops stay inside both arrays. Piece index and cut stage
// are compared on their own besides the operators; wastes are compared by number.
bool SameLayout(const TSheetLayout& a, const TSheetLayout& b)
{
    if (a.num_pieces != b.num_pieces || a.num_cuts != b.num_cuts || a.num_wastes != b.num_wastes)
        return false;
    for (int32_t i = 0; i < a.num_pieces; ++i)
        if (a.pieces[i] != b.pieces[i] || a.pieces[i].index != b.pieces[i].index)
            return false;
    for (int32_t i = 0; i < a.num_cuts; ++i)
        if (a.cuts[i] != b.cuts[i] || a.cuts[i].stage != b.cuts[i].stage)
            return false;
    return true;
}

// Length, width, allow_rotation and number of pieces per row, 21 pieces together. Their area of
// 3,602,500 exceeds the 2,976,800 of a 2440 x 1220 sheet, so the search has to choose which pieces
// to place.
const std::vector<std::vector<int32_t>> k_mixed = {
    {1300, 500, 1, 2}, {600, 400, 1, 5}, {800, 200, 0, 3}, {300, 300, 1, 4}, {250, 150, 255, 7},
};

TEST(MultiStageSearch, SameSeedGivesTheSameSoundStagedLayout)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces(k_mixed, 2000);
    TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    // Trims on two sides make the sheet less regular; the area balance further down still counts
    // the full sheet.
    sheet.trim.right = 10;
    sheet.trim.bottom = 10;
    struct Case
    {
        const char* why;
        int32_t level, stages;
        uint8_t first, strips, waste_type;
    };
    const std::vector<Case> cases = {
        {"level 1, two stages, rows first", 1, 2, 0, 0, 0},
        {"level 3 sorts slots 5 and 6; three stages, columns first", 3, 3, 1, 0, 0},
        {"strips of one piece", 2, 3, 0, 1, 0},
        {"waste at the end, one stage", 2, 1, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Two separate objects with the same seed 21: a difference between their layouts would
        // mean that something besides the input and the seed steers the search.
        StageRun first;
        StageRun second;
        first.Run(pieces, sheet, c.level, 5, 21, c.stages, c.first, c.strips, c.waste_type);
        second.Run(pieces, sheet, c.level, 5, 21, c.stages, c.first, c.strips, c.waste_type);
        SCOPED_TRACE(c.why);
        const TSheetLayout& layout = first.result.layout;
        EXPECT_EQ(LayoutProblems(layout, sheet), "");
        EXPECT_DOUBLE_EQ(first.result.covered_area, PieceArea(layout));
        EXPECT_DOUBLE_EQ(first.result.free_area, FreeArea(layout));
        // Pieces, free rectangles and saw kerf have to add up to the untrimmed sheet, so a lost
        // strip or an overlap shows here even if the single areas look plausible.
        EXPECT_DOUBLE_EQ(PieceArea(layout) + FreeArea(layout) + KerfArea(layout), 2440.0 * 1220.0);
        // Counts the pieces assigned to sheet 0. An unplaced piece must hold some other value, or
        // the count would exceed the pieces in the layout.
        int32_t marked = 0;
        for (size_t k = 0; k < pieces.size(); ++k)
            marked += first.result.piece_sheet[k] == 0 ? 1 : 0;
        EXPECT_EQ(marked, layout.num_pieces);
        // Two empty layouts would also be equal, so the comparison below needs a layout with
        // several pieces to mean something.
        EXPECT_GT(layout.num_pieces, 3);
        EXPECT_TRUE(SameLayout(layout, second.result.layout));
        EXPECT_EQ(first.search.stop_flag, 1);
    }
}

// The core runs one search object sheet after sheet, and the search keeps its
// layout arrays and best record from run to run: whatever an earlier job
// left in them, each layout must be that of a new search.
TEST(MultiStageSearch, KeptArraysGiveTheLayoutOfANewSearch)
{
    struct Job
    {
        const char* why;
        std::vector<std::vector<int32_t>> groups;
        int32_t level, stages;
        uint8_t strips;
    };
    const std::vector<std::vector<int32_t>> larger = {
        {1300, 500, 1, 2}, {600, 400, 1, 5}, {800, 200, 0, 3},
        {300, 300, 1, 4},  {250, 150, 1, 7}, {400, 120, 1, 9},
    };
    // The order of the jobs matters: the piece counts run 21, 5, 30, 21, 0, 21, so the kept arrays
    // are first too large, then too small, then left over from an empty run. The last job repeats
    // the first to show that nothing in between left a trace.
    const std::vector<Job> jobs = {
        {"first job: new arrays", k_mixed, 2, 3, 0},
        {"fewer pieces: the arrays are kept", {{600, 400, 1, 3}, {250, 150, 1, 2}}, 1, 2, 0},
        {"more pieces than before: the arrays grow", larger, 3, 3, 0},
        {"strips of one piece after blocks", k_mixed, 2, 3, 1},
        {"no pieces", {}, 1, 2, 0},
        {"the first job again", k_mixed, 2, 3, 0},
    };
    const TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    // Declared outside the loop so that its search lives through the whole list of jobs, while the
    // object it is compared with is built anew for each job.
    StageRun reused;
    for (const Job& job : jobs)
    {
        SCOPED_TRACE(job.why);
        const std::vector<TRectDemandPiece> pieces = MakePieces(job.groups, 2000);
        reused.Run(pieces, sheet, job.level, 5, 9, job.stages, 0, job.strips);
        StageRun fresh;
        fresh.Run(pieces, sheet, job.level, 5, 9, job.stages, 0, job.strips);
        const TSheetLayout& layout = reused.result.layout;
        EXPECT_EQ(LayoutProblems(layout, sheet), "");
        EXPECT_TRUE(SameLayout(layout, fresh.result.layout));
        EXPECT_EQ(layout.num_wastes, fresh.result.layout.num_wastes);
        EXPECT_DOUBLE_EQ(reused.result.covered_area, fresh.result.covered_area);
        EXPECT_DOUBLE_EQ(reused.result.free_area, fresh.result.free_area);
    }
}

// With no pieces the data pointer may be null and the count is 0. The result must still be a
// complete layout: the whole 1000 x 500 sheet as one waste.
TEST(MultiStageSearch, NoPiecesGiveTheEmptySheet)
{
    StageRun run;
    run.Run({}, MakeSheet(1000, 500), 1, 2, 0, 2, 0, 0);
    EXPECT_EQ(run.result.layout.sheet_length, 1000);
    EXPECT_EQ(run.result.layout.sheet_width, 500);
    EXPECT_EQ(run.result.layout.num_pieces, 0);
    // Asserted, not just expected, because the next lines read wastes[0].
    ASSERT_EQ(run.result.layout.num_wastes, 1);
    EXPECT_EQ(run.result.layout.wastes[0].x2, 1000);
    EXPECT_EQ(run.result.layout.wastes[0].y2, 500);
    EXPECT_EQ(run.log.calls, 2 + 2) << "two calls before the generations, one per generation";
    EXPECT_EQ(run.search.stop_flag, 1);
}

TEST(MultiStageSearch, ProgressTwiceBeforeTheGenerationsThenOncePerGeneration)
{
    // One piece as long as the sheet: no generation can improve, so the run
    // ends after G generations.
    const std::vector<TRectDemandPiece> pieces = MakePieces({{1000, 250, 0, 1}}, 2000);
    for (int32_t limit : {0, 1, 4})
    {
        // A new object per limit, so the calls counted belong to one run: limits 0, 1 and 4 give
        // 2, 3 and 6.
        StageRun run;
        run.Run(pieces, MakeSheet(1000, 500), 1, limit, 0, 2, 0, 0);
        EXPECT_EQ(run.log.calls, 2 + limit) << "limit " << limit;
        EXPECT_EQ(run.result.layout.num_pieces, 1);
    }
}

// The limit of 50 generations would lead to many more calls, so a count of exactly 3 shows that no
// further call follows the stop. The result must be a sound layout even so.
TEST(MultiStageSearch, StopInsideProgressEndsTheRun)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces(k_mixed, 2000);
    StageRun run;
    run.log.stop_at = 3; // the end of the first generation
    run.Run(pieces, MakeSheet(2440, 1220), 2, 50, 4, 2, 0, 0);
    EXPECT_EQ(run.log.calls, 3);
    EXPECT_EQ(LayoutProblems(run.result.layout, MakeSheet(2440, 1220)), "");
}

TEST(MultiStageSearch, AFullSheetDoesNotEndTheSearchEarly)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces({{500, 500, 1, 2}}, 2000);
    StageRun run;
    // 500 + 4 + 500 = 1004, so nothing is left to gain after the first layout; the four calls show
    // that both generations run all the same.
    run.Run(pieces, MakeSheet(1004, 500), 1, 2, 0, 2, 0, 0); // the two pieces fill the sheet with the kerf
    EXPECT_EQ(run.result.layout.num_pieces, 2);
    EXPECT_EQ(run.log.calls, 2 + 2);
}

// Checks how many random values a mutation uses, which matters because one draw more or less would
// shift every later decision of a seeded run. The second half checks which genes mutation may
// change.
TEST(MultiStageSearch, MutationDrawsAndProtectedGenes)
{
    struct Case
    {
        const char* why;
        double rate;
        int32_t slot;
        int32_t draws;
    };
    // Ten pieces. Each step draws k and one unused value; from slot 5 on also
    // the two order places.
    const std::vector<Case> cases = {
        {"n x rate = 0.4: one step", 0.04, 4, 2},
        {"n x rate = 2.0: three steps", 0.2, 4, 6},
        {"slot 5 also exchanges two order places", 0.04, 5, 4},
    };
    const std::vector<TRectDemandPiece> pieces = MakePieces({{300, 200, 255, 6}, {150, 100, 1, 4}}, 2000);
    for (const Case& c : cases)
    {
        TStageIndividual ind;
        ind.layout.offered_count = 10;
        ind.AllocateGenes();
        TTauswortheRandom rng;
        rng.Seed(3);
        // Starts from the same seed and skips the expected number of draws. If Mutate used exactly
        // that many, the next value of both generators is equal.
        TTauswortheRandom reference;
        reference.Seed(3);
        for (int32_t d = 0; d < c.draws; ++d)
            reference.NextUniform();
        TMultiStageSearch::Mutate(ind, pieces.data(), c.slot, rng, c.rate);
        EXPECT_EQ(rng.NextUniform(), reference.NextUniform()) << c.why;
    }

    // Neither order nor rotation genes are set here, so the checks below also rely on
    // AllocateGenes leaving the identity order and zero genes.
    TStageIndividual ind;
    ind.layout.offered_count = 10;
    ind.AllocateGenes();
    TTauswortheRandom rng;
    int32_t flips = 0;
    for (int32_t step = 0; step < 300; ++step)
    {
        TMultiStageSearch::Mutate(ind, pieces.data(), 4, rng, 0.3);
        // Adds up gene 7 after each call. Piece 7 belongs to the second group, pieces 6 to 9,
        // whose allow_rotation is 1.
        flips += ind.rotation_genes[7];
    }
    for (int32_t k = 0; k < 10; ++k)
        EXPECT_EQ(ind.order[k], static_cast<uint32_t>(k)) << "slots below 5 keep their order";
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(ind.rotation_genes[k], 0) << "allow_rotation 255 is never turned by mutation";
    EXPECT_GT(flips, 0) << "allow_rotation 1 is";
}

TEST(MultiStageSearch, ComparisonsOfIndividuals)
{
    // Sets just the fields the comparisons below differ in; the sheet is the same 1000 x 500
    // throughout, so more covered area means less free area.
    auto make = [](double covered, uint8_t waste_type, uint8_t first, int32_t last_x, int32_t last_y,
                   int32_t wastes, double max1)
    {
        std::unique_ptr<TStageIndividual> x(new TStageIndividual);
        x->layout.sheet_length = 1000;
        x->layout.sheet_width = 500;
        x->covered_area = covered;
        x->waste_type = waste_type;
        x->first_direction = first;
        x->last_x = last_x;
        x->last_y = last_y;
        x->layout.num_wastes = wastes;
        x->area_max1 = max1;
        return x;
    };
    // No free-rectangle count in the best test; the order has it last.
    auto a = make(300, 0, 0, 0, 0, 2, 100);
    auto b = make(300, 0, 0, 0, 0, 3, 100);
    EXPECT_FALSE(TMultiStageSearch::IsBetterThan(*a, *b));
    EXPECT_EQ(TMultiStageSearch::CompareIndividuals(*a, *b), -1);
    // Largest areas: within 0.01 for the best test, exact for the order.
    auto c = make(300, 0, 0, 0, 0, 2, 100.005);
    EXPECT_FALSE(TMultiStageSearch::IsBetterThan(*c, *a));
    EXPECT_EQ(TMultiStageSearch::CompareIndividuals(*c, *a), -1);
    // Waste at the end: last_x when the first cuts are vertical, else last_y.
    auto d = make(300, 1, 1, 400, 500, 2, 10);
    auto e = make(300, 1, 1, 500, 100, 2, 90);
    EXPECT_TRUE(TMultiStageSearch::IsBetterThan(*d, *e));
    auto g = make(300, 1, 0, 400, 500, 2, 10);
    auto h = make(300, 1, 0, 500, 100, 2, 90);
    EXPECT_TRUE(TMultiStageSearch::IsBetterThan(*h, *g));
    // Less free area first.
    auto more = make(301, 0, 0, 0, 0, 9, 0);
    EXPECT_TRUE(TMultiStageSearch::IsBetterThan(*more, *a));
    EXPECT_EQ(TMultiStageSearch::CompareIndividuals(*more, *a), -1);
}

} // namespace
