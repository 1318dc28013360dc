/*
 * Tests which pieces may go on which sheets, at two levels. The first two tests push one piece
 * through the frame's offering step with GrainProbe and compare the record that reaches the core
 * with a table and with GrainWays. The later two use the complete engine: one asks
 * FindPiecesFittingNoSheet about a piece and then runs an optimisation, expecting the piece to be
 * placed exactly when the answer was 0, and the other checks the answers for a whole demand.
 * Probes and engines are built afresh for each case, so no state carries over.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "controller_stub.h"
#include "rectangular/model/grain_rule.h"
#include "rectangular/rectangular_optimizer.h"
#include "rectangular/rectangular_optimizer_base.h"

#include <string>
#include <vector>

namespace
{

// Offers single pieces to single sheets through the frame's grain rule and
// reads what the core received.
class GrainProbe : public TRectangularOptimizerBase
{
  public:
    GrainProbe()
    {
        // Breaks and cutter are the same for all probes, so the cases differ only in the piece and
        // the sheet.
        parameters.minimal_break_width = 0;
        parameters.minimal_break_length_2d = 0;
        parameters.cutter_thickness = 4;
    }

    // True when the piece was offered; offered then holds the core's record.
    bool Offer(const TRectDemandPiece& piece, const TRectRepositoryPiece& sheet, TRectDemandPiece& offered)
    {
        work_demand.Release();
        work_demand.pieces = new TRectDemandPiece[1];
        work_demand.pieces[0] = piece;
        // The piece sits in slot 0 of a demand of one, so its index has to be 0 whatever the
        // caller's record held.
        work_demand.pieces[0].index = 0;
        work_demand.count = 1;
        work_solution.Clear();
        work_solution.num_parts = 1;
        work_solution.num_stocks = 1;
        work_solution.Reset();
        // The probe replaces the frame's per-piece arrays by hand, each with one entry for the
        // single piece. delete[] accepts the null pointer of an array not yet allocated.
        delete[] piece_placed_in_pass;
        // The trailing () zeroes the entry, which marks the piece as not yet placed; without it
        // the flag would be indeterminate.
        piece_placed_in_pass = new uint8_t[1]();
        delete[] core_to_piece_index;
        // Left uninitialised: the offering step has to write the entry, and the check for 0 after
        // the offer reads it back.
        core_to_piece_index = new uint32_t[1];
        delete[] core_to_work_piece;
        core_to_work_piece = new uint32_t[1];
        // The core starts with a count of one. A refused piece shows afterwards as a count other
        // than 1, so this must come before the offer.
        core->SetNumberOfPieces(1);
        uint8_t pieces_left = 0;
        OfferPiecesForSheet(sheet, work_solution, pieces_left);
        // The piece still counts as left when it is refused, because this counts unplaced pieces
        // and not offered ones.
        EXPECT_EQ(1, pieces_left);
        if (core->get_NumberOfPieces() != 1)
            return false;
        // Copied out only on success; after a false return the caller's record is unchanged and
        // says nothing about the offer.
        offered = *core->get_Piece(0);
        EXPECT_EQ(0u, core_to_piece_index[0]);
        return true;
    }
};

TRectDemandPiece Piece(int32_t length, int32_t width, uint8_t allow_rotation, int8_t grain)
{
    TRectDemandPiece piece;
    piece.length = length;
    piece.width = width;
    piece.allow_rotation = allow_rotation;
    piece.grain = grain;
    // A recognisable id, which the grain table test expects to find unchanged in the offered
    // record.
    piece.id = 77;
    return piece;
}

TRectRepositoryPiece Sheet(int32_t length, int32_t width, int8_t grain)
{
    TRectRepositoryPiece sheet;
    sheet.length = length;
    sheet.width = width;
    sheet.grain = grain;
    return sheet;
}

} // namespace

// Each row gives a piece, a sheet and the record the core should see. The rows separate two kinds
// of turning: a 300 x 800 piece of grain 2 on a 1000 x 500 sheet of grain 1 arrives already turned
// as 800 x 300 with pre_rotated 1 and no further rotation, while the same size without grain and
// with rotation byte 1 arrives unchanged and leaves the turn to the core.
TEST(SheetAcceptance, GrainRuleDecidesWhetherAndHowAPieceIsOffered)
{
    struct Case
    {
        const char* why;
        TRectDemandPiece piece;
        TRectRepositoryPiece sheet;
        bool offered;
        // These and the two flags below are compared only for pieces that are offered; refused
        // rows fill them with zeros.
        int32_t length, width; // as offered
        uint8_t may_rotate;
        uint8_t pre_rotated;
    };
    const Case cases[] = {
        {"no grain: fits straight, keeps its own rotation byte", Piece(800, 300, 0, -1), Sheet(1000, 500, -1),
         true, 800, 300, 0, 0},
        {"no grain: fits only turned and may not turn: not offered", Piece(300, 800, 0, -1),
         Sheet(1000, 500, -1), false, 0, 0, 0, 0},
        {"no grain: fits only turned and may turn: offered unchanged", Piece(300, 800, 1, -1),
         Sheet(1000, 500, -1), true, 300, 800, 1, 0},
        {"equal grains: straight only, rotation forbidden", Piece(800, 300, 1, 1), Sheet(1000, 500, 1), true,
         800, 300, 0, 0},
        {"equal grains and only a turned fit: not offered", Piece(300, 800, 1, 1), Sheet(1000, 500, 1), false,
         0, 0, 0, 0},
        {"different grains: offered turned and pre-rotated", Piece(300, 800, 1, 2), Sheet(1000, 500, 1), true,
         800, 300, 0, 1},
        {"different grains and no turned fit: not offered", Piece(800, 300, 1, 2), Sheet(1000, 500, 1), false,
         0, 0, 0, 0},
        {"grain 0 on the piece: may turn even with rotation byte 0", Piece(300, 800, 0, 0),
         Sheet(1000, 500, 1), true, 300, 800, 1, 0},
        {"grain 0 on the sheet: may turn", Piece(800, 300, 0, 2), Sheet(1000, 500, 0), true, 800, 300, 1, 0},
        {"a piece without grain on a grained sheet follows the rule without grain (straight fit)",
         Piece(800, 300, 0, -1), Sheet(1000, 500, 2), true, 800, 300, 0, 0},
        {"a piece without grain on a grained sheet is not forced to turn", Piece(300, 800, 0, -1),
         Sheet(1000, 500, 2), false, 0, 0, 0, 0},
        {"a piece without grain on a grained sheet may turn when its byte allows", Piece(300, 800, 1, -1),
         Sheet(1000, 500, 1), true, 300, 800, 1, 0},
        {"a piece without grain on a grain-0 sheet follows the rule for code 0", Piece(300, 800, 0, -1),
         Sheet(1000, 500, 0), true, 300, 800, 1, 0},
    };
    for (const Case& c : cases)
    {
        GrainProbe probe;
        TRectDemandPiece offered;
        const bool was_offered = probe.Offer(c.piece, c.sheet, offered);
        EXPECT_EQ(c.offered, was_offered) << c.why;
        // A disagreement has been reported by now, and without an offer there is no record to
        // compare.
        if (!was_offered || !c.offered)
            continue;
        EXPECT_EQ(c.length, offered.length) << c.why;
        EXPECT_EQ(c.width, offered.width) << c.why;
        EXPECT_EQ(c.may_rotate, offered.allow_rotation) << c.why;
        EXPECT_EQ(c.pre_rotated, offered.pre_rotated) << c.why;
        EXPECT_EQ(77u, offered.id) << c.why;
    }
}

// The grain rule the frame offers pieces by is the one others ask about a
// piece (the hand editor's turns): for every grain code, rotation byte and
// sheet grain, a piece that fits either way is offered straight with a turn
// of its own exactly when both ways are open, turned in advance exactly when
// only the turned way is, and not at all when neither is.
TEST(SheetAcceptance, TheWaysOfTheGrainRuleAreTheWaysAPieceIsOffered)
{
    // Four piece grains, three rotation bytes and four sheet grains make 48 combinations.
    const int8_t grains[] = {-1, 0, 1, 2};
    // 255 is a nonzero byte other than 1. The offered byte is compared both for being nonzero and
    // for its exact value, so a rule that changed 255 to 1 on one side only would show.
    const uint8_t rotation_bytes[] = {0, 1, 255};
    // Tally of the three outcomes. Should the rule collapse so that one of them no longer occurs,
    // the comparisons could still agree, but the checks after the loops would fail.
    int either = 0, straight_only = 0, turned_only = 0;
    for (int8_t piece_grain : grains)
        for (uint8_t rotation : rotation_bytes)
            for (int8_t sheet_grain : grains)
            {
                SCOPED_TRACE("piece grain " + std::to_string(piece_grain) + ", rotation byte " +
                             std::to_string(rotation) + ", sheet grain " + std::to_string(sheet_grain));
                const TGrainWays ways = GrainWays(piece_grain, rotation, sheet_grain);
                ASSERT_TRUE(ways.straight || ways.turned) << "every piece may lie one way at least";
                GrainProbe probe;
                TRectDemandPiece offered;
                // 300 x 200 fits a 1000 x 500 sheet both straight and turned, so size cannot cause
                // a refusal and the grain rule alone decides the result.
                ASSERT_TRUE(probe.Offer(Piece(300, 200, rotation, piece_grain), Sheet(1000, 500, sheet_grain),
                                        offered));
                EXPECT_EQ(ways.straight && ways.turned, offered.allow_rotation != 0);
                EXPECT_EQ(ways.rotation, offered.allow_rotation);
                // With the neither-way case ruled out by the assertion above, not straight means
                // turned only, and that is when the piece must come turned in advance.
                EXPECT_EQ(!ways.straight, offered.pre_rotated != 0);
                // Each bool adds 0 or 1, and the three conditions exclude one another, so a
                // combination raises one counter.
                either += ways.straight && ways.turned;
                straight_only += ways.straight && !ways.turned;
                turned_only += !ways.straight;
            }
    EXPECT_GT(either, 0);
    EXPECT_GT(straight_only, 0);
    EXPECT_GT(turned_only, 0);
}

// The pieces found to fit no sheet before a run are those the run leaves
// over: under each of the three optimisation types, a single piece of each
// case is placed exactly when it is not found, so the answer follows the
// grain rule, the turns, the trims, the cutter and the breaks as the run
// does. The neighbours of a piece a unit too long are placed: exactly the
// usable length, one that fits only turned, one that fits only one board of
// several.
TEST(SheetAcceptance, APieceFoundToFitNoSheetIsTheOneTheRunLeavesOver)
{
    // One row of boards; each of its copies becomes a repository record of its own.
    struct TSheetGiven
    {
        int32_t length, width;
        TTrim trim;
        int8_t grain;
        int32_t copies;
    };
    struct Case
    {
        const char* why;
        TRectDemandPiece piece; // grain k_rect_no_grain: fed by its rotation byte, else by its grain
        std::vector<TSheetGiven> sheets;
        int32_t cutter, break_length, break_width; // break -1: not given
        bool fits_no_sheet;
    };
    // The fourth TTrim value shortens the board at the end of its length. With 20 there, a 2800
    // board offers 2780, so a piece of 2780 fits and one of 2790 does not.
    const TTrim none(0, 0, 0, 0);
    // The remainder rows turn on the cutter of 4 and the break of 50, on a board 1000 long. A
    // piece of 997 leaves 3, which disappears in the cut. A piece of 960 leaves 40, too much for
    // the cut alone but less than 4 + 50 = 54, so it cannot be placed. A piece of 946 leaves
    // exactly 54 and can.
    const Case cases[] = {
        {"a worktop 2801 long on boards of 2800, turning allowed",
         Piece(2801, 600, 1, k_rect_no_grain),
         {{2800, 2070, none, k_rect_no_grain, 2}},
         4,
         -1,
         -1,
         true},
        {"a worktop exactly as long as the boards",
         Piece(2800, 600, 1, k_rect_no_grain),
         {{2800, 2070, none, k_rect_no_grain, 2}},
         4,
         -1,
         -1,
         false},
        {"a worktop that fits only turned, turning allowed",
         Piece(600, 2800, 1, k_rect_no_grain),
         {{2800, 2070, none, k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         false},
        {"a worktop that fits only turned, turning not allowed",
         Piece(600, 2800, 0, k_rect_no_grain),
         {{2800, 2070, none, k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         true},
        {"a piece that fits only the second board of two",
         Piece(2100, 600, 1, k_rect_no_grain),
         {{2000, 1000, none, k_rect_no_grain, 1}, {2200, 1000, none, k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         false},
        {"a trailing trim of 20 takes the last 20 of a 2800 board: 2790 is too long",
         Piece(2790, 600, 0, k_rect_no_grain),
         {{2800, 2070, TTrim(0, 0, 0, 20), k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         true},
        {"a trailing trim of 20: 2780 fits",
         Piece(2780, 600, 0, k_rect_no_grain),
         {{2800, 2070, TTrim(0, 0, 0, 20), k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         false},
        {"a remainder of up to one cutter width vanishes in the cut",
         Piece(997, 300, 0, k_rect_no_grain),
         {{1000, 500, none, k_rect_no_grain, 1}},
         4,
         -1,
         -1,
         false},
        {"a remainder narrower than the minimal break cannot be cut off",
         Piece(960, 300, 0, k_rect_no_grain),
         {{1000, 500, none, k_rect_no_grain, 1}},
         4,
         50,
         50,
         true},
        {"a remainder of the cut and the minimal break can",
         Piece(946, 300, 0, k_rect_no_grain),
         {{1000, 500, none, k_rect_no_grain, 1}},
         4,
         50,
         50,
         false},
        {"grain across the board's: it must lie turned, and turned it is too long",
         Piece(2100, 600, 1, 2),
         {{2200, 1000, none, 1, 1}},
         4,
         -1,
         -1,
         true},
        {"grain along the board's: it lies as given",
         Piece(2100, 600, 1, 1),
         {{2200, 1000, none, 1, 1}},
         4,
         -1,
         -1,
         false},
        {"grain along the board's: it may not turn to fit",
         Piece(600, 2100, 1, 1),
         {{2200, 1000, none, 1, 1}},
         4,
         -1,
         -1,
         true},
        {"grain 0: it may turn to fit whatever its rotation byte",
         Piece(600, 2100, 0, 0),
         {{2200, 1000, none, 1, 1}},
         4,
         -1,
         -1,
         false},
    };
    for (const Case& c : cases)
    {
        for (int32_t type = 0; type < 3; ++type)
        {
            SCOPED_TRACE(std::string(c.why) + ", optimisation type " + std::to_string(type));
            // A new engine for each type, so that a run cannot be influenced by the placements of
            // the one before. The stub is tied to this engine and supplies the count of placed
            // pieces at the end.
            TRectangularOptimizer engine;
            TControllerStub stub(engine);
            engine.set_CutterThickness(c.cutter);
            // A break of -1 skips the setter and leaves the engine's own initial value in force; 0
            // would count as given.
            if (c.break_length >= 0)
                engine.set_MinimalBreakLength(c.break_length);
            if (c.break_width >= 0)
                engine.set_MinimalBreakWidth(c.break_width);
            engine.set_NumberOfDemandPieces(1);
            // Only one of the two columns reaches the engine: the rotation byte for a piece
            // without grain, the grain for the others. The rotation byte in the grain rows
            // therefore has no effect here.
            if (c.piece.grain == k_rect_no_grain)
                engine.SetDemandPiece(0, c.piece.length, c.piece.width, c.piece.allow_rotation, 1);
            else
                engine.SetDemandPieceWithGrain(0, c.piece.length, c.piece.width, c.piece.grain, 1);
            // The number of records must be known before they are filled: two rows of one copy and
            // one row of two copies both make 2.
            int32_t records = 0;
            for (const TSheetGiven& sheet : c.sheets)
                records += sheet.copies;
            engine.set_NumberOfRepositoryPieces(records);
            // Runs on across the rows, so copies take consecutive records and a second row does
            // not overwrite the first.
            int32_t index = 0;
            for (const TSheetGiven& sheet : c.sheets)
                for (int32_t k = 0; k < sheet.copies; ++k, ++index)
                    engine.SetRepositoryPiece(index, sheet.length, sheet.width, sheet.trim.top,
                                              sheet.trim.left, sheet.trim.bottom, sheet.trim.right, 9, 0,
                                              sheet.grain, 1.0);

            // 7 is neither of the two answers, so a byte that was not written fails the
            // comparison. One byte is enough for a demand of one.
            uint8_t fits_no_sheet = 7;
            // Asked before the run and on the same engine, so the run also works on an engine that
            // has already answered the question.
            engine.FindPiecesFittingNoSheet(&fits_no_sheet);
            EXPECT_EQ(c.fits_no_sheet ? 1 : 0, fits_no_sheet);

            if (type == 0)
                engine.OptimizeEdgeToEdge();
            else if (type == 1)
                engine.OptimizeFollowContour();
            else
                engine.OptimizeMultiStage();
            // The reverse of the answer above: a piece found to fit no sheet must not be placed,
            // and any other must be.
            EXPECT_EQ(c.fits_no_sheet ? 0 : 1, stub.placed_pieces);
        }
    }
}

// Every record of the demand gets its answer, copies of a part and sheets
// of a stock row alike, and a piece with no size is not one too large.
TEST(SheetAcceptance, EveryPieceOfTheDemandIsAnswered)
{
    TRectangularOptimizer engine;
    engine.set_CutterThickness(4);
    // Records 1 and 2 are copies of one part, 3 has no length, and 5 is too wide as given and may
    // not turn.
    engine.set_NumberOfDemandPieces(6);
    engine.SetDemandPiece(0, 900, 400, 1, 1);
    engine.SetDemandPiece(1, 1200, 400, 1, 2);
    engine.SetDemandPiece(2, 1200, 400, 1, 2);
    engine.SetDemandPiece(3, 0, 400, 1, 3);
    engine.SetDemandPiece(4, 900, 400, 1, 4);
    engine.SetDemandPiece(5, 400, 1200, 0, 5);
    engine.set_NumberOfRepositoryPieces(3);
    for (int32_t k = 0; k < 3; ++k)
        engine.SetRepositoryPiece(k, 1000, 1000, 0, 0, 0, 0, 9, 0, k_rect_no_grain, 1.0);

    // The caller provides one byte per demand record, here filled with 7 so that a skipped record
    // stands out.
    std::vector<uint8_t> fits_no_sheet(6, 7);
    engine.FindPiecesFittingNoSheet(fits_no_sheet.data());
    // On 1000 x 1000 sheets without trims, 900 x 400 fits, giving 0. A side of 1200 is too long
    // either way, giving 1 for both copies and for the piece that may not turn. The piece of
    // length 0 gets 0.
    EXPECT_EQ(fits_no_sheet, (std::vector<uint8_t>{0, 1, 1, 0, 0, 1}));

    // An engine that was never given a demand has no record to answer for, so even the single byte
    // passed in must keep its 7.
    TRectangularOptimizer empty;
    uint8_t untouched = 7;
    empty.FindPiecesFittingNoSheet(&untouched);
    EXPECT_EQ(7, untouched) << "no demand: nothing written";
}
