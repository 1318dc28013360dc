/*
 * Runs the search on small piece lists and judges it by its layout, its areas, the number of
 * progress calls and the state left behind. SearchRun sets the parameters, prepares the result
 * record and starts the search, with a log as progress callback. ExpectSoundResult then checks a
 * finished result against the offered pieces and the sheet, and SameLayout compares two results
 * exactly, which is how equal seeds and reused objects are tested. The tests of mutation and
 * comparison start no search: they call the static functions on individuals built by hand.
 */
#include "rectangular/search/evolutionary_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "search_layout_checks.h"
#include "search_test_pieces.h"

namespace
{

using ProgressLog = SearchProgressLog<TEvolutionarySearch>;

// One search run on a fresh search object and result record.
struct SearchRun
{
    TEvolutionarySearch search;
    TRectSearchLayout result;
    TFactorPairTable table;
    ProgressLog log;

    // A negative capacity stands for the number of pieces, while 0 is passed on as it is, because
    // zero capacity is a case of its own. Run may be called again on the same SearchRun, which
    // then keeps its search, result and table.
    void Run(const std::vector<TRectDemandPiece>& pieces, const TRectRepositoryPiece& sheet, int32_t level,
             int32_t generations, int32_t seed, int32_t capacity = -1, uint8_t waste_type = 0,
             int32_t cutter = 4)
    {
        search.parameters.cutter_thickness = cutter;
        // The limit is the longer sheet side plus one cutter thickness, 2440 + 4 = 2444 for the
        // large sheet, so no cut across the sheet comes near it.
        search.parameters.maximal_cut_length =
            (sheet.length > sheet.width ? sheet.length : sheet.width) + cutter;
        search.parameters.minimal_break_width = 0;
        search.parameters.minimal_break_length_2d = 0;
        search.parameters.optimization_level = level;
        search.parameters.random_seed = seed;
        search.parameters.waste_type = waste_type;
        search.generation_limit = generations;
        search.mutation_rate = 0.2;
        const int32_t n = static_cast<int32_t>(pieces.size());
        // Allocate takes no argument, so the record has to know the number of pieces before the
        // call.
        result.layout.offered_count = n;
        result.Allocate();
        result.Reset();
        log.search = &search;
        search.Run(result, pieces.data(), n, sheet, 0, capacity < 0 ? n : capacity, table, ProgressLog::Count,
                   &log);
    }
};

// Uses EXPECT checks throughout, so one bad run reports each broken rule instead of stopping at
// the first. It needs a result the search has really filled: a record that was only reset does not
// account for the sheet's area.
void ExpectSoundResult(const SearchRun& run, const std::vector<TRectDemandPiece>& pieces,
                       const TRectRepositoryPiece& sheet)
{
    const TSheetLayout& layout = run.result.layout;
    EXPECT_EQ(LayoutProblems(layout, sheet), "");
    EXPECT_DOUBLE_EQ(run.result.covered_area, PieceArea(layout));
    EXPECT_DOUBLE_EQ(run.result.free_area, FreeArea(layout));
    // Pieces, free rectangles and kerf must account for the whole sheet before trimming, 2440 x
    // 1220 = 2976800 for the large one. The cast comes before the multiplication, so the product
    // is formed in double and cannot overflow int32_t.
    EXPECT_DOUBLE_EQ(PieceArea(layout) + FreeArea(layout) + KerfArea(layout),
                     static_cast<double>(sheet.length) * sheet.width);
    // insert returns false in second for an index already in the set, so a piece placed twice
    // fails here.
    std::set<int32_t> placed;
    for (int32_t i = 0; i < layout.num_pieces; ++i)
        EXPECT_TRUE(placed.insert(layout.pieces[i].index).second);
    int32_t marked = 0;
    for (size_t k = 0; k < pieces.size(); ++k)
    {
        // A value of 0 in piece_sheet marks a placed piece. The test works both ways: a placed
        // piece without the mark fails, and so does a marked piece that is not in the layout.
        EXPECT_EQ(run.result.piece_sheet[k] == 0, placed.count(pieces[k].index) == 1) << "piece " << k;
        marked += run.result.piece_sheet[k] == 0 ? 1 : 0;
    }
    // Together with the loop above this catches a layout piece whose index belongs to none of the
    // offered pieces: it would raise num_pieces but not the marks.
    EXPECT_EQ(marked, layout.num_pieces);
    for (int32_t i = 0; i < layout.num_wastes; ++i)
        EXPECT_TRUE(layout.wastes[i].length >= 1 && layout.wastes[i].width >= 1)
            << "empty free rectangle kept";
}

// Entries are compared position by position, so the same pieces in another order count as
// different. The counts are compared first, which keeps the loops within the entries of both
// layouts. Sheet size and areas are left to the caller.
bool SameLayout(const TSheetLayout& a, const TSheetLayout& b)
{
    if (a.num_pieces != b.num_pieces || a.num_cuts != b.num_cuts || a.num_wastes != b.num_wastes)
        return false;
    for (int32_t i = 0; i < a.num_pieces; ++i)
        if (a.pieces[i] != b.pieces[i] || a.pieces[i].index != b.pieces[i].index ||
            a.pieces[i].rotated != b.pieces[i].rotated)
            return false;
    for (int32_t i = 0; i < a.num_cuts; ++i)
        if (a.cuts[i] != b.cuts[i])
            return false;
    for (int32_t i = 0; i < a.num_wastes; ++i)
        if (a.wastes[i] != b.wastes[i])
            return false;
    return true;
}

// A row holds length, width, whether the piece may turn (1) or not (0), and the number of such
// pieces. The 21 pieces cover 3602500, more than the 2976800 of a 2440 x 1220 sheet, so a search
// on that sheet has to leave some out.
const std::vector<std::vector<int32_t>> k_mixed = {
    {1300, 500, 1, 2}, {600, 400, 1, 5}, {800, 200, 0, 3}, {300, 300, 1, 4}, {250, 150, 1, 7},
};

TEST(EvolutionarySearch, SameSeedGivesTheSameSoundLayout)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces(k_mixed, 1000);
    TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    sheet.trim.right = 10;
    sheet.trim.bottom = 10;
    struct Case
    {
        const char* why;
        int32_t level;
        uint8_t waste_type;
    };
    const std::vector<Case> cases = {
        {"level 1: every parent is elite, nothing sorted", 1, 0},
        {"level 3: twelve individuals, slots 5 and 6 sorted", 3, 0},
        {"waste at the end of the sheet", 2, 1},
    };
    for (const Case& c : cases)
    {
        // Two separate objects with the same seed: nothing can pass from one run to the other, so
        // equal layouts must come from equal input.
        SearchRun first;
        SearchRun second;
        first.Run(pieces, sheet, c.level, 6, 11, -1, c.waste_type);
        second.Run(pieces, sheet, c.level, 6, 11, -1, c.waste_type);
        SCOPED_TRACE(c.why);
        ExpectSoundResult(first, pieces, sheet);
        EXPECT_GT(first.result.layout.num_pieces, 10);
        EXPECT_TRUE(SameLayout(first.result.layout, second.result.layout));
        // Equal call counts show that both runs took the same number of steps, not just that they
        // ended at the same layout.
        EXPECT_EQ(first.log.calls, second.log.calls);
        EXPECT_EQ(first.result.layout.sheet_length, 2440);
        // No stop was asked for, yet the flag is 1 after the run. A later run on the same object
        // therefore has to start in spite of it.
        EXPECT_EQ(first.search.stop_flag, 1);
    }
}

// The core runs one search object sheet after sheet, and the search keeps its
// layout arrays and best record from run to run: whatever an earlier job
// left in them, each layout must be that of a new search.
TEST(EvolutionarySearch, KeptArraysGiveTheLayoutOfANewSearch)
{
    struct Job
    {
        const char* why;
        std::vector<std::vector<int32_t>> groups;
        int32_t level;
        int32_t capacity; // -1: every piece
        uint8_t waste_type;
    };
    const std::vector<std::vector<int32_t>> larger = {
        {1300, 500, 1, 2}, {600, 400, 1, 5}, {800, 200, 0, 3},
        {300, 300, 1, 4},  {250, 150, 1, 7}, {400, 120, 1, 9},
    };
    // The order of the jobs is part of the test, since each runs on what the ones before it left.
    // The piece counts go 21, 5, 30, 21, 21, 21, 5, so the arrays are too large, too small and
    // just right in turn.
    const std::vector<Job> jobs = {
        {"first job: new arrays", k_mixed, 2, -1, 0},
        {"fewer pieces: the arrays are kept", {{600, 400, 1, 3}, {250, 150, 1, 2}}, 1, -1, 0},
        {"more pieces than before: the arrays grow", larger, 3, -1, 1},
        {"a smaller capacity after a larger one", k_mixed, 2, 6, 0},
        {"the first job again", k_mixed, 2, -1, 0},
        {"zero capacity leaves the result alone", k_mixed, 1, 0, 0},
        {"and the next job starts as new", {{600, 400, 1, 3}, {250, 150, 1, 2}}, 1, -1, 0},
    };
    const TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    // Declared outside the loop so that its state lives on from job to job; the object it is
    // compared with is new for each job.
    SearchRun reused;
    for (const Job& job : jobs)
    {
        SCOPED_TRACE(job.why);
        const std::vector<TRectDemandPiece> pieces = MakePieces(job.groups, 1000);
        reused.Run(pieces, sheet, job.level, 6, 7, job.capacity, job.waste_type);
        SearchRun fresh;
        fresh.Run(pieces, sheet, job.level, 6, 7, job.capacity, job.waste_type);
        EXPECT_TRUE(SameLayout(reused.result.layout, fresh.result.layout));
        EXPECT_DOUBLE_EQ(reused.result.covered_area, fresh.result.covered_area);
        EXPECT_EQ(reused.result.last_x, fresh.result.last_x);
        EXPECT_EQ(reused.result.last_y, fresh.result.last_y);
        // With zero capacity the record stays as Reset left it, so its areas do not add up to the
        // sheet. The comparisons above still hold, as both records are untouched.
        if (job.capacity != 0)
            ExpectSoundResult(reused, pieces, sheet);
    }
}

TEST(EvolutionarySearch, ZeroCapacityReturnsWithoutTouchingTheResult)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces({{100, 100, 1, 3}}, 1000);
    SearchRun run;
    run.Run(pieces, MakeSheet(1000, 500), 1, 3, 0, 0);
    // No call at all means that the search returned before its first population was reported.
    EXPECT_EQ(run.log.calls, 0);
    EXPECT_EQ(run.result.layout.sheet_length, 0);
    EXPECT_EQ(run.result.layout.num_pieces, 0);
}

TEST(EvolutionarySearch, NoPiecesStillRunAndSetTheSheetSize)
{
    SearchRun run;
    // The capacity is given as 3 because the default would become the number of pieces, here 0,
    // and the run would return early as in the test before.
    run.Run({}, MakeSheet(1000, 500), 1, 2, 0, 3);
    EXPECT_EQ(run.result.layout.sheet_length, 1000);
    EXPECT_EQ(run.result.layout.sheet_width, 500);
    EXPECT_EQ(run.result.layout.num_pieces, 0);
    EXPECT_EQ(run.log.calls, 1) << "the first population was decoded";
    EXPECT_EQ(run.search.stop_flag, 1) << "the run went through to its end";
}

TEST(EvolutionarySearch, EndsAfterTheGenerationLimitWithoutImprovement)
{
    // One piece as long as the sheet: every individual decodes alike, so no
    // generation improves and the loop calls progress G + 1 times.
    const std::vector<TRectDemandPiece> pieces = MakePieces({{1000, 250, 0, 1}}, 1000);
    for (int32_t limit : {1, 3, 6})
    {
        SearchRun run;
        run.Run(pieces, MakeSheet(1000, 500), 2, limit, 5);
        // One call reports the first population and limit + 1 calls come from the loop, so the
        // limits 1, 3 and 6 give 3, 5 and 8 calls.
        EXPECT_EQ(run.log.calls, 1 + limit + 1) << "limit " << limit;
        EXPECT_EQ(run.result.layout.num_pieces, 1);
    }
}

TEST(EvolutionarySearch, StopFromProgressEndsTheRunWithItsBest)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces(k_mixed, 1000);
    const TRectRepositoryPiece sheet = MakeSheet(2440, 1220);
    SearchRun run;
    run.log.stop_at = 2; // the first call inside the generation loop
    run.Run(pieces, sheet, 2, 50, 3);
    // Fifty generations are allowed, so a count of 2 shows that the stop took effect before
    // another call. The result must still be complete, not half written.
    EXPECT_EQ(run.log.calls, 2);
    ExpectSoundResult(run, pieces, sheet);
    EXPECT_GT(run.result.layout.num_pieces, 0);
}

TEST(EvolutionarySearch, AFullSheetEndsBeforeTheFirstGeneration)
{
    const std::vector<TRectDemandPiece> pieces = MakePieces({{500, 500, 1, 2}}, 1000);
    const TRectRepositoryPiece sheet = MakeSheet(1000, 500);
    SearchRun run;
    // The last argument sets the cutter to 0. Two pieces of 500 then fill the length of 1000
    // exactly; with the default cutter of 4 they would need 1004 and only one would fit.
    run.Run(pieces, sheet, 1, 10, 0, -1, 0, 0);
    EXPECT_EQ(run.log.calls, 1);
    EXPECT_EQ(run.result.layout.num_pieces, 2);
    EXPECT_EQ(run.result.layout.num_wastes, 0);
    EXPECT_DOUBLE_EQ(run.result.free_area, 0.0);
}

TEST(EvolutionarySearch, MutationDrawsAndProtectedGenes)
{
    struct Case
    {
        const char* why;
        double rate;
        int32_t slot;
        int32_t draws;
    };
    // Ten pieces. Each step draws k and m; from slot 10 on also a and b.
    const std::vector<Case> cases = {
        {"n x rate = 0.4: one step", 0.04, 3, 2},
        {"n x rate = 2.0: three steps", 0.2, 3, 6},
        {"slot 10 also exchanges two order places", 0.04, 10, 4},
        {"negative rate: no step", -0.5, 12, 0},
    };
    const std::vector<TRectDemandPiece> pieces = MakePieces({{300, 200, 0, 6}, {150, 100, 1, 4}}, 1000);
    for (const Case& c : cases)
    {
        TEdgeIndividual ind;
        ind.layout.offered_count = 10;
        ind.AllocateGenes();
        TTauswortheRandom rng;
        rng.Seed(9);
        TTauswortheRandom reference;
        reference.Seed(9);
        // The draws are counted without looking into Mutate: the reference starts from the same
        // seed and skips the expected number, after which both generators must give the same next
        // value.
        for (int32_t d = 0; d < c.draws; ++d)
            reference.NextUniform();
        TEvolutionarySearch::Mutate(ind, pieces.data(), c.slot, rng, c.rate);
        EXPECT_EQ(rng.NextUniform(), reference.NextUniform()) << c.why;
    }

    TEdgeIndividual ind;
    ind.layout.offered_count = 10;
    ind.AllocateGenes();
    TTauswortheRandom rng;
    // At rate 0.3 a call makes four steps on ten pieces, so 1200 steps run in all. That many would
    // almost surely show a gene that changes against the rules, whatever the draws.
    for (int32_t step = 0; step < 300; ++step)
        TEvolutionarySearch::Mutate(ind, pieces.data(), 9, rng, 0.3);
    // The order is never set here, so this also relies on AllocateGenes starting it as 0, 1, 2 and
    // so on.
    for (int32_t k = 0; k < 10; ++k)
        EXPECT_EQ(ind.order[k], static_cast<uint32_t>(k)) << "slots below 10 keep their order";
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(ind.rotation_genes[k], 0) << "a piece that may not turn keeps its gene";
}

// The vector owns the individuals. It may grow while earlier pointers are in use, since growing
// moves the unique_ptr objects and not what they point to. No genes are allocated, as the
// comparisons are given plain figures.
TEdgeIndividual* MakeIndividual(std::vector<std::unique_ptr<TEdgeIndividual>>& keep, int32_t length,
                                int32_t width, double covered, uint8_t waste_type, int32_t last_x,
                                int32_t last_y, int32_t wastes, double max1)
{
    keep.emplace_back(new TEdgeIndividual);
    TEdgeIndividual* x = keep.back().get();
    x->layout.sheet_length = length;
    x->layout.sheet_width = width;
    x->covered_area = covered;
    x->waste_type = waste_type;
    x->last_x = last_x;
    x->last_y = last_y;
    x->layout.num_wastes = wastes;
    x->area_max1 = max1;
    return x;
}

TEST(EvolutionarySearch, ComparisonsOfIndividuals)
{
    struct Case
    {
        const char* why;
        // a, then b: sheet length, width, covered, waste_type, last_x, last_y, wastes, area_max1
        double a[8];
        double b[8];
        bool a_better;
        // Negative puts a first and positive puts b first. The sign can go against a_better,
        // because the two functions break ties by different figures.
        int32_t order; // CompareIndividuals(a, b)
    };
    // In the first case the free areas are 500000 - 300 = 499700 and 499800, so a wins although it
    // has more free rectangles. In the square case the smaller ends are 200 for a and 300 for b,
    // so a wins although its last_x is the larger.
    const std::vector<Case> cases = {
        {"less free area wins", {1000, 500, 300, 0, 0, 0, 5, 10}, {1000, 500, 200, 0, 0, 0, 1, 90}, true, -1},
        {"free areas within 0.01 are equal",
         {1000, 500, 300.005, 0, 0, 0, 2, 10},
         {1000, 500, 300, 0, 0, 0, 2, 10},
         false,
         0},
        {"fewer free rectangles first for the best, larger area first for the order",
         {1000, 500, 300, 0, 0, 0, 2, 100},
         {1000, 500, 300, 0, 0, 0, 3, 200},
         true,
         1},
        {"waste at the end, long sheet: smaller last_x",
         {1000, 500, 300, 1, 400, 500, 3, 10},
         {1000, 500, 300, 1, 500, 100, 2, 90},
         true,
         -1},
        {"waste at the end, tall sheet: smaller last_y",
         {500, 1000, 300, 1, 400, 500, 3, 10},
         {500, 1000, 300, 1, 100, 600, 2, 90},
         true,
         -1},
        {"waste at the end, square sheet: the smaller of both ends",
         {800, 800, 300, 1, 700, 200, 3, 10},
         {800, 800, 300, 1, 300, 300, 2, 90},
         true,
         -1},
        {"maximal area ignores the ends",
         {1000, 500, 300, 0, 900, 500, 2, 10},
         {1000, 500, 300, 0, 1, 1, 2, 10},
         false,
         0},
    };
    std::vector<std::unique_ptr<TEdgeIndividual>> keep;
    for (const Case& c : cases)
    {
        auto make = [&](const double* v)
        {
            return MakeIndividual(keep, int32_t(v[0]), int32_t(v[1]), v[2], uint8_t(v[3]), int32_t(v[4]),
                                  int32_t(v[5]), int32_t(v[6]), v[7]);
        };
        TEdgeIndividual* a = make(c.a);
        TEdgeIndividual* b = make(c.b);
        EXPECT_EQ(TEvolutionarySearch::IsBetterThan(*a, *b), c.a_better) << c.why;
        EXPECT_EQ(TEvolutionarySearch::CompareIndividuals(*a, *b), c.order) << c.why;
        // Better must not hold both ways. The swapped call is made only where a wins.
        if (c.a_better)
        {
            EXPECT_FALSE(TEvolutionarySearch::IsBetterThan(*b, *a)) << c.why;
        }
    }
}

} // namespace
