/*
 * Checks the mitre arithmetic of the bar cutter against hand-worked numbers: folded end angles,
 * squareness tests, the length of squared substitutes, end waste, mitre allowance and the match
 * between neighbouring cuts. Most tests walk a local table of cases and print the case's reason on
 * failure, so a new case is one more row. The free functions work on records built in place, while
 * the last two tests go through TBarFiller and TMorvek, which hold the piece tables themselves.
 */
#include "bar/bar_filler.h"
#include "bar/bar_piece.h"
#include "bar/demand_piece.h"
#include "bar/mitre_geometry.h"
#include "bar/morvek.h"
#include "bar/piece_sequence.h"
#include "bar/bar_limits.h"
#include "bar/squared_pieces.h"
#include "geometry/tolerance.h"
#include "tests/bar/bar_run_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

const double k_sqrt2 = std::sqrt(2.0);

// Folding replaces an angle above 90 by 180 minus it, so 120 and 60 are equally sharp. The smaller
// folded end wins: 120 and 80 give min(60, 80) = 60.
TEST(MitreGeometry, SharpestEndAngleIsTheSmallerFoldedEnd)
{
    struct Case
    {
        const char* why;
        double angle1, angle2;
        double sharpest;
    };
    const Case cases[] = {
        {"an obtuse start folds to 60", 120.0, 80.0, 60.0},
        {"an obtuse far end folds to 10", 80.0, 170.0, 10.0},
        {"square ends", 90.0, 90.0, 90.0},
        {"an acute start", 30.0, 90.0, 30.0},
    };
    for (const Case& c : cases)
    {
        TDemandPiece p;
        p.angle1 = c.angle1;
        p.angle2 = c.angle2;
        EXPECT_DOUBLE_EQ(c.sharpest, SharpestEndAngle(p, 1e-5)) << c.why;
    }
}

// 90.000005 is off by 5e-6, inside the bound of 1e-5, and 90.0001 by 1e-4, outside it. The
// function takes no tolerance argument, so a caller cannot widen the bound.
TEST(MitreGeometry, SquareTestUsesAFixedBoundOf1e5)
{
    struct Case
    {
        const char* why;
        std::vector<double> angles; // pairs
        uint8_t square;
    };
    const Case cases[] = {
        {"an empty table is square", {}, 1},
        {"90.000005 counts as square", {90.0, 90.000005}, 1},
        {"90.0001 does not", {90.0, 90.0001}, 0},
        {"one mitred piece among square ones", {90.0, 90.0, 45.0, 90.0}, 0},
    };
    for (const Case& c : cases)
    {
        TDemandTable table;
        table.Allocate(static_cast<int32_t>(c.angles.size() / 2));
        for (int32_t i = 0; i < table.count; ++i)
        {
            table.records[i].angle1 = c.angles[static_cast<size_t>(2 * i)];
            table.records[i].angle2 = c.angles[static_cast<size_t>(2 * i + 1)];
        }
        EXPECT_EQ(c.square, AllDemandPiecesSquare(table)) << c.why;
    }
}

// The copy is cut as if square, so the blade's extra run across the sharpest end and the space
// between cuts have to go into its length, in whole units.
TEST(SquaredCopy, SubstitutesGainTheExtraKerfOfTheirSharpestEnd)
{
    struct Case
    {
        const char* why;
        int32_t length;
        double angle1, angle2;
        int32_t blade;
        double space;
        int32_t squared_length;
    };
    // For a folded end a the blade takes blade / cos(90 - a) along the bar, and the blade itself
    // is not counted again: 150 folds to 30, 10 / cos 60 = 20, less the blade of 10 leaves 10, so
    // 800 becomes 810.
    const Case cases[] = {
        {"a 45 degree end: 4 / cos 45 = 5.66 rounds up to 6, 2 more than the blade", 1000, 45.0, 90.0, 4, 0.0,
         1002},
        {"the space between cuts is rounded up, never truncated", 1000, 45.0, 90.0, 4, 3.9, 1006},
        {"without a blade only the space counts", 1000, 45.0, 90.0, 0, 2.7, 1003},
        {"a square piece gains only the space", 500, 90.0, 90.0, 4, 1.5, 502},
        {"a space within tolerance of a whole unit stays that unit", 500, 90.0, 90.0, 0, 3.000001, 503},
        {"space truncated lets mitred bars overrun: 48.43 takes 49", 2000, 120.0, 150.0, 0, 48.43, 2049},
        {"the sharper end decides: 10 / cos 60 = 20", 800, 150.0, 80.0, 10, 0.0, 810},
        {"a length past the longest bar is held just past it, where a blade added cannot overflow",
         std::numeric_limits<int32_t>::max() - 1, 90.0, 90.0, 0, 1e12, k_max_bar_length + 1},
        {"a very sharp mitre's kerf is held the same way", 1000, 1e-5, 90.0, 1000, 0.0, k_max_bar_length + 1},
    };
    for (const Case& c : cases)
    {
        TDemandTable pieces;
        pieces.Allocate(1);
        pieces.records[0].length = c.length;
        pieces.records[0].angle1 = c.angle1;
        pieces.records[0].angle2 = c.angle2;
        // Index 6 differs from the record's position 0, so a copy that renumbered its records
        // would be noticed.
        pieces.records[0].index = 6;
        pieces.records[0].user_data = 42;
        TDemandTable squared;
        BuildSquaredCopy(pieces, squared, c.blade, c.space, 1e-5);
        ASSERT_EQ(1, squared.count);
        EXPECT_EQ(c.squared_length, squared.records[0].length) << c.why;
        EXPECT_EQ(90.0, squared.records[0].angle1) << c.why;
        EXPECT_EQ(90.0, squared.records[0].angle2) << c.why;
        EXPECT_EQ(6, squared.records[0].index) << "the substitute traces back to its piece";
        EXPECT_EQ(c.angle1, pieces.records[0].angle1) << "the pieces themselves stay";
    }
}

// Waste is the bar length minus the occupied length minus what the last cut takes, held at 0: 1000
// - 998 - 4 = -2 gives 0. The figure without the blade comes from net_length instead, which is why
// it is 100 in that case too.
TEST(MitreGeometry, EndWasteIsTheLeftoverBehindTheLastCut)
{
    struct Case
    {
        const char* why;
        int32_t cut_not_matched;
        double last_end;
        double occupied;
        double waste;
    };
    // Bar 1000, blade 4, net length 900.
    const Case cases[] = {
        {"a square end costs the blade", 1, 90.0, 900.0, 96.0},
        {"without charging, a mitred end costs the blade", 0, 45.0, 900.0, 96.0},
        {"charged, the blade runs across the mitre", 1, 45.0, 900.0, 100.0 - 4.0 * k_sqrt2},
        {"never below 0", 1, 90.0, 998.0, 0.0},
    };
    for (const Case& c : cases)
    {
        TDemandPiece last;
        last.angle1 = 90.0;
        last.angle2 = c.last_end;
        TPieceSequence sequence;
        sequence.net_length = 900.0;
        sequence.occupied_length = c.occupied;
        TBarPiece placed;
        double without_blade = -1.0;
        EXPECT_NEAR(c.waste, EndWaste(c.cut_not_matched, 1000, 4, sequence, &placed, 1, last, without_blade),
                    1e-9)
            << c.why;
        EXPECT_EQ(100.0, without_blade) << c.why;
    }
    TDemandPiece any;
    TPieceSequence empty;
    double without_blade = -1.0;
    // With 0 pieces no cut is charged, so the whole 1000 is waste and a null piece pointer is
    // accepted.
    EXPECT_EQ(1000.0, EndWaste(1, 1000, 4, empty, nullptr, 0, any, without_blade)) << "nothing placed";
}

TEST(MitreGeometry, TurnsAndAllowances)
{
    TDemandPiece piece;
    piece.angle1 = 30.0;
    piece.angle2 = 100.0;
    TBarPiece placed;
    // This turn swaps the ends and takes each angle to 180 minus it: the start becomes 180 - 100 =
    // 80 and the end 180 - 30 = 150.
    placed.Oy = 1;
    EXPECT_DOUBLE_EQ(80.0, StartAngleOf(piece, placed));
    EXPECT_DOUBLE_EQ(150.0, EndAngleOf(piece, placed));
    EXPECT_DOUBLE_EQ(30.0, piece.angle1) << "the piece itself is not turned";
    TDemandPiece copy = piece;
    // The last flag swaps the ends and keeps the angles, so 30 moves to the far end. The call
    // changes the record it is given, hence the copy.
    EXPECT_DOUBLE_EQ(30.0, TransformedEndAngle(0, 0, 1, copy));
    EXPECT_DOUBLE_EQ(100.0, copy.angle1) << "the working copy is turned";
    EXPECT_DOUBLE_EQ(60.0, FoldAngle(120.0));
    EXPECT_DOUBLE_EQ(90.0, FoldAngle(90.0));

    struct Case
    {
        const char* why;
        double angle1, angle2;
        double allowance;
    };
    // A mitred end adds width / tan(folded angle): at width 100, 45 and 135 give 100 each and 60
    // gives 57.7.
    const Case cases[] = {
        {"two 45 degree ends share a width each", 45.0, 135.0, 200.0},
        {"square ends share nothing", 90.0, 90.0, 0.0},
        {"an end within tolerance of square shares nothing", 90.0000001, 60.0, 100.0 / std::tan(k_pi / 3.0)},
    };
    for (const Case& c : cases)
    {
        TDemandPiece p;
        p.angle1 = c.angle1;
        p.angle2 = c.angle2;
        EXPECT_NEAR(c.allowance, MitreAllowance(p, 100, 1e-6), 1e-9) << c.why;
    }
}

TEST(MitreGeometry, FillerSquareTestUsesTheFillerTolerance)
{
    struct Case
    {
        const char* why;
        double angle;
        uint8_t square, in_45_steps;
    };
    const Case cases[] = {
        {"within 1e-6 of 90", 90.0000005, 1, 1},
        {"90.000005 is square for the engine but not for the filler", 90.000005, 0, 0},
        {"45 is a 45 degree step", 45.0, 0, 1},
        {"135.0000001 is too", 135.0000001, 0, 1},
        {"60 is neither", 60.0, 0, 0},
    };
    for (const Case& c : cases)
    {
        TBarFiller filler;
        filler.set_NumberOfDemandPieces(2);
        // Piece 0 keeps its default record, whose ends count as square, so the verdict depends on
        // piece 1.
        filler.SetDemandPiece(1, 100, 90.0, c.angle);
        EXPECT_EQ(c.square, filler.AllPiecesSquare()) << c.why;
        EXPECT_EQ(c.in_45_steps, filler.AllAnglesIn45Steps()) << c.why;
    }
    TBarFiller empty;
    EXPECT_EQ(1, empty.AllPiecesSquare());
    EXPECT_EQ(1, empty.AllAnglesIn45Steps());
}

// The turned far end of one piece has to equal the turned start of the next. With several pieces
// the first start counts as well: 45 fails although the junction behind it is 90 to 90. The lone
// piece passes with ends of 45 and 135.
TEST(MitreGeometry, BarAnglesMatchWhenEveryJunctionRepeatsItsAngle)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        std::vector<TBarPiece> placed;
        uint8_t matched;
    };
    TBarPiece plain;
    TBarPiece turned_over;
    // This turn takes an angle to 180 minus it without swapping the ends: 45 and 90 become 135 and
    // 90.
    turned_over.Ox = 1;
    const Case cases[] = {
        {"one piece", {{500, 45.0, 135.0}}, {plain}, 1},
        {"a first start of 45", {{500, 45.0, 90.0}, {500, 90.0, 90.0}}, {plain, plain}, 0},
        {"135 then 45 would share a cut but is not equal",
         {{500, 90.0, 135.0}, {500, 45.0, 90.0}},
         {plain, plain},
         0},
        {"135 then 135", {{500, 90.0, 135.0}, {500, 135.0, 90.0}}, {plain, plain}, 1},
        {"turns count: 45 turned over starts at 135",
         {{500, 90.0, 135.0}, {500, 45.0, 90.0}},
         {plain, turned_over},
         1},
        {"the last far end is not examined", {{500, 90.0, 90.0}, {500, 90.0, 30.0}}, {plain, plain}, 1},
    };
    for (const Case& c : cases)
    {
        TMorvek engine;
        set_pieces(engine, c.pieces);
        std::vector<TBarPiece> placed = c.placed;
        // The engine finds a piece's angles in its own demand table through demand_index, so
        // placed piece i has to name record i.
        for (size_t i = 0; i < placed.size(); ++i)
            placed[i].demand_index = static_cast<int32_t>(i);
        EXPECT_EQ(c.matched, engine.BarAnglesMatched(placed.data(), static_cast<int32_t>(placed.size())))
            << c.why;
    }
}

} // namespace
