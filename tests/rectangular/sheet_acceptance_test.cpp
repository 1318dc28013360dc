#include <cstdint>

#include <gtest/gtest.h>

#include "rectangular/model/grain_rule.h"
#include "rectangular/rectangular_optimizer_base.h"

#include <string>

namespace
{

// Offers single pieces to single sheets through the frame's grain rule and
// reads what the core received.
class GrainProbe : public TRectangularOptimizerBase
{
  public:
    GrainProbe()
    {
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
        work_demand.pieces[0].index = 0;
        work_demand.count = 1;
        work_solution.Clear();
        work_solution.num_parts = 1;
        work_solution.num_stocks = 1;
        work_solution.Reset();
        delete[] piece_placed_in_pass;
        piece_placed_in_pass = new uint8_t[1]();
        delete[] core_to_piece_index;
        core_to_piece_index = new uint32_t[1];
        delete[] core_to_work_piece;
        core_to_work_piece = new uint32_t[1];
        core->SetNumberOfPieces(1);
        uint8_t pieces_left = 0;
        OfferPiecesForSheet(sheet, work_solution, pieces_left);
        EXPECT_EQ(1, pieces_left);
        if (core->get_NumberOfPieces() != 1)
            return false;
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

TEST(SheetAcceptance, GrainRuleDecidesWhetherAndHowAPieceIsOffered)
{
    struct Case
    {
        const char* why;
        TRectDemandPiece piece;
        TRectRepositoryPiece sheet;
        bool offered;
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
    const int8_t grains[] = {-1, 0, 1, 2};
    const uint8_t rotation_bytes[] = {0, 1, 255};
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
                ASSERT_TRUE(probe.Offer(Piece(300, 200, rotation, piece_grain), Sheet(1000, 500, sheet_grain),
                                        offered));
                EXPECT_EQ(ways.straight && ways.turned, offered.allow_rotation != 0);
                EXPECT_EQ(ways.rotation, offered.allow_rotation);
                EXPECT_EQ(!ways.straight, offered.pre_rotated != 0);
                either += ways.straight && ways.turned;
                straight_only += ways.straight && !ways.turned;
                turned_only += !ways.straight;
            }
    EXPECT_GT(either, 0);
    EXPECT_GT(straight_only, 0);
    EXPECT_GT(turned_only, 0);
}
