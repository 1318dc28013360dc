#include "controller/piece_orientation.h"

#include "controller/optimizer.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Every piece of every layout: whether it lies a way the rule allows.
int32_t pieces_laid_against_the_rule(const t_optimizer& optimizer)
{
    int32_t against = 0;
    for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
        {
            const bool by_grain = material_lets_grain_decide(*optimizer.parts, sheet.sheet.material);
            against +=
                piece_may_lie(sheet.pieces[i], sheet.sheet.grain, sheet.pieces[i].rotated, by_grain) ? 0 : 1;
        }
    }
    return against;
}

} // namespace

// The rule a hand turn asks is the one the run lays pieces by: six pieces
// of 300 x 200, which fit either way, run on a 1000 x 600 board. Where the
// rule leaves one way only, every piece of the run lies that way; where it
// leaves both, the hand may turn the piece either way.
TEST(PieceOrientation, AHandTurnMayLayAPieceOnlyWhereARunWould)
{
    struct job
    {
        const char* why;
        int8_t allow_rotation; // the part's; -1 lets the grain decide
        int8_t part_grain;
        int8_t board_grain;
        bool straight, turned;
    };
    const std::vector<job> jobs = {
        {"a part that may turn, on a board without grain", 1, -1, -1, true, true},
        {"a part that may not turn", 0, -1, -1, true, false},
        {"a part that may not turn keeps to it on a grained board", 0, 1, 1, true, false},
        {"a part that may turn, on a grained board, by its flag", 1, 2, 1, true, true},
        {"the grain decides: equal grains lie along", -1, 1, 1, true, false},
        {"the grain decides: other grains lie across", -1, 2, 1, false, true},
        {"the grain decides: a board of grain 0 lets it turn", -1, 1, 0, true, true},
        {"the grain decides: a part of grain 0 turns", -1, 0, 2, true, true},
        {"the grain decides: a part without grain turns", -1, -1, 1, true, true},
        {"the grain decides: a board without grain lets it turn", -1, 1, -1, true, true},
    };
    for (const job& c : jobs)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        optimizer.parameters->rectangular.optimization_level = 1;
        optimizer.parameters->rectangular.random_seed = 7;
        t_part part = make_part(300, 200, 6, "wood");
        part.allow_rotation = c.allow_rotation;
        part.grain = c.part_grain;
        optimizer.parts->append(part);
        t_stock_item board = make_stock(1000, 600, 1, "wood");
        board.grain = c.board_grain;
        optimizer.stock->append(board);
        number_rows(optimizer);
        optimizer.run(nullptr);
        ASSERT_EQ(1, optimizer.results_2d->count);
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(optimizer.results_2d->head->item);
        ASSERT_EQ(6, sheet.num_pieces);
        const bool by_grain = material_lets_grain_decide(*optimizer.parts, sheet.sheet.material);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
        {
            const t_placed_piece& piece = sheet.pieces[i];
            EXPECT_EQ(c.straight, piece_may_lie(piece, sheet.sheet.grain, 0, by_grain)) << "piece " << i;
            EXPECT_EQ(c.turned, piece_may_lie(piece, sheet.sheet.grain, 1, by_grain)) << "piece " << i;
            if (c.straight != c.turned)
            {
                EXPECT_EQ(c.turned ? 1 : 0, piece.rotated) << "piece " << i << " lies the only way it may";
            }
        }
    }
}

TEST(PieceOrientation, NoPieceOfTheSampleJobLiesAWayTheRuleForbids)
{
    t_optimizer optimizer;
    optimizer.load_sample_rectangular_project();
    number_rows(optimizer);
    optimizer.run(nullptr);
    ASSERT_GT(optimizer.results_2d->count, 0);
    EXPECT_EQ(0, pieces_laid_against_the_rule(optimizer));
}

// The first part of a material decides for all its parts whether the grain
// or each part's turn flag rules (the run hands them to the engine so), and a
// hand turn follows the same: a flagged part after one that lets the grain
// decide lies along the grain of a grained board, and a part that lets the
// grain decide after a flagged one turns as its flag (255) allows. The second
// row's pieces are looked at, 300 x 200 on a 1000 x 600 board of grain 1.
TEST(PieceOrientation, TheFirstPartOfAMaterialDecidesTheHandTurnsOfAllItsParts)
{
    struct job
    {
        const char* why;
        int8_t first_rotation, second_rotation, second_grain;
        bool straight, turned;
    };
    const std::vector<job> jobs = {
        {"a flagged part after one that lets the grain decide keeps along the grain", -1, 1, 1, true, false},
        {"a flagged part after one that lets the grain decide lies across for grain 2", -1, 1, 2, false,
         true},
        {"a part that lets the grain decide after a flagged one turns freely", 1, -1, 1, true, true},
        {"both flagged: the flag alone", 0, 1, 1, true, true},
    };
    for (const job& c : jobs)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        optimizer.parameters->rectangular.optimization_level = 1;
        optimizer.parameters->rectangular.random_seed = 7;
        t_part first = make_part(100, 100, 1, "wood");
        first.allow_rotation = c.first_rotation;
        first.grain = 1;
        optimizer.parts->append(first);
        t_part second = make_part(300, 200, 6, "wood");
        second.allow_rotation = c.second_rotation;
        second.grain = c.second_grain;
        optimizer.parts->append(second);
        t_stock_item board = make_stock(1000, 600, 2, "wood");
        board.grain = 1;
        optimizer.stock->append(board);
        number_rows(optimizer);
        optimizer.run(nullptr);
        ASSERT_GT(optimizer.results_2d->count, 0);
        EXPECT_EQ(0, pieces_laid_against_the_rule(optimizer));
        int32_t seen = 0;
        for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
        {
            const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
            const bool by_grain = material_lets_grain_decide(*optimizer.parts, sheet.sheet.material);
            for (int32_t i = 0; i < sheet.num_pieces; ++i)
            {
                const t_placed_piece& piece = sheet.pieces[i];
                if (piece.row_index != optimizer.parts->items[1].row_index)
                    continue;
                ++seen;
                EXPECT_EQ(c.straight, piece_may_lie(piece, sheet.sheet.grain, 0, by_grain)) << "piece " << i;
                EXPECT_EQ(c.turned, piece_may_lie(piece, sheet.sheet.grain, 1, by_grain)) << "piece " << i;
            }
        }
        EXPECT_EQ(6, seen);
    }
}
