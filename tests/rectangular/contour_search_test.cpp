/*
 * Tests the search that produces a contour layout for a sheet and then fills its free rectangles.
 * Configure sets up a search with a fixed seed and generation limit, RunWhole runs the first phase
 * into a fresh layout while a callback counts progress reports, and ContourLayoutIsValid and
 * ExpectCountsAddUp judge the result. Several tests break in with a stop, before the run or during
 * it, and still expect a consistent layout. The rest call mutation, the three comparisons and the
 * filling of free rectangles directly, on data set by hand.
 */
#include "rectangular/search/contour_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "rectangular/search/contour_placement.h"
#include "rectangular/search/tausworthe_random.h"
#include "tests/rectangular/contour_checks.h"
#include "tests/rectangular/stop_looks.h"

namespace
{

TRectRepositoryPiece Sheet(int32_t length, int32_t width, TTrim trim = TTrim())
{
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    sheet.trim = trim;
    return sheet;
}

// Takes a corner and the extents, not two corners; the far corner is derived. Rect(0, 200, 1000,
// 300) reaches to (1000, 500).
TWasteRect Rect(int32_t x1, int32_t y1, int32_t length, int32_t width)
{
    TWasteRect rect;
    rect.x1 = x1;
    rect.y1 = y1;
    rect.x2 = x1 + length;
    rect.y2 = y1 + width;
    rect.length = length;
    rect.width = width;
    return rect;
}

// The context handed to CountProgress. With stop_on_first set, the callback asks that search to
// stop from the first report on; the pointer is borrowed and must outlive the run.
struct ProgressCounter
{
    int32_t calls = 0;
    TMultiSheetSearch* stop_on_first = nullptr;
};

void CountProgress(void* context)
{
    // The context must point to a ProgressCounter, as the cast cannot check it. Stop is called
    // from inside the running search, on the same thread of control as the report.
    ProgressCounter* counter = static_cast<ProgressCounter*>(context);
    ++counter->calls;
    if (counter->stop_on_first != nullptr)
        counter->stop_on_first->Stop();
}

// A mixed instance of n pieces drawn with seed.
std::vector<TRectDemandPiece> Instance(int32_t n, int32_t seed)
{
    // The generator is local and freshly seeded, so the same n and seed give the same pieces in
    // any test. No side is below 80, which the test of a too small area relies on.
    TTauswortheRandom rng;
    rng.Seed(seed);
    std::vector<TRectDemandPiece> pieces;
    for (int32_t k = 0; k < n; ++k)
        pieces.push_back(ContourPiece(k, rng.NextInt(80, 700), rng.NextInt(80, 500),
                                      static_cast<uint8_t>(rng.NextInt(0, 1))));
    return pieces;
}

void Configure(TMultiSheetSearch& search, int32_t level, int32_t cutter, int32_t generations, int32_t seed)
{
    // Starts from default parameters, so no setting of an earlier job is carried over. Other
    // members, such as run_stop or the arrays the search keeps, are not touched.
    search.parameters = TRectangularParameters();
    search.parameters.optimization_level = level;
    search.parameters.cutter_thickness = cutter;
    search.parameters.random_seed = seed;
    search.generation_limit = generations;
    search.mutation_rate = 0.1;
}

// What one run leaves for comparison: the layout, and the number of progress reports made during
// the first phase.
struct Outcome
{
    TRectSearchLayout layout;
    int32_t progress_calls = 0;
};

// Runs the first phase over the whole sheet into a fresh layout.
void RunWhole(TMultiSheetSearch& search, const std::vector<TRectDemandPiece>& pieces,
              TRectRepositoryPiece& sheet, Outcome& outcome, ProgressCounter* counter = nullptr)
{
    ProgressCounter local;
    ProgressCounter* used = counter != nullptr ? counter : &local;
    const int32_t n = static_cast<int32_t>(pieces.size());
    // The count must be set before Allocate, which takes none as an argument, and Reset needs the
    // arrays that Allocate made.
    outcome.layout.layout.offered_count = n;
    outcome.layout.Allocate();
    outcome.layout.Reset();
    TFactorPairTable table;
    // The area is given as the full sheet, trims included; the run takes the trims off itself. For
    // that it needs a sheet it can change, and the tests check that the trims are back afterwards.
    search.Run(outcome.layout, pieces.data(), n, Rect(0, 0, sheet.length, sheet.width), sheet, 0, n, table,
               CountProgress, used);
    outcome.progress_calls = used->calls;
}

// Counts add up: piece_sheet marks exactly the placed pieces, the covered area
// is theirs.
void ExpectCountsAddUp(const TRectSearchLayout& result, const std::vector<TRectDemandPiece>& pieces)
{
    int32_t marked = 0;
    double covered = 0.0;
    // Follows the demand and not the layout, so pieces left out are checked as well: 0 is the
    // number of the sheet used here, -1 means not placed.
    for (size_t k = 0; k < pieces.size(); ++k)
    {
        bool placed = false;
        for (int32_t i = 0; i < result.layout.num_pieces; ++i)
            placed = placed || result.layout.pieces[i].index == pieces[k].index;
        EXPECT_EQ(result.piece_sheet[k], placed ? 0 : -1) << "piece " << k;
        marked += result.piece_sheet[k] == 0 ? 1 : 0;
    }
    for (int32_t i = 0; i < result.layout.num_pieces; ++i)
        covered += static_cast<double>(result.layout.pieces[i].length) * result.layout.pieces[i].width;
    // The marks count a demand piece once, however often it is listed, so this also fails when a
    // piece is placed twice.
    EXPECT_EQ(marked, result.layout.num_pieces);
    EXPECT_NEAR(result.covered_area, covered, 0.01);
    // A contour layout carries no list of cuts.
    EXPECT_EQ(result.layout.num_cuts, 0);
}

// One setup for a full run. Besides setting the area and the search effort, seed also draws the
// pieces, so a new seed changes both the instance and the search.
struct RunCase
{
    const char* why;
    int32_t length, width;
    TTrim trim;
    int32_t level, cutter, n, seed;
};

TEST(MultiSheetSearch, RunGivesValidLayouts)
{
    const std::vector<RunCase> cases = {
        {"level 1: two individuals, the first ordered by the variant", 2000, 1200, TTrim(), 1, 4, 12, 3},
        {"level 6: the middle of the population is sorted", 2000, 1200, TTrim(), 6, 4, 20, 5},
        {"tall sheet: the turned search may win and is turned back", 600, 3000, TTrim(), 3, 3, 15, 11},
        {"square sheet: no turned search", 1500, 1500, TTrim(), 2, 0, 15, 2},
        {"trims on all edges: the layout is shifted into the usable area", 2000, 1200, TTrim(20, 30, 40, 50),
         3, 4, 15, 9},
        {"more pieces than fit", 900, 700, TTrim(), 2, 5, 30, 4},
    };
    for (const RunCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        const std::vector<TRectDemandPiece> pieces = Instance(test.n, test.seed);
        TRectRepositoryPiece sheet = Sheet(test.length, test.width, test.trim);
        TMultiSheetSearch search;
        Configure(search, test.level, test.cutter, 3, test.seed);
        Outcome outcome;
        RunWhole(search, pieces, sheet, outcome);
        const TRectSearchLayout& result = outcome.layout;
        EXPECT_EQ(sheet.trim, test.trim); // trims restored
        // The flag reads 1 after a run that ended by itself too, so it cannot tell whether someone
        // asked for a stop.
        EXPECT_EQ(search.stop_flag, 1);
        // The layout's extents are those of the usable area, while its pieces are given in
        // coordinates of the whole sheet. The validity check below therefore starts at the left
        // and top trims and not at 0.
        EXPECT_EQ(result.layout.sheet_length, test.length - test.trim.left - test.trim.right);
        EXPECT_EQ(result.layout.sheet_width, test.width - test.trim.top - test.trim.bottom);
        EXPECT_GT(result.layout.num_pieces, 0);
        EXPECT_TRUE(ContourLayoutIsValid(result.layout, test.trim.left, test.trim.top,
                                         test.length - test.trim.right, test.width - test.trim.bottom,
                                         test.cutter, pieces.data(), test.n));
        ExpectCountsAddUp(result, pieces);
    }
}

// The second run uses the same search object, so it also shows that nothing left by the first one
// has an effect. Equal numbers of progress reports mean that both took the same course and not
// just reached the same result.
TEST(MultiSheetSearch, SameSeedSameLayout)
{
    const std::vector<TRectDemandPiece> pieces = Instance(18, 21);
    TRectRepositoryPiece sheet = Sheet(2000, 1000);
    Outcome first, second;
    TMultiSheetSearch search;
    Configure(search, 4, 4, 4, 77);
    RunWhole(search, pieces, sheet, first);
    // Configured again before the second run, so that both start from the same settings and seed.
    Configure(search, 4, 4, 4, 77);
    RunWhole(search, pieces, sheet, second);
    EXPECT_TRUE(first.layout.layout == second.layout.layout);
    EXPECT_EQ(first.progress_calls, second.progress_calls);
}

// The core runs one search object sheet after sheet, and the search keeps its
// guillotine search and layout arrays from run to run: whatever an earlier
// job left in them, each layout (the first phase, then the free rectangles
// filled as the core fills them) must be that of a new search.
TEST(MultiSheetSearch, KeptArraysGiveTheLayoutOfANewSearch)
{
    struct Job
    {
        const char* why;
        int32_t n, seed, length, width, level;
    };
    // The order of the jobs matters, since they share one search: the piece count goes 18, 5, 30,
    // 0, 18, so the arrays are made, kept, grown, left idle and used again.
    const std::vector<Job> jobs = {
        {"first job: new arrays", 18, 21, 2000, 1000, 3},
        {"fewer pieces: the arrays are kept", 5, 4, 2000, 1000, 1},
        {"more pieces than before: the arrays grow", 30, 8, 1500, 2600, 2},
        {"no pieces: the guillotine search does not run", 0, 1, 2000, 1000, 2},
        {"the first job again", 18, 21, 2000, 1000, 3},
    };
    auto run = [](TMultiSheetSearch& search, const Job& job, const std::vector<TRectDemandPiece>& pieces,
                  Outcome& outcome)
    {
        TRectRepositoryPiece sheet = Sheet(job.length, job.width);
        Configure(search, job.level, 4, 3, job.seed);
        RunWhole(search, pieces, sheet, outcome);
        TFactorPairTable table;
        ProgressCounter counter;
        const int32_t n = static_cast<int32_t>(pieces.size());
        // Each call that returns true has changed the layout and may have left a free rectangle
        // worth another try, so the pass is repeated until one adds nothing.
        while (search.FillFreeRectangles(outcome.layout, pieces.data(), n, 0, sheet, table, CountProgress,
                                         &counter))
        {
        }
    };
    // Lives across all jobs, whereas the search it is compared with is made anew for each one.
    TMultiSheetSearch reused;
    for (const Job& job : jobs)
    {
        SCOPED_TRACE(job.why);
        const std::vector<TRectDemandPiece> pieces = Instance(job.n, job.seed);
        Outcome kept, fresh;
        run(reused, job, pieces, kept);
        TMultiSheetSearch new_search;
        run(new_search, job, pieces, fresh);
        EXPECT_TRUE(kept.layout.layout == fresh.layout.layout);
        EXPECT_NEAR(kept.layout.covered_area, fresh.layout.covered_area, 0.01);
        EXPECT_NEAR(kept.layout.free_area, fresh.layout.free_area, 0.01);
        // Covers the first phase only: the count was taken in RunWhole, and the filling reports to
        // a counter of its own.
        EXPECT_EQ(kept.progress_calls, fresh.progress_calls);
        EXPECT_TRUE(
            ContourLayoutIsValid(kept.layout.layout, 0, 0, job.length, job.width, 4, pieces.data(), job.n));
        ExpectCountsAddUp(kept.layout, pieces);
    }
}

TEST(MultiSheetSearch, SquareAreaIsNotSearchedTurned)
{
    // With no generations, each genetic search calls progress twice (after the
    // first decodings and at the first generation check) and the guillotine
    // search twice as well: 4 on a square, 6 with the turned search.
    const std::vector<TRectDemandPiece> pieces = Instance(6, 8);
    TRectRepositoryPiece square = Sheet(1500, 1500);
    // One unit away from a square is enough for the turned search to run, which adds its two
    // reports to the four.
    TRectRepositoryPiece oblong = Sheet(1500, 1501);
    TMultiSheetSearch search;
    Outcome on_square, on_oblong;
    Configure(search, 2, 4, 0, 1);
    RunWhole(search, pieces, square, on_square);
    Configure(search, 2, 4, 0, 1);
    RunWhole(search, pieces, oblong, on_oblong);
    EXPECT_EQ(on_square.progress_calls, 4);
    EXPECT_EQ(on_oblong.progress_calls, 6);
}

// The stop comes with the first progress report, long before the 50 generations are over. The
// first decodings are done by then, so there must be a layout with pieces in it.
TEST(MultiSheetSearch, StopInTheFirstLoopStillGivesTheBetterLayout)
{
    const std::vector<TRectDemandPiece> pieces = Instance(15, 31);
    TRectRepositoryPiece sheet = Sheet(2000, 1200);
    TMultiSheetSearch search;
    Configure(search, 3, 4, 50, 5);
    ProgressCounter counter;
    counter.stop_on_first = &search;
    Outcome outcome;
    RunWhole(search, pieces, sheet, outcome, &counter);
    EXPECT_GT(outcome.layout.layout.num_pieces, 0);
    EXPECT_TRUE(ContourLayoutIsValid(outcome.layout.layout, 0, 0, 2000, 1200, 4, pieces.data(), 15));
    ExpectCountsAddUp(outcome.layout, pieces);
    EXPECT_EQ(search.stop_flag, 1);
}

// A stop seen at any look of a run (in the genetic searches, the free
// rectangles of the best, the guillotine search, its row sort or the free
// rectangles of its compaction) ends each step still to come at its first
// look, whatever the moment, and the layout handed over is valid.
TEST(MultiSheetSearch, AStopAtAnyLookEndsEveryLaterStepAtItsFirstLook)
{
    // Sixty pieces of 25, 30 or 35 by 20 have a total area of 36000 on a sheet of 60000, small
    // enough to keep the many runs below short.
    std::vector<TRectDemandPiece> pieces;
    for (int32_t k = 0; k < 60; ++k)
        pieces.push_back(ContourPiece(k, 25 + 5 * (k % 3), 20, 1));
    TRunStop stop{0};
    // The first run raises no stop and only counts how often the flag is looked at. That number is
    // the range of the loop below.
    TStopLooks whole;
    whole.stop = &stop;
    {
        TMultiSheetSearch search;
        Configure(search, 2, 3, 2, 7);
        search.run_stop = &stop;
        TRectRepositoryPiece sheet = Sheet(300, 200);
        Outcome outcome;
        TStopLookCounter counter(whole);
        RunWhole(search, pieces, sheet, outcome);
    }
    // With no looks counted, the loop would check nothing and the test would pass without meaning.
    ASSERT_GT(whole.looks, 10);
    int32_t most_after = 0;
    for (int32_t raise_at = 1; raise_at <= whole.looks; ++raise_at)
    {
        SCOPED_TRACE(raise_at);
        // Must be cleared each time, or the stop raised in the round before would already be set
        // when this run begins.
        stop = 0;
        // A new search with the same seed repeats the counted run up to the raise, so look number
        // raise_at falls at the same point as there.
        TMultiSheetSearch search;
        Configure(search, 2, 3, 2, 7);
        search.run_stop = &stop;
        TRectRepositoryPiece sheet = Sheet(300, 200);
        Outcome outcome;
        TStopLooks looks;
        looks.stop = &stop;
        looks.raise_at = raise_at;
        {
            // Counts only while it is in scope, so the braces limit it to the run and keep the
            // checks below out of it.
            TStopLookCounter counter(looks);
            RunWhole(search, pieces, sheet, outcome);
        }
        // The worst case over all moments is kept, since the limit below must hold wherever the
        // stop falls.
        most_after = std::max(most_after, looks.after);
        EXPECT_TRUE(ContourLayoutIsValid(outcome.layout.layout, 0, 0, 300, 200, 3, pieces.data(), 60));
        ExpectCountsAddUp(outcome.layout, pieces);
    }
    // The steps a stop can leave: the genetic search's loop and its
    // ordering of the pieces, the turned search, the free rectangles of the
    // best, the guillotine search with its compaction: one look each.
    EXPECT_LE(most_after, 5);
}

// The trim of 60 leaves 40 of 100 on one side, and no piece has a side below 80, so nothing can
// fit either way. The result has neither pieces nor free rectangles, although the usable area is
// not empty.
TEST(MultiSheetSearch, AreaTooSmallGivesAnEmptyLayout)
{
    const std::vector<TRectDemandPiece> pieces = Instance(3, 1);
    TRectRepositoryPiece sheet = Sheet(100, 100, TTrim(60));
    TMultiSheetSearch search;
    Configure(search, 1, 0, 1, 1);
    Outcome outcome;
    RunWhole(search, pieces, sheet, outcome);
    EXPECT_EQ(outcome.layout.layout.num_pieces, 0);
    EXPECT_EQ(outcome.layout.layout.num_wastes, 0);
    EXPECT_EQ(sheet.trim, TTrim(60));
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(outcome.layout.piece_sheet[k], -1);
}

// A stop already asked when the run starts (it came while the core made the
// arrays of a large job) makes none of the run's own: no report, the area's
// empty layout, the sheet's trims back; the individuals it would have made
// are left without arrays, and a pass over the free rectangles sets up no
// search of a rectangle.
TEST(MultiSheetSearch, AStopBeforeTheRunMakesNothingAndReportsNothing)
{
    const std::vector<TRectDemandPiece> pieces = Instance(12, 3);
    TRectRepositoryPiece sheet = Sheet(2000, 1200, TTrim(10, 20, 0, 0));
    TMultiSheetSearch search;
    Configure(search, 6, 4, 5, 1);
    TRunStop stop{1};
    search.run_stop = &stop;
    Outcome outcome;
    RunWhole(search, pieces, sheet, outcome);
    EXPECT_EQ(outcome.progress_calls, 0);
    EXPECT_EQ(outcome.layout.layout.num_pieces, 0);
    EXPECT_EQ(outcome.layout.layout.num_wastes, 0);
    // The usable area is set even though nothing was searched: 2000 - 20 = 1980 and 1200 - 10 =
    // 1190.
    EXPECT_EQ(outcome.layout.layout.sheet_length, 1980);
    EXPECT_EQ(outcome.layout.layout.sheet_width, 1190);
    EXPECT_EQ(sheet.trim, TTrim(10, 20, 0, 0));
    // Null pointers show that the run returned before making the arrays of its best individual.
    EXPECT_EQ(search.best.order, nullptr);
    EXPECT_EQ(search.best.layout.pieces, nullptr);

    TContourIndividual individual;
    individual.layout.offered_count = 12;
    individual.capacity = 12;
    // A refused allocation returns false and leaves the object released: the piece count falls
    // from the 12 set above to 0. Callers have to look at the result before they use the arrays.
    EXPECT_FALSE(individual.Allocate(true, &stop));
    EXPECT_EQ(individual.order, nullptr);
    EXPECT_EQ(individual.layout.wastes, nullptr);
    EXPECT_EQ(individual.PieceCount(), 0) << "released";
    TContourSkylines skylines;
    EXPECT_FALSE(skylines.Allocate(12, &stop));
    EXPECT_EQ(skylines.x_segments, nullptr);
    EXPECT_EQ(skylines.segment_capacity, 0);

    // A layout with one free rectangle that its pieces would fill.
    TRectSearchLayout layout;
    layout.layout.offered_count = 12;
    ASSERT_TRUE(layout.Allocate());
    layout.Reset();
    // Written by hand, so that there is a free rectangle to try. If the pass places nothing, it is
    // because of the stop, which is still raised and still attached to the search.
    layout.layout.wastes[0] = Rect(0, 0, 2000, 1200);
    layout.layout.num_wastes = 1;
    ProgressCounter counter;
    TFactorPairTable table;
    // False means the same as when nothing fits, so a caller that loops until false also ends on a
    // stop. The free rectangle must still be listed afterwards.
    EXPECT_FALSE(
        search.FillFreeRectangles(layout, pieces.data(), 12, 0, sheet, table, CountProgress, &counter));
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(layout.layout.num_pieces, 0);
    EXPECT_EQ(layout.layout.num_wastes, 1);
}

TEST(MultiSheetSearch, MutationStepsAndDraws)
{
    struct Case
    {
        const char* why;
        int32_t slot;
        double rate;
        int32_t draws; // NextInt draws the mutation must make
    };
    // There are 10 pieces, so a rate of 0.2 gives 2.0 and three steps, and even 0.4 gives one. A
    // step draws once for the flip; from slot 5 on, it draws two positions more, so three steps
    // make 3 x 3 = 9 draws.
    const std::vector<Case> cases = {
        {"n x rate = 0.4: one step, slot below 5 only flips", 2, 0.04, 1},
        {"n x rate = 2.0: three steps", 0, 0.2, 3},
        {"slot 5 also exchanges two positions per step", 5, 0.2, 9},
        {"negative rate: no step", 7, -0.5, 0},
    };
    std::vector<TRectDemandPiece> pieces;
    // Pieces with an even number may not turn, the odd ones may, so flips meet both kinds.
    for (int32_t k = 0; k < 10; ++k)
        pieces.push_back(ContourPiece(k, 100 + k, 50, static_cast<uint8_t>(k % 2)));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual individual;
        individual.layout.offered_count = 10;
        individual.Allocate(false);
        TTauswortheRandom rng;
        rng.Seed(42);
        // A second generator with the same seed is moved on by the expected number of draws. If
        // the two states then agree, Mutate made just as many, including draws for pieces that may
        // not turn.
        TTauswortheRandom reference;
        reference.Seed(42);
        TMultiSheetSearch::Mutate(individual, pieces.data(), test.slot, rng, test.rate);
        for (int32_t d = 0; d < test.draws; ++d)
            reference.NextInt(0, 9);
        EXPECT_EQ(rng.s1, reference.s1);
        EXPECT_EQ(rng.s2, reference.s2);
        EXPECT_EQ(rng.s3, reference.s3);
        EXPECT_EQ(rng.s4, reference.s4);
        // Ten entries below 10 with each number seen once can only be a permutation, so the
        // exchanges have neither lost nor doubled a piece.
        std::vector<bool> seen(10, false);
        for (int32_t k = 0; k < 10; ++k)
        {
            ASSERT_LT(individual.order[k], 10u);
            seen[individual.order[k]] = true;
            // Below slot 5 the order must still be the ascending one that Allocate set up.
            if (test.slot < 5)
            {
                EXPECT_EQ(individual.order[k], static_cast<uint32_t>(k));
            }
            // A flip that hits a piece without permission to turn has to leave its gene at 0.
            if (pieces[k].allow_rotation == 0)
            {
                EXPECT_EQ(individual.rotation_genes[k], 0);
            }
        }
        for (bool s : seen)
            EXPECT_TRUE(s);
    }
}

// A summary-only individual on an area of length x width.
void Summary(TContourIndividual& individual, int32_t length, int32_t width, double covered, int32_t last_x,
             int32_t last_y, int32_t segments)
{
    // Sets only the figures that the comparisons read; no arrays are made, so the individual
    // cannot be decoded or drawn from.
    individual.layout.sheet_length = length;
    individual.layout.sheet_width = width;
    individual.covered_area = covered;
    individual.last_x = last_x;
    individual.last_y = last_y;
    individual.x_segment_count = segments;
}

// The criteria apply in turn, and a later one counts only when those before it are equal. Covered
// areas of 500.005 and 500.0 differ by less than 0.01 and count as equal, so last_y decides, 40
// against 50. A full tie is not better, so a layout is not replaced by its equal.
TEST(MultiSheetSearch, ComparisonA)
{
    struct Case
    {
        const char* why;
        double covered_a, covered_b;
        int32_t last_y_a, last_y_b, segments_a, segments_b;
        bool better;
    };
    const std::vector<Case> cases = {
        {"more covered is better", 500.0, 400.0, 90, 10, 9, 1, true},
        {"less covered is worse whatever follows", 400.0, 500.0, 10, 90, 1, 9, false},
        {"covered equal within 0.01: lower last_y wins", 500.005, 500.0, 40, 50, 9, 1, true},
        {"then fewer skyline segments", 500.0, 500.0, 50, 50, 2, 3, true},
        {"all equal is not better", 500.0, 500.0, 50, 50, 3, 3, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual a, b;
        Summary(a, 100, 100, test.covered_a, 0, test.last_y_a, test.segments_a);
        Summary(b, 100, 100, test.covered_b, 0, test.last_y_b, test.segments_b);
        EXPECT_EQ(TMultiSheetSearch::IsBetterThan(a, b), test.better);
    }
}

// The strip is measured along the axis that the other problem calls by the other name: 200 -
// last_x for a, 200 - last_y for b. Thus 120 against 150 leaves 80 against 50 and a wins, while
// 160 leaves only 40 and loses. The cases on covered area give the loser the better strip, which
// must not help it.
TEST(MultiSheetSearch, ComparisonT)
{
    // a is the turned problem (200 x 100), b the original (100 x 200).
    struct Case
    {
        const char* why;
        double covered_a, covered_b;
        int32_t last_x_a, last_y_b, segments_a, segments_b;
        bool better;
    };
    const std::vector<Case> cases = {
        {"more covered wins", 6000.0, 5000.0, 200, 0, 9, 1, true},
        {"less covered loses", 5000.0, 6000.0, 0, 200, 1, 9, false},
        {"equal cover: the larger free strip beyond the last piece wins", 5000.0, 5000.0, 120, 150, 9, 1,
         true},
        {"a smaller strip loses", 5000.0, 5000.0, 160, 150, 1, 9, false},
        {"equal strips: fewer skyline segments", 5000.0, 5000.0, 150, 150, 1, 2, true},
        {"all equal is not better", 5000.0, 5000.0, 150, 150, 2, 2, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual a, b;
        Summary(a, 200, 100, test.covered_a, test.last_x_a, 0, test.segments_a);
        Summary(b, 100, 200, test.covered_b, 0, test.last_y_b, test.segments_b);
        EXPECT_EQ(TMultiSheetSearch::IsTurnedBetter(a, b), test.better);
    }
}

// Compares free space: less in total is better, and at an equal total the one with larger single
// rectangles, as they are easier to use. The count of free rectangles decides last. The other
// figures in a case often favour the losing side, so a wrong order of criteria would show.
TEST(MultiSheetSearch, ComparisonW)
{
    struct Case
    {
        const char* why;
        double free_a, free_b;
        double max_a[3], max_b[3];
        int32_t wastes_a, wastes_b;
        bool better;
    };
    const std::vector<Case> cases = {
        {"less free area wins", 100.0, 200.0, {1, 1, 1}, {150, 40, 10}, 5, 1, true},
        {"more free area loses", 200.0, 100.0, {150, 40, 10}, {1, 1, 1}, 1, 5, false},
        {"equal free area: the larger first free rectangle wins",
         200.0,
         200.0,
         {150, 50, 0},
         {140, 60, 0},
         5,
         1,
         true},
        {"then the second", 200.0, 200.0, {150, 40, 10}, {150, 30, 20}, 5, 1, true},
        {"then the third", 200.0, 200.0, {150, 40, 10}, {150, 40, 20}, 1, 5, false},
        {"then fewer free rectangles", 200.0, 200.0, {150, 40, 10}, {150, 40, 10}, 2, 3, true},
        {"all equal is not better", 200.0, 200.0, {150, 40, 10}, {150, 40, 10}, 3, 3, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.why);
        TContourIndividual a, b;
        a.free_area = test.free_a;
        b.free_area = test.free_b;
        a.area_max1 = test.max_a[0];
        a.area_max2 = test.max_a[1];
        a.area_max3 = test.max_a[2];
        b.area_max1 = test.max_b[0];
        b.area_max2 = test.max_b[1];
        b.area_max3 = test.max_b[2];
        a.layout.num_wastes = test.wastes_a;
        b.layout.num_wastes = test.wastes_b;
        EXPECT_EQ(TMultiSheetSearch::IsCompactedBetter(a, b), test.better);
    }
}

// The demand includes piece 0, which is already on the sheet; added tells whether the other piece
// is expected to be taken.
struct FillCase
{
    const char* why;
    std::vector<TRectDemandPiece> pieces;
    bool added;
};

// The 1000 x 200 piece spans the free rectangle and leaves one remainder, 1000 x 300. The 300 x
// 200 piece would leave space both beside and above it, so it is given up again. The last piece is
// 1200 long against 1000.
TEST(MultiSheetSearch, FillFreeRectanglesTakesOnlySingleRemainders)
{
    // Sheet 2000 x 1000 with piece P (index 0) at (0, 500)-(2000, 1000), already
    // placed; one free rectangle (0, 0)-(1000, 500). Cutter 0.
    const std::vector<FillCase> cases = {
        {"a full-length strip leaves one smaller free rectangle: taken",
         {ContourPiece(0, 2000, 500, 0), ContourPiece(1, 1000, 200, 0)},
         true},
        {"a corner piece leaves two free rectangles: left unchanged",
         {ContourPiece(0, 2000, 500, 0), ContourPiece(1, 300, 200, 0)},
         false},
        {"nothing fits the free rectangle",
         {ContourPiece(0, 2000, 500, 0), ContourPiece(1, 1200, 200, 0)},
         false},
    };
    for (const FillCase& test : cases)
    {
        SCOPED_TRACE(test.why);
        const int32_t n = static_cast<int32_t>(test.pieces.size());
        TRectSearchLayout layout;
        layout.layout.offered_count = n;
        layout.Allocate();
        layout.Reset();
        layout.layout.sheet_length = 2000;
        layout.layout.sheet_width = 1000;
        TPlacedPiece& placed = layout.layout.pieces[layout.layout.num_pieces++];
        placed.x1 = 0;
        placed.y1 = 500;
        placed.x2 = 2000;
        placed.y2 = 1000;
        placed.length = 2000;
        placed.width = 500;
        placed.index = 0;
        // The mark and the sums below are kept in step with the piece by hand, since no search
        // made this layout. Only half of the sheet's lower part is listed as free, so covered and
        // free area do not add up to the sheet.
        layout.piece_sheet[0] = 0;
        layout.covered_area = 2000.0 * 500.0;
        layout.layout.wastes[layout.layout.num_wastes++] = Rect(0, 0, 1000, 500);
        layout.free_area = 1000.0 * 500.0;
        layout.area_max1 = layout.free_area;

        TMultiSheetSearch search;
        Configure(search, 2, 0, 2, 3);
        TRectRepositoryPiece sheet = Sheet(2000, 1000);
        TFactorPairTable table;
        ProgressCounter counter;
        const bool added = search.FillFreeRectangles(layout, test.pieces.data(), n, 0, sheet, table,
                                                     CountProgress, &counter);
        EXPECT_EQ(added, test.added);
        EXPECT_TRUE(ContourLayoutIsValid(layout.layout, 0, 0, 2000, 1000, 0, test.pieces.data(), n));
        // A refused filling must leave no trace: the pieces, the free rectangle and the mark of
        // piece 1 are as before the call.
        if (!test.added)
        {
            EXPECT_EQ(layout.layout.num_pieces, 1);
            ASSERT_EQ(layout.layout.num_wastes, 1);
            EXPECT_TRUE(layout.layout.wastes[0] == Rect(0, 0, 1000, 500));
            EXPECT_EQ(layout.piece_sheet[1], -1);
            continue;
        }
        ASSERT_EQ(layout.layout.num_pieces, 2);
        EXPECT_EQ(layout.piece_sheet[1], 0);
        ASSERT_EQ(layout.layout.num_wastes, 1);
        // The new piece lies along the bottom of the free rectangle, y = 0 to 200, so the rest
        // starts at 200 and is 500 - 200 = 300 wide. The old free rectangle is replaced by it and
        // not kept beside it.
        EXPECT_TRUE(layout.layout.wastes[0] == Rect(0, 200, 1000, 300));
        // The sums move with the piece: covered area grows by 200000 to 1200000, and free area
        // falls by the same amount to 300000, as no cutter strip is lost.
        EXPECT_NEAR(layout.covered_area, 2000.0 * 500.0 + 1000.0 * 200.0, 0.01);
        EXPECT_NEAR(layout.free_area, 1000.0 * 300.0, 0.01);
        EXPECT_NEAR(layout.area_max1, 1000.0 * 300.0, 0.01);
    }
}

} // namespace
