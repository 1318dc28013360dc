#include "project/job/part.h"
#include "project/results/piece_sides.h"
#include "project/results/placed_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The band and grinding switches, off: a piece is cut to its part's size.
constexpr uint8_t k_switches_off = 0;

// A part with a different band and a different grinding on each side, so
// that every side's place shows.
t_part part_with_four_sides(int8_t allow_rotation)
{
    t_part part;
    part.length = 600;
    part.width = 400;
    part.grain = 2;
    part.allow_rotation = allow_rotation;
    part.label = "side";
    part.customer = "Wendt";
    part.color = 0x336699;
    part.edge_band = t_part_edge_bands("BT", "BL", "BB", "BR");
    part.edge_band.top_thick = 1;
    part.edge_band.left_thick = 2;
    part.edge_band.bottom_thick = 3;
    part.edge_band.right_thick = 4;
    part.grinding = t_grinding("0.5", "1", "1.5", "2");
    return part;
}

// The piece cut from part laid as a run lays it: turned or not, its sizes
// along the sheet.
t_placed_piece laid_piece(const t_part& part, uint8_t rotated)
{
    t_placed_piece piece;
    piece.rotated = rotated;
    piece.length = rotated != 0 ? part.width : part.length;
    piece.width = rotated != 0 ? part.length : part.width;
    take_part_fields(piece, part, rotated);
    return piece;
}

// Names, band thicknesses and grindings, side by side from the top.
std::string sides_of(const t_placed_piece& piece)
{
    const t_part_edge_bands& b = piece.edge_band;
    const t_grinding& g = piece.grinding;
    std::string text = b.describe('/').text;
    for (const t_measure* m :
         {&b.top_thick, &b.left_thick, &b.bottom_thick, &b.right_thick, &g.top, &g.left, &g.bottom, &g.right})
        text += " " + std::string(m->to_string().text);
    return text;
}

} // namespace

// Regression: a piece turned by hand kept its bands and grindings as the run
// had turned them, so a band of the part's top edge sat on a short edge and
// the piece no longer matched its part. A hand turn now leaves the piece as
// a run lays it the other way round, and a second turn gives it back.
TEST(PieceSides, AHandTurnLaysThePieceAsARunLaysItTheOtherWay)
{
    struct turn
    {
        const char* why;
        int8_t allow_rotation;
        uint8_t rotated; // as the run laid it
    };
    const std::vector<turn> turns = {
        {"laid as its part, turned by hand", 1, 0},
        {"laid turned by the run, turned back by hand", 1, 1},
        {"a part whose grain decides, laid turned", -1, 1},
    };
    for (const turn& c : turns)
    {
        SCOPED_TRACE(c.why);
        const t_part part = part_with_four_sides(c.allow_rotation);
        const t_placed_piece run_laid = laid_piece(part, c.rotated);
        ASSERT_TRUE(run_laid.matches_part(part, k_switches_off, k_switches_off));

        t_placed_piece piece = run_laid;
        turn_piece_against_part(piece);
        // The layout editor writes the turned rectangle's sizes.
        std::swap(piece.length, piece.width);
        const t_placed_piece other_way = laid_piece(part, c.rotated != 0 ? 0 : 1);
        EXPECT_EQ(other_way.rotated, piece.rotated);
        EXPECT_EQ(sides_of(other_way), sides_of(piece));
        EXPECT_EQ(other_way.edge_band.rotated, piece.edge_band.rotated);
        EXPECT_EQ(other_way.grinding.rotated, piece.grinding.rotated);
        EXPECT_TRUE(piece.matches_part(part, k_switches_off, k_switches_off))
            << "the piece is still its part's";
        EXPECT_TRUE(piece == other_way);

        turn_piece_against_part(piece);
        std::swap(piece.length, piece.width);
        EXPECT_EQ(sides_of(run_laid), sides_of(piece)) << "a second turn gives the piece back";
        EXPECT_EQ(run_laid.rotated, piece.rotated);
    }
}

TEST(PieceSides, APieceTakesWhatItCarriesOfItsPartAndKeepsItsPlace)
{
    const t_part part = part_with_four_sides(-1);
    t_placed_piece piece;
    piece.length = 400;
    piece.width = 600;
    piece.top = t_measure_point(10, 20);
    piece.bottom = t_measure_point(410, 620);
    piece.rotated = 1;
    piece.manually_rotated = 1;
    piece.row_index = 7;
    take_part_fields(piece, part, 1);
    EXPECT_EQ(255, piece.allow_rotation) << "the part's -1";
    EXPECT_EQ(2, piece.grain);
    EXPECT_STREQ("side", piece.label.text);
    EXPECT_STREQ("Wendt", piece.customer.text);
    EXPECT_EQ(0x336699, piece.color);
    EXPECT_STREQ("BR", piece.edge_band.top_name.text) << "the sides turned forward";
    EXPECT_STREQ("BT", piece.edge_band.left_name.text);
    EXPECT_EQ(1, piece.rotated);
    EXPECT_EQ(1, piece.manually_rotated);
    EXPECT_EQ(7, piece.row_index);
    EXPECT_EQ(400, piece.length.to_double());
    EXPECT_EQ(20, piece.top.y.to_double());
    EXPECT_TRUE(piece.matches_part(part, k_switches_off, k_switches_off));
}
