/*
 * Checks where pieces are reported to lie along a bar. One test runs the whole engine and reads
 * the positions inside its finish callback, both piece by piece and for a whole bar at once, into
 * a probe that the test compares afterwards. The other calls ComputePiecePositions directly on
 * hand-built tables, to pin which pieces a fit passes over and how the rest close up. Slots are
 * filled with -1 beforehand, so a slot nobody wrote differs from one that was reported as 0, 0.
 */
#include "bar/bar_filler.h"
#include "bar/bar_piece.h"
#include "tests/support/bar/bar_result_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/demand_piece.h"
#include "bar/morvek.h"
#include "bar/piece_positions.h"
#include "bar/piece_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Position
{
    double start;
    double length;
};

// Every piece's position and the checker's verdict, read in the finish callback.
struct PositionProbe
{
    TMorvek* engine = nullptr;
    std::string fault;
    std::vector<std::vector<Position>> bars;
    Position past_the_end{-1.0, -1.0};
    // The positions read for a whole bar at once, one slot past its pieces.
    std::vector<std::vector<Position>> whole_bars;
};

// Runs as the engine's finish callback; context is the PositionProbe that was registered with it.
// Results are only stored here, and the test judges them once Optimize has returned.
void read_positions(void* context)
{
    PositionProbe& probe = *static_cast<PositionProbe*>(context);
    TMorvek& engine = *probe.engine;
    probe.fault = check_bar_result(engine);
    for (const t_read_bar& bar : read_bars(engine))
    {
        std::vector<Position> positions;
        // One entry is added to probe.bars per bar at the end of the piece loop, so its size at
        // this point is the index of the current bar.
        const int32_t b = static_cast<int32_t>(probe.bars.size());
        for (size_t k = 0; k < bar.lengths.size(); ++k)
        {
            Position p{-1.0, -1.0};
            engine.GetBarPiecePosition(b, static_cast<int32_t>(k), p.start, p.length);
            positions.push_back(p);
        }
        // Asks for the index just after the last piece. Each bar overwrites this one field, so it
        // holds the reading of the last bar.
        engine.GetBarPiecePosition(b, static_cast<int32_t>(bar.lengths.size()), probe.past_the_end.start,
                                   probe.past_the_end.length);
        probe.bars.push_back(positions);
        const size_t slots = bar.lengths.size() + 1;
        // The extra slot starts at -1 too, so the 0, 0 expected there has to come from the call
        // itself.
        std::vector<double> starts(slots, -1.0), lengths(slots, -1.0);
        engine.GetBarPiecePositions(b, static_cast<int32_t>(slots), starts.data(), lengths.data());
        std::vector<Position> whole;
        for (size_t k = 0; k < slots; ++k)
            whole.push_back(Position{starts[k], lengths[k]});
        probe.whole_bars.push_back(whole);
    }
}

TEST(PiecePositions, TheEngineReportsWhereEachPieceLies)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        int32_t blade;
        double space;
        std::vector<Position> positions;
        // Last and with a default, so that only a case needing another bar has to name it.
        int32_t bar_length = 1000;
    };
    // In the first case the second piece starts at 600 + 5 = 605 and ends at 605 + 395 = 1000,
    // filling the bar exactly. The second case needs 500 + 10 + 500 = 1010, hence its longer bar.
    const Case cases[] = {
        {"square pieces: one blade between them", {{600}, {395}}, 5, 0.0, {{0.0, 600.0}, {605.0, 395.0}}},
        // The two ends (60 then 30) do not add up to 180, so the reported
        // positions charge the space between them.
        {"the space between unmatched ends",
         {{500, 90.0, 60.0}, {500, 30.0, 90.0}},
         0,
         10.0,
         {{0.0, 500.0}, {510.0, 500.0}},
         1010},
        // The fit takes complementary folds (60 and 30) for a shared cut and
        // puts both pieces into 1000, but where they lie the second ends at
        // 1010: the engine's final check takes it off instead of reporting it.
        {"a piece the positions put past the bar's end is taken off",
         {{500, 90.0, 60.0}, {500, 30.0, 90.0}},
         0,
         10.0,
         {{0.0, 500.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_BladeWidth(c.blade);
        engine.set_SpaceBetweenCuts(c.space);
        set_pieces(engine, c.pieces);
        set_stock(engine, {{c.bar_length}});
        PositionProbe probe;
        probe.engine = &engine;
        // Must be set before Optimize, since the probe is filled from the callback. The engine
        // keeps a plain pointer to a local, so both have to live in the same scope.
        engine.finish_slot = TMorvekCallback{read_positions, &probe};
        engine.Optimize();
        EXPECT_EQ("", probe.fault);
        // Also fails when the callback never ran, and guards the indexing of bars[0] below.
        ASSERT_EQ(1u, probe.bars.size());
        ASSERT_EQ(c.positions.size(), probe.bars[0].size());
        for (size_t k = 0; k < c.positions.size(); ++k)
        {
            EXPECT_DOUBLE_EQ(c.positions[k].start, probe.bars[0][k].start) << "piece " << k;
            EXPECT_DOUBLE_EQ(c.positions[k].length, probe.bars[0][k].length) << "piece " << k;
        }
        EXPECT_EQ(0.0, probe.past_the_end.start) << "a piece past the bar's end reads 0, 0";
        EXPECT_EQ(0.0, probe.past_the_end.length);
        ASSERT_EQ(1u, probe.whole_bars.size());
        ASSERT_EQ(c.positions.size() + 1, probe.whole_bars[0].size());
        for (size_t k = 0; k < c.positions.size(); ++k)
        {
            // Compared exactly, unlike the expected values above, because both ways of reading
            // must give the very same doubles.
            EXPECT_EQ(probe.bars[0][k].start, probe.whole_bars[0][k].start) << "the whole bar's piece " << k;
            EXPECT_EQ(probe.bars[0][k].length, probe.whole_bars[0][k].length)
                << "the whole bar's piece " << k;
        }
        EXPECT_EQ(0.0, probe.whole_bars[0].back().start) << "the whole bar's slot past its pieces reads 0, 0";
        EXPECT_EQ(0.0, probe.whole_bars[0].back().length);
    }
}

TEST(PiecePositions, AsAFitPiecesThatDoNotFitArePassedOver)
{
    TDemandTable demand;
    demand.Allocate(3);
    const int32_t lengths[] = {600, 500, 300};
    for (int32_t i = 0; i < 3; ++i)
        demand.records[i].length = lengths[i];
    TBarFiller filler;
    filler.BarLength = 1000;
    filler.BladeWidth = 10;
    struct Case
    {
        const char* why;
        int32_t max_pieces;
        bool keep_every_piece;
        int32_t placed;
        std::vector<double> starts;
    };
    // The 600 ends at 600, so the next start is 600 + 10 = 610. The 500 would end at 1110, past
    // 1000, while the 300 ends at 910. With keep_every_piece neither the limit nor the bar length
    // holds: 610 + 500 + 10 = 1120.
    const Case cases[] = {
        {"the 500 does not fit: the 300 moves up a slot", 0, false, 2, {0.0, 610.0}},
        {"a limit of 1 passes over the rest", 1, false, 1, {0.0}},
        {"a bar already cut lays every piece", 1, true, 3, {0.0, 610.0, 1120.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        filler.MaxPiecesPerBar = c.max_pieces;
        // Built anew for each case, because the call rewrites the piece records and the sequence.
        TPieceSequence sequence;
        sequence.Allocate(3);
        std::vector<TBarPiece> pieces(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            sequence.order[i] = i;
            pieces[static_cast<size_t>(i)].demand_index = i;
        }
        // Set on the last piece alone, so that the check below can tell whether the whole record
        // moved up with its demand index.
        pieces[2].Oz = 1;
        std::vector<double> starts(3, -1.0), ends(3, -1.0);
        // Goes in as the number of pieces offered and comes back as the number placed.
        int32_t count = 3;
        ComputePiecePositions(filler, demand, sequence, count, pieces.data(), starts.data(), ends.data(),
                              c.keep_every_piece);
        ASSERT_EQ(c.placed, count);
        for (int32_t k = 0; k < count; ++k)
            EXPECT_DOUBLE_EQ(c.starts[static_cast<size_t>(k)], starts[static_cast<size_t>(k)])
                << "slot " << k;
        // Holds for the first case only, where the 300 moves from slot 2 to slot 1; the occupied
        // length is then 610 + 300 = 910.
        if (c.placed == 2)
        {
            EXPECT_EQ(2, pieces[1].demand_index) << "the 300 takes the second slot";
            EXPECT_EQ(1, pieces[1].Oz) << "with its own turns";
            EXPECT_EQ(910.0, sequence.occupied_length);
        }
    }
}

} // namespace
