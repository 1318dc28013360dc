/*
 * Drives a bar filler from a list of demand pieces to a finished cutting pattern, then checks the
 * helpers that compare piece orders and count lengths and prime factors. load writes the demand
 * table, run registers the callbacks and calls Optimize, on_step ends the search after a chosen
 * number of steps, and on_finish copies the results into an Outcome. That copy has to be made
 * inside the callback, because the filler has let go of its bars by the time run returns. The
 * demand table and the bar marks can still be read afterwards.
 */
#include "bar/bar_filler.h"
#include "bar/demand_piece.h"
#include "bar/exact_fill_arrays.h"
#include "bar/order_search.h"
#include "bar/piece_sequence.h"
#include "bar/portfolio_counts.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// Both angles default to 90 degrees, so a piece given by its length alone, such as {300}, has
// square ends.
struct Piece
{
    int32_t length;
    double angle1 = 90.0;
    double angle2 = 90.0;
};

// What the finish callback saw, and how often the step callback ran.
struct Outcome
{
    int32_t finish_calls = 0;
    int32_t steps = 0;
    // With the default of 1 the search is stopped at its first step, which keeps a test short and
    // independent of the speed of the machine.
    int32_t stop_after_steps = 1;
    uint8_t improved_at_first_step = 0;
    std::vector<std::vector<int32_t>> bars; // demand indices per bar
    std::vector<std::vector<TBarPiece>> turns;
    // The totals start at -1 so that a finish callback that did not run cannot pass for a result
    // of 0.
    double waste = -1.0;
    double utility = -1.0;
    double waste_without_blade = -1.0;
    int32_t last_blade = -1;
};

// The filler passes back the two pointers given to SetCallbacks, so the casts have to match the
// types used in run. The improved flag is read before the counter moves, which ties it to the
// first step.
void on_step(void* filler, void* outcome)
{
    TBarFiller& f = *static_cast<TBarFiller*>(filler);
    Outcome& o = *static_cast<Outcome*>(outcome);
    if (o.steps == 0)
        o.improved_at_first_step = f.get_Improved();
    // The counter is raised before the comparison, so stop_after_steps = 5 lets four steps pass
    // and calls Stop during the fifth.
    if (++o.steps >= o.stop_after_steps)
        f.Stop();
}

// Copies by value while the bars still exist. bars and turns receive the same pieces in the same
// order, once as bare demand indices that are easy to compare and once with the turns.
void on_finish(void* filler, void* outcome)
{
    TBarFiller& f = *static_cast<TBarFiller*>(filler);
    Outcome& o = *static_cast<Outcome*>(outcome);
    ++o.finish_calls;
    o.waste = f.get_Waste();
    o.utility = f.get_Utility();
    o.waste_without_blade = f.WasteWithoutBlade;
    o.last_blade = f.LastBladeThick;
    // One piece count serves all bars because they repeat a single pattern. An empty pattern gives
    // a bar without pieces, and zero bars leave both vectors empty.
    for (int32_t b = 0; b < f.get_NumberOfBars(); ++b)
    {
        std::vector<int32_t> bar;
        std::vector<TBarPiece> turns;
        for (int32_t k = 0; k < f.get_PiecesPerBar(); ++k)
        {
            TBarPiece piece;
            // The position within the pattern comes first and the bar second; both are int32_t, so
            // swapping them would still compile.
            f.GetBarPiece(k, b, piece);
            bar.push_back(piece.demand_index);
            turns.push_back(piece);
        }
        o.bars.push_back(bar);
        o.turns.push_back(turns);
    }
}

void load(TBarFiller& filler, const std::vector<Piece>& pieces)
{
    // The count is set before the records are written, since the table needs room for them.
    filler.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        TDemandPiece& record = filler.get_DemandTable().records[i];
        record.length = pieces[i].length;
        record.angle1 = pieces[i].angle1;
        record.angle2 = pieces[i].angle2;
        // 0.5 is exact in binary, so the utility of a pattern is half its piece count without
        // rounding, for example 1.5 for three pieces.
        record.utility = 0.5;
        // The index equals the position in the input, so a demand_index read from a bar leads
        // straight back to the piece that was loaded.
        record.index = static_cast<int32_t>(i);
    }
}

// The outcome is handed over by address and has to outlive Optimize. The finish callback has run
// once Optimize returns, so callers check the outcome at once.
void run(TBarFiller& filler, Outcome& outcome)
{
    filler.SetCallbacks(&filler, on_step, on_finish, &outcome);
    filler.Optimize();
}

// Looks lengths up in the demand table, which survives the finish callback. Comparing lengths
// instead of indices lets either of two equal pieces come first in a pattern.
std::vector<int32_t> lengths_of(const TBarFiller& filler, const std::vector<int32_t>& bar)
{
    std::vector<int32_t> lengths;
    for (int32_t d : bar)
    {
        int32_t length = 0;
        double a1 = 0.0, a2 = 0.0;
        filler.GetDemandPiece(d, length, a1, a2);
        lengths.push_back(length);
    }
    return lengths;
}

// Pins the values a caller gets without configuring anything. Later tests lean on them: those that
// leave RepeatPattern and the exact-fill limit alone run with repetition on and a limit of 200000.
TEST(BarFiller, AFreshFillerHoldsItsDefaults)
{
    TBarFiller filler;
    EXPECT_EQ(0, filler.get_NumberOfDemandPieces());
    EXPECT_EQ(1, filler.RepeatPattern);
    EXPECT_EQ(1, filler.OxRotationAllowed);
    EXPECT_EQ(1, filler.OyRotationAllowed);
    EXPECT_EQ(1, filler.OzRotationAllowed);
    EXPECT_EQ(1e-6, filler.Tolerance);
    EXPECT_EQ(200000, filler.get_ExactFillLimit());
    EXPECT_EQ(0, filler.get_CutNotMatchedAngles());
    EXPECT_EQ(0, filler.get_NumberOfBars());
    EXPECT_EQ(0, filler.get_PiecesPerBar()) << "idle, with no pattern";
    EXPECT_EQ(0, filler.BarLength);
    EXPECT_EQ(0, filler.MaxPiecesPerBar);
    EXPECT_EQ(0.0, filler.SpaceBetweenCuts);
    filler.set_CutNotMatchedAngles(1);
    EXPECT_EQ(1, filler.get_CutNotMatchedAngles()) << "an idle filler takes the setting";
}

// Each case gets a new filler, a bar of 1000 and no repetition, so a single pattern is checked.
// The two waste figures differ by the blades: one blade is charged behind each piece, and the last
// one shrinks to what is left of the bar.
TEST(BarFiller, SquarePiecesFillExactlyOrGreedily)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;
        // A max_pieces of 0 sets no limit, as the first case places three pieces with it. With an
        // exact_limit of 0 or 999 the bar of 1000 lies above the limit and the greedy fill runs.
        int32_t blade, exact_limit, max_pieces, max_garbage, min_reused;
        std::vector<int32_t> pattern; // lengths in pattern order
        double waste, waste_without_blade;
        int32_t last_blade;
    };
    // For {400, 300, 300} and a blade of 10, all three pieces plus two cuts need 1020, so 300 + 10
    // + 400 = 710 is best. Of the 290 left the last blade takes 10, giving a waste of 280, or 300
    // without blades. For {600, 350}, 600 + 10 + 350 = 960 leaves 30 behind the last blade, more
    // than the 20 allowed as garbage and less than the reusable 500. So 350 is dropped and 1000 -
    // 600 - 10 = 390 remains; 600 stays although 390 is in the same range.
    const Case cases[] = {
        {"the exact fill reaches the bar and lists the last-added piece first",
         {400, 300, 300},
         0,
         200000,
         0,
         0,
         0,
         {300, 300, 400},
         0.0,
         0.0,
         0},
        {"with a blade the best length is 710",
         {400, 300, 300},
         10,
         200000,
         0,
         0,
         0,
         {300, 400},
         280.0,
         300.0,
         10},
        {"a leftover below the blade is no waste", {995}, 10, 200000, 0, 0, 0, {995}, 0.0, 5.0, 5},
        {"the exact fill finds what first fit misses",
         {500, 400, 300, 200},
         0,
         200000,
         0,
         0,
         0,
         {200, 300, 500},
         0.0,
         0.0,
         0},
        {"above the exact-fill limit the greedy fill runs",
         {500, 400, 300, 200},
         0,
         999,
         0,
         0,
         0,
         {500, 400},
         100.0,
         100.0,
         0},
        {"an exact fill past the piece limit gives way to the greedy one",
         {500, 400, 300, 200},
         0,
         200000,
         2,
         0,
         0,
         {500, 400},
         100.0,
         100.0,
         0},
        {"greedy: an unacceptable leftover drops the last piece only",
         {600, 350},
         10,
         0,
         0,
         20,
         500,
         {600},
         390.0,
         400.0,
         10},
        {"greedy: a piece that fills the bar takes no blade",
         {600, 395, 200},
         5,
         0,
         0,
         0,
         0,
         {600, 395},
         0.0,
         5.0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarFiller filler;
        std::vector<Piece> pieces;
        for (int32_t length : c.pieces)
            pieces.push_back({length});
        load(filler, pieces);
        filler.BarLength = 1000;
        filler.BladeWidth = c.blade;
        filler.set_ExactFillLimit(c.exact_limit);
        filler.MaxPiecesPerBar = c.max_pieces;
        filler.MaxGarbageWaste = c.max_garbage;
        filler.MinReusedWaste = c.min_reused;
        filler.RepeatPattern = 0;
        Outcome outcome;
        run(filler, outcome);
        // These two checks end the test on failure because the lines below index bars[0].
        ASSERT_EQ(1, outcome.finish_calls);
        ASSERT_EQ(1u, outcome.bars.size());
        EXPECT_EQ(c.pattern, lengths_of(filler, outcome.bars[0]));
        EXPECT_DOUBLE_EQ(c.waste, outcome.waste);
        EXPECT_DOUBLE_EQ(c.waste_without_blade, outcome.waste_without_blade);
        EXPECT_EQ(c.last_blade, outcome.last_blade);
        EXPECT_DOUBLE_EQ(0.5 * static_cast<double>(c.pattern.size()), outcome.utility);
    }
}

// An entry limit of 999 is too small for a bar of 1000, so the exact fill cannot get its arrays.
// The first-fit result has to appear instead: 500 + 400 leaves 100, where neither 300 nor 200
// fits.
TEST(BarFiller, ExactFillWithoutItsMemoryFallsBackToTheGreedyFill)
{
    TBarFiller filler;
    load(filler, {{500}, {400}, {300}, {200}});
    filler.BarLength = 1000;
    filler.RepeatPattern = 0;
    TExactFillArrays::set_entry_limit_for_tests(999);
    Outcome outcome;
    run(filler, outcome);
    // The limit is static and outlives this filler, so it is put back straight after the run,
    // before a failed ASSERT could leave the test and carry it into others.
    TExactFillArrays::set_entry_limit_for_tests(-1);
    ASSERT_EQ(1u, outcome.bars.size());
    EXPECT_EQ((std::vector<int32_t>{500, 400}), lengths_of(filler, outcome.bars[0]));
    EXPECT_DOUBLE_EQ(100.0, outcome.waste);

    Outcome again; // the memory is back: the exact result again
    run(filler, again);
    EXPECT_EQ((std::vector<int32_t>{200, 300, 500}), lengths_of(filler, again.bars[0]));
}

TEST(BarFiller, ThePatternRepeatsWhileIdenticalPiecesRemain)
{
    // A, A, A, B, B: of the As only one fits a bar with a B, so the greedy
    // pattern is (A, B); a third bar finds an A but no B and is dropped.
    TBarFiller filler;
    load(filler, {{600}, {600}, {600}, {400}, {400}});
    filler.BarLength = 1000;
    filler.set_ExactFillLimit(0);
    Outcome outcome;
    run(filler, outcome);
    ASSERT_EQ(2u, outcome.bars.size());
    EXPECT_EQ((std::vector<int32_t>{0, 3}), outcome.bars[0]);
    EXPECT_EQ((std::vector<int32_t>{1, 4}), outcome.bars[1]);
    // Piece 2 is the spare 600. No 400 was left to complete a third pattern, so it keeps the mark
    // -1.
    const int32_t marks[] = {0, 1, -1, 0, 1};
    for (int32_t i = 0; i < 5; ++i)
    {
        // -9 is neither a bar number nor the mark for an unplaced piece, so a call that writes
        // nothing is noticed.
        int32_t bar = -9;
        filler.GetDemandPieceBar(i, bar);
        EXPECT_EQ(marks[i], bar) << "piece " << i;
    }
    TBarPiece after;
    // GetBarPiece leaves its output alone when the bar does not exist, so the 77 has to come back
    // unchanged.
    after.demand_index = 77;
    filler.GetBarPiece(0, 0, after);
    EXPECT_EQ(77, after.demand_index) << "the bars are gone once the finish callback returned";
}

// With repetition off, a table with pieces gives one bar even if nothing fits, while an empty
// table gives none. In the first case 600 + 400 uses pieces 0 and 2 and leaves the second 600
// unplaced.
TEST(BarFiller, WithoutRepetitionThereIsExactlyOneBar)
{
    struct Case
    {
        const char* why;
        std::vector<Piece> pieces;
        size_t pieces_in_bar;
        std::vector<int32_t> marks;
    };
    const Case cases[] = {
        {"one bar, its pieces marked 0 and the rest -1", {{600}, {600}, {400}}, 2, {0, -1, 0}},
        {"no piece fits: still one (empty) bar", {{1200}}, 0, {-1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarFiller filler;
        load(filler, c.pieces);
        filler.BarLength = 1000;
        filler.RepeatPattern = 0;
        Outcome outcome;
        run(filler, outcome);
        ASSERT_EQ(1u, outcome.bars.size());
        EXPECT_EQ(c.pieces_in_bar, outcome.bars[0].size());
        for (size_t i = 0; i < c.marks.size(); ++i)
        {
            int32_t bar = -9;
            filler.GetDemandPieceBar(static_cast<int32_t>(i), bar);
            EXPECT_EQ(c.marks[i], bar) << "piece " << i;
        }
    }
    TBarFiller empty;
    empty.BarLength = 1000;
    Outcome outcome;
    run(empty, outcome);
    EXPECT_EQ(1, outcome.finish_calls) << "an empty table still finishes";
    EXPECT_EQ(0u, outcome.bars.size());
    EXPECT_EQ(1000.0, outcome.waste) << "an empty pattern leaves the whole bar";
}

// Both cases load more copies than one bar can hold. Of the square 300s three take 900 and a
// fourth would need 1200. With slanted ends a piece slides 100 into its neighbour's slant, so four
// take 300 + 3 * 200 = 900 and a fifth would need 1100.
TEST(BarFiller, OnlyPiecesThatCanShareABarAreOffered)
{
    struct Case
    {
        const char* why;
        Piece piece;
        int32_t copies;
        int32_t width;
        size_t pattern_pieces;
    };
    const Case cases[] = {
        {"five square 300s: three are offered and fill the bar", {300}, 5, 0, 3},
        {"300s with 45 degree ends and width 100 take 200 each behind the first",
         {300, 45.0, 135.0},
         10,
         100,
         4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TBarFiller filler;
        load(filler, std::vector<Piece>(static_cast<size_t>(c.copies), c.piece));
        filler.BarLength = 1000;
        filler.Width = c.width;
        filler.RepeatPattern = 0;
        Outcome outcome;
        run(filler, outcome);
        ASSERT_EQ(1u, outcome.bars.size());
        EXPECT_EQ(c.pattern_pieces, outcome.bars[0].size());
    }
}

// Pieces with angled ends send the filler into a random search over orders. Equal RandomSeed
// values must give the same pieces with the same turns, so that a result can be reproduced.
TEST(BarFiller, TheRandomisedSearchRepeatsForASeed)
{
    const std::vector<Piece> pieces = {{310, 45.0, 90.0},  {270, 60.0, 120.0}, {450, 90.0, 30.0},
                                       {220, 45.0, 135.0}, {390, 75.0, 90.0},  {150, 90.0, 90.0}};
    std::vector<std::vector<TBarPiece>> patterns;
    for (int32_t run_number = 0; run_number < 2; ++run_number)
    {
        TBarFiller filler;
        load(filler, pieces);
        filler.BarLength = 1000;
        filler.Width = 20;
        filler.BladeWidth = 3;
        filler.SpaceBetweenCuts = 4.0;
        filler.RandomSeed = 7;
        filler.RepeatPattern = 0;
        Outcome outcome;
        // Both runs end after the same number of steps; stopping by elapsed time could leave them
        // at different points of the search.
        outcome.stop_after_steps = 5;
        // The generator starts from seed 1 in one run and 1001 in the other, so the equal patterns
        // have to come from RandomSeed.
        std::srand(static_cast<unsigned>(run_number * 1000 + 1)); // the search seeds itself
        run(filler, outcome);
        ASSERT_EQ(1u, outcome.turns.size());
        EXPECT_EQ(1, outcome.improved_at_first_step) << "the first step follows the starting orders";
        EXPECT_EQ(5, outcome.steps);
        patterns.push_back(outcome.turns[0]);
    }
    // The loop indexes both patterns, so their sizes must agree first, and an empty pattern would
    // let the loop pass without comparing a thing.
    ASSERT_EQ(patterns[0].size(), patterns[1].size());
    ASSERT_FALSE(patterns[0].empty());
    for (size_t k = 0; k < patterns[0].size(); ++k)
    {
        EXPECT_EQ(patterns[0][k].demand_index, patterns[1][k].demand_index) << k;
        EXPECT_EQ(patterns[0][k].Ox, patterns[1][k].Ox) << k;
        EXPECT_EQ(patterns[0][k].Oy, patterns[1][k].Oy) << k;
        EXPECT_EQ(patterns[0][k].Oz, patterns[1][k].Oz) << k;
    }
}

// Uses the shared std::rand sequence as a counter: the next number drawn after the run tells how
// many the search consumed.
TEST(BarFiller, AStopAtTheFirstStepFitsOnlyTheEightStartingOrders)
{
    const int32_t n = 5;
    TBarFiller filler;
    load(filler, std::vector<Piece>(static_cast<size_t>(n), Piece{150, 45.0, 90.0}));
    filler.BarLength = 1000;
    filler.RandomSeed = 11;
    filler.RepeatPattern = 0;
    Outcome outcome;
    outcome.stop_after_steps = 1;
    run(filler, outcome);
    EXPECT_EQ(1, outcome.steps);
    // The search drew seven permutations of n / 2 swaps (two draws each) and
    // nothing more: no generation mutated an order.
    const int after_search = std::rand();
    std::srand(11);
    // For n = 5 there are n / 2 = 2 swaps, so 7 * 2 * 2 = 28 draws are skipped after seeding with
    // the filler's own seed. The 29th has to equal the number drawn after the search; an extra
    // draw in the search would shift it.
    for (int32_t draw = 0; draw < 7 * (n / 2) * 2; ++draw)
        std::rand();
    EXPECT_EQ(std::rand(), after_search);
}

// An order must remain a permutation through creation and mutation, since a repeated index would
// place one piece twice and lose another.
TEST(OrderSearch, MovesAndComparison)
{
    TPieceSequence a, b;
    a.Allocate(4);
    b.Allocate(4);
    std::srand(3);
    RandomPermutation(4, a);
    std::vector<int32_t> seen(a.order, a.order + 4);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), seen) << "a permutation of 0..3";
    a.flip_first = 1;
    // MutateSequence reads a and writes b. The differing lengths show whether it touches the
    // totals: b keeps its 5, which therefore does not describe the new order until that order has
    // been fitted.
    a.placed_length = 99;
    b.placed_length = 5;
    MutateSequence(4, a, b);
    std::vector<int32_t> mutated(b.order, b.order + 4);
    std::sort(mutated.begin(), mutated.end());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3}), mutated);
    EXPECT_EQ(5, b.placed_length) << "the totals are not copied";

    struct Case
    {
        const char* why;
        int32_t placed_a;
        double occupied_a;
        int32_t placed_b;
        double occupied_b;
        bool better;
    };
    // In the first pair 900 beats 800 although it occupies 190 more, so occupied length counts
    // only on a tie. The last pair differs by 0.0000005, inside the tolerance of 1e-6.
    const Case cases[] = {
        {"more placed length wins", 900, 990.0, 800, 800.0, true},
        {"less placed length loses", 800, 800.0, 900, 990.0, false},
        {"equal length: less occupied wins", 900, 950.0, 900, 960.0, true},
        {"occupied within tolerance is no better", 900, 950.0, 900, 950.0000005, false},
    };
    for (const Case& c : cases)
    {
        TPieceSequence x, y;
        x.placed_length = c.placed_a;
        x.occupied_length = c.occupied_a;
        y.placed_length = c.placed_b;
        y.occupied_length = c.occupied_b;
        EXPECT_EQ(c.better, SequenceIsBetter(x, y, 1e-6)) << c.why;
    }
}

TEST(PortfolioCounts, StockLengthsPiecesAndPrimes)
{
    TRepositoryTable stock;
    stock.Allocate(3);
    stock.records[0].length = stock.records[1].length = 6000;
    stock.records[2].length = 4000;
    // Starts at -1 so the call has to write it. The count leaves through this reference, while the
    // return value is a flag that is 1 for a single stock length and 0 for several or for an empty
    // table.
    int32_t lengths = -1;
    EXPECT_EQ(0, CountStockLengths(stock, lengths));
    EXPECT_EQ(2, lengths);
    stock.records[2].length = 6000;
    EXPECT_EQ(1, CountStockLengths(stock, lengths));
    EXPECT_EQ(1, lengths);
    TRepositoryTable none;
    EXPECT_EQ(0, CountStockLengths(none, lengths));
    EXPECT_EQ(0, lengths);

    // An empty demand table counts as having equal lengths, whereas the stock check above answers
    // 0 for an empty table.
    TDemandTable pieces;
    EXPECT_EQ(1, AllPiecesSameLength(pieces));
    pieces.Allocate(2);
    pieces.records[0].length = pieces.records[1].length = 5;
    EXPECT_EQ(1, AllPiecesSameLength(pieces));
    pieces.records[1].length = 6;
    EXPECT_EQ(0, AllPiecesSameLength(pieces));

    const int32_t primes[] = {2, 3, 5};
    // Counts are indexed by the prime itself and not by its place in the list, so the array needs
    // one entry more than the largest prime: 6 for a largest prime of 5. The input 60 = 2 * 2 * 3
    // * 5 gives 2, 1 and 1.
    int32_t counts[6] = {0, 0, 0, 0, 0, 0};
    CountPrimeFactors(60, counts, primes, 3);
    EXPECT_EQ(2, counts[2]);
    EXPECT_EQ(1, counts[3]);
    EXPECT_EQ(1, counts[5]);
    int32_t short_counts[6] = {0, 0, 0, 0, 0, 0};
    CountPrimeFactors(14, short_counts, primes, 3); // 7 is not in the list
    EXPECT_EQ(1, short_counts[2]) << "the factors found are counted, then the list ends";
}

} // namespace
