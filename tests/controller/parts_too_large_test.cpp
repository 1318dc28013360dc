/*
 * Runs small jobs through the optimizer and compares the rows its outcome lists as left out, with
 * their reason, against a table of expected rows. Small builders make the parts and stock, and
 * each case puts them into a fresh optimizer together with the switches it needs. One shared loop
 * then numbers the rows, runs the job and checks the outcome. It also counts the placed pieces per
 * row over the three result lists, so a row wrongly named and a row silently left uncut both fail.
 */
#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/shape.h"
#include "project/job/item_kind.h"
#include "project/job/shape_with_holes.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A run names the row of a part that the rectangular or the bar engine can
// cut from no sheet or bar of its material, with the reason a true-shape
// part gets, by the measure the engine fits by: turns as the row allows,
// the grain, the trims, the grinding switch and the precision of the
// integer units. A part that fits is never named, and its pieces are cut.

namespace
{

// A plain board part of wood: length x width, turning as given.
t_part board_part(double length, double width, int32_t quantity, int8_t allow_rotation = 1)
{
    // Turning is allowed unless a case says otherwise, so with the default a part is named only if
    // it fits neither as given nor turned. 0 forbids the turn and -1 lets the grain decide.
    t_part part = make_part(length, width, quantity, "wood");
    part.allow_rotation = allow_rotation;
    return part;
}

// A bar part of steel, of profile width 40, with the end angles given.
t_part bar_part(double length, int32_t quantity, double angle_1 = 90, double angle_2 = 90)
{
    // The width of 40 is the one stock_bar uses, so by default piece and bar differ only in
    // length. Angles of 90 are square ends.
    t_part part = make_part(length, 40, quantity, "steel");
    part.kind = k_item_bar;
    part.angle_1 = angle_1;
    part.angle_2 = angle_2;
    return part;
}

t_stock_item stock_bar(double length, int32_t quantity)
{
    // Material and width must stay equal to those in bar_part, or the cases would no longer be
    // about length alone.
    t_stock_item item = make_stock(length, 40, quantity, "steel");
    item.kind = k_item_bar;
    return item;
}

// A disc of radius 50 of metal: a true-shape part.
t_part disc(int32_t quantity)
{
    t_shape_with_holes* shape = new t_shape_with_holes();
    // Centre (50, 50) with radius 50 makes the disc fill exactly the 100 x 100 given to make_part
    // below. The boxes are updated after the circle is set, since they are worked out from it.
    shape->main_shape->circle = new t_circle(50, 50, 50);
    shape->update_bounding_boxes();
    t_part part = make_part(100, 100, quantity, "metal");
    part.shape.shape = shape;
    part.rotation_step = 0;
    return part;
}

// How many pieces of each part row the results hold.
std::map<int32_t, int32_t> placed_by_row(const t_optimizer& optimizer)
{
    // The three lists are summed into one map keyed by part row. A row with no piece gets no entry
    // at all, so a reader has to take a missing key as 0.
    std::map<int32_t, int32_t> placed;
    for (const t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        // One layout stands for several equal sheets, so each of its pieces counts layout.quantity
        // times: 2 pieces of a row on a layout of quantity 3 add 6.
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            placed[layout.pieces[i].row_index] += layout.quantity;
    }
    for (const t_list_node* node = optimizer.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t i = 0; i < bar.num_pieces; ++i)
            placed[bar.pieces[i].row_index] += bar.quantity;
    }
    for (const t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& layout = *static_cast<const t_nest_sheet*>(node->item);
        // True-shape pieces carry their part row in index, where the other two kinds use
        // row_index.
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            placed[layout.pieces[i].index] += layout.quantity;
    }
    return placed;
}

// One job and its expected answer. An empty list of named rows also means that the run must end as
// done, with every piece cut.
struct TooLargeCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    std::vector<int32_t> named; // the rows named as larger than every sheet, in order
};

} // namespace

// Regression: a worktop 2801 x 600 beside doors that fit on boards 2800 x
// 2070, and a bar piece 7001 long on bars of 7000, were left over with no
// row named.
TEST(PartsTooLarge, ARectangularOrBarPartNoSheetOrBarTakesIsNamedAndOneThatFitsNever)
{
    const std::vector<TooLargeCase> cases = {
        {"a worktop 2801 x 600 that may turn, beside doors that fit, on boards 2800 x 2070",
         [](t_optimizer& o)
         {
             o.parts->append(board_part(700, 400, 4));
             // 2801 exceeds the board's 2800, and turned it exceeds 2070 too, so row 1 is named.
             // Rows 0 and 2 must still get all their 4 and 2 pieces.
             o.parts->append(board_part(2801, 600, 1));
             o.parts->append(board_part(500, 400, 2));
             o.stock->append(make_stock(2800, 2070, 3, "wood"));
         },
         {1}},
        {"a worktop exactly as long as the boards",
         [](t_optimizer& o)
         {
             o.parts->append(board_part(700, 400, 4));
             o.parts->append(board_part(2800, 600, 1));
             o.stock->append(make_stock(2800, 2070, 3, "wood"));
         },
         {}},
        {"a worktop longer than the boards by less than the precision",
         [](t_optimizer& o)
         {
             // The excess of 0.0000001 vanishes in the integer units, so the piece counts as 2800
             // long and must really be cut.
             o.parts->append(board_part(2800.0000001, 600, 1));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {}},
        {"a worktop a tenth longer than the boards",
         [](t_optimizer& o)
         {
             o.parts->append(board_part(2800.1, 600, 1));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {0}},
        {"a worktop that fits only turned, turning allowed",
         [](t_optimizer& o)
         {
             // As given, the width 2800 is more than 2070. Turned, 2800 lies along 2800 and 600
             // across 2070.
             o.parts->append(board_part(600, 2800, 1));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {}},
        {"a worktop that fits only turned, turning not allowed",
         [](t_optimizer& o)
         {
             o.parts->append(board_part(600, 2800, 1, 0));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {0}},
        {"a worktop that only the second of two boards takes",
         [](t_optimizer& o)
         {
             // Being too long for the first board is not enough to be named: 2900 x 600 still fits
             // on 3050 x 1300.
             o.parts->append(board_part(2900, 600, 1));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
             o.stock->append(make_stock(3050, 1300, 1, "wood"));
         },
         {}},
        {"a left trim of 5 leaves a 2800 board 2795 to cut from",
         [](t_optimizer& o)
         {
             o.parts->append(board_part(2800, 600, 1));
             t_stock_item board = make_stock(2800, 2070, 1, "wood");
             board.trim = t_trim(decimal(0), decimal(5), decimal(0), decimal(0));
             o.stock->append(board);
         },
         {0}},
        {"trims of 5 taken off from the start: a worktop of 2790 fits, one of 2791 does not",
         [](t_optimizer& o)
         {
             o.parameters->rectangular.trim_everything_from_beginning = 1;
             o.parts->append(board_part(2790, 600, 1));
             o.parts->append(board_part(2791, 600, 1));
             t_stock_item board = make_stock(2800, 2070, 2, "wood");
             // Two trims of 5 along the length leave 2800 - 10 = 2790, which row 0 fills exactly
             // and row 1 misses by 1.
             board.trim = t_trim(decimal(5), decimal(5), decimal(5), decimal(5));
             o.stock->append(board);
         },
         {1}},
        {"grindings of 1.5 with their switch make a worktop of 2798 one of 2801",
         [](t_optimizer& o)
         {
             o.parameters->rectangular.add_grinding_thickness_to_part_size = 1;
             t_part worktop = board_part(2798, 600, 1);
             // The two grindings of 1.5 add to the length: 2798 + 3 = 2801, over 2800. Without the
             // switch set above, the 2798 would fit.
             worktop.grinding = t_grinding(decimal(0), decimal(1.5), decimal(0), decimal(1.5));
             o.parts->append(worktop);
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {0}},
        {"the grain: a worktop whose grain runs across the board's must lie turned, and turned it is too "
         "long",
         [](t_optimizer& o)
         {
             t_part worktop = board_part(2100, 600, 1, -1);
             // Part grain 2 against board grain 1 forces the turn, which puts 2100 across a width
             // of 1000. As given, 2100 x 600 would fit on 2200 x 1000, so the grain alone makes
             // this part too large.
             worktop.grain = 2;
             o.parts->append(worktop);
             t_stock_item board = make_stock(2200, 1000, 1, "wood");
             board.grain = 1;
             o.stock->append(board);
         },
         {0}},
        {"the grain: a worktop whose grain runs along the board's lies as given",
         [](t_optimizer& o)
         {
             t_part worktop = board_part(2100, 600, 1, -1);
             worktop.grain = 1;
             o.parts->append(worktop);
             t_stock_item board = make_stock(2200, 1000, 1, "wood");
             board.grain = 1;
             o.stock->append(board);
         },
         {}},
        {"a bar piece 7001 long, beside pieces that fit, on bars of 7000",
         [](t_optimizer& o)
         {
             o.parts->append(bar_part(1000, 3));
             o.parts->append(bar_part(7001, 1));
             o.parts->append(bar_part(2000, 2));
             o.stock->append(stock_bar(7000, 2));
         },
         {1}},
        {"a bar piece exactly as long as the bars",
         [](t_optimizer& o)
         {
             o.parts->append(bar_part(7000, 1));
             o.stock->append(stock_bar(7000, 1));
         },
         {}},
        {"a bar piece mitred at both ends, as long as the bars",
         [](t_optimizer& o)
         {
             // The full 7000 is still available to a piece with two 45 degree ends: the mitres
             // must not add to the length it needs.
             o.parts->append(bar_part(7000, 1, 45, 45));
             o.stock->append(stock_bar(7000, 1));
         },
         {}},
        {"a bar piece that only the longer of two bars takes",
         [](t_optimizer& o)
         {
             o.parts->append(bar_part(6500, 1));
             o.stock->append(stock_bar(6000, 1));
             o.stock->append(stock_bar(7000, 1));
         },
         {}},
        {"trims of 5 and 6 leave a bar of 7010 6999 to cut from; trims of 5 and 5 leave 7000",
         [](t_optimizer& o)
         {
             o.parts->append(bar_part(7000, 1));
             t_stock_item bar = stock_bar(7010, 1);
             bar.trim = t_trim(decimal(0), decimal(5), decimal(0), decimal(6));
             o.stock->append(bar);
             t_part thin = bar_part(7000, 1);
             // Width 30 ties the second piece to the second bar. With equal widths, row 0 could
             // use the bar that keeps 7010 - 10 = 7000, and would not be named although its own
             // bar keeps only 6999.
             thin.width = 30;
             o.parts->append(thin);
             t_stock_item thin_bar = stock_bar(7010, 1);
             thin_bar.width = 30;
             thin_bar.trim = t_trim(decimal(0), decimal(5), decimal(0), decimal(5));
             o.stock->append(thin_bar);
         },
         {0}},
        {"end grindings of 1.5 with their switch make a bar piece of 6998 one of 7001",
         [](t_optimizer& o)
         {
             // Bars have their own grinding switch, apart from the rectangular one. Here 6998 +
             // 1.5 + 1.5 = 7001, over 7000.
             o.parameters->linear.add_grinding_thickness_to_part_size = 1;
             t_part piece = bar_part(6998, 1);
             piece.grinding = t_grinding(decimal(0), decimal(1.5), decimal(0), decimal(1.5));
             o.parts->append(piece);
             o.stock->append(stock_bar(7000, 1));
         },
         {0}},
        {"a bar piece longer than the bars by less than the precision",
         [](t_optimizer& o)
         {
             o.parts->append(bar_part(7000.0000001, 1));
             o.stock->append(stock_bar(7000, 1));
         },
         {}},
        {"one part too large in each phase is named in the order of the phases",
         [](t_optimizer& o)
         {
             // The rows go in as disc 0, bar piece 1, board part 2, the reverse of the expected
             // order. The answer {2, 1, 0} therefore shows that rectangular parts are reported
             // first, then bars, then true shapes, and not by row number.
             o.parts->append(disc(1));
             o.stock->append(make_stock(80, 80, 1, "metal"));
             o.parts->append(bar_part(7001, 1));
             o.stock->append(stock_bar(7000, 1));
             o.parts->append(board_part(2801, 600, 1));
             o.stock->append(make_stock(2800, 2070, 1, "wood"));
         },
         {2, 1, 0}},
    };
    for (const TooLargeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        // Levels and seeds are fixed before the fill, so the cases share the same search settings
        // and a case can still override them.
        optimizer.parameters->rectangular.optimization_level = 1;
        optimizer.parameters->rectangular.random_seed = 7;
        optimizer.parameters->linear.optimization_level = 1;
        optimizer.parameters->linear.random_seed = 3;
        c.fill(optimizer);
        // Numbering has to wait until the fill has appended the parts, and has to come before the
        // run, because the pieces are later counted by the row number they carry.
        number_rows(optimizer);

        const t_run_outcome outcome = optimizer.run(nullptr);

        EXPECT_EQ(outcome.code, c.named.empty() ? k_outcome_done : k_outcome_not_placed);
        // The rows are compared as a sequence, so their order matters as well as which ones they
        // are.
        std::vector<int32_t> named(outcome.left_out_rows, outcome.left_out_rows + outcome.left_out_count);
        EXPECT_EQ(named, c.named);
        for (int32_t i = 0; i < outcome.left_out_count; ++i)
            EXPECT_EQ(outcome.left_out_reasons[i], k_left_out_too_large);
        EXPECT_EQ(outcome.left_out_more, 0);
        const std::map<int32_t, int32_t> placed = placed_by_row(optimizer);
        for (int32_t row = 0; row < optimizer.parts->count; ++row)
        {
            // Looked up with find because a row without pieces has no entry; it counts as 0 cut.
            const auto found = placed.find(row);
            const int32_t cut = found != placed.end() ? found->second : 0;
            const bool is_named = std::find(c.named.begin(), c.named.end(), row) != c.named.end();
            // All or nothing: a named row must have no piece placed, and any other row its whole
            // quantity. A partly cut row fails either way.
            EXPECT_EQ(cut, is_named ? 0 : optimizer.parts->items[row].quantity) << "row " << row;
        }
    }
}
