/*
 * Checks how accepting results changes the job's lists: placed pieces come off the parts, used
 * sheets and bars come off the stock, rows that reach 0 leave, and leftovers that are large enough
 * join the stock as offcuts. A large table of cases fills an optimizer, accepts once and compares
 * both lists row by row. The later tests cover the fields of offcuts, undo and repeated accepts,
 * the marks on results, the variant that books by row, and the components and edge bands. Rows are
 * numbered after all of them are appended and before results refer to them, because pieces name
 * parts, and results name stock, by position.
 */
#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/job/component_stock_changes.h"
#include "project/job/edge_band_stock_changes.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// What a list row must hold afterwards.
struct Row
{
    double length;
    double width;
    int32_t quantity;
};

// Compares the whole list, so a row that should have left or been added is a failure too. The
// count is asserted first to keep the loop within the list; a failed assertion leaves this helper
// only, and the calling test goes on.
void expect_parts(const t_parts_list& parts, const std::vector<Row>& rows)
{
    ASSERT_EQ(static_cast<int32_t>(rows.size()), parts.count);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE("part row " + std::to_string(i));
        EXPECT_DOUBLE_EQ(rows[i].length, parts.items[i].length.to_double());
        EXPECT_DOUBLE_EQ(rows[i].width, parts.items[i].width.to_double());
        EXPECT_EQ(rows[i].quantity, parts.items[i].quantity);
    }
}

// Quantities are compared as signed numbers, since a stock row may go below 0.
void expect_stock(const t_stock_list& stock, const std::vector<Row>& rows)
{
    ASSERT_EQ(static_cast<int32_t>(rows.size()), stock.count);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE("stock row " + std::to_string(i));
        EXPECT_DOUBLE_EQ(rows[i].length, stock.items[i].length.to_double());
        EXPECT_DOUBLE_EQ(rows[i].width, stock.items[i].width.to_double());
        EXPECT_EQ(rows[i].quantity, stock.items[i].quantity);
    }
}

// layout, its pieces naming the rows given, in order (-1: a piece of no
// row, as read from a file that did not keep them).
t_sheet_result* with_rows(t_sheet_result* layout, const std::vector<int32_t>& rows)
{
    // Stops at the shorter of the two, so pieces beyond the given rows keep the row they had.
    for (int32_t i = 0; i < layout->num_pieces && static_cast<size_t>(i) < rows.size(); ++i)
        layout->pieces[i].row_index = rows[static_cast<size_t>(i)];
    return layout;
}

// Three 300 x 200 pieces side by side on a 2000 x 1000 board of wood,
// stock row 0, on quantity sheets, naming the rows given.
t_sheet_result* three_pieces(int32_t quantity, const std::vector<int32_t>& rows)
{
    // The piece is made here and not copied from the parts list, so the row it names comes from
    // with_rows alone.
    return with_rows(new_layout(0, 2000, 1000, "wood", quantity, make_part(300, 200, 1, "wood"),
                                {{0, 0, 0, 0}, {300, 0, 0, 0}, {600, 0, 0, 0}}, {}),
                     rows);
}

// A used part of 300 x 200 wood, or one left out of the run (Use it off).
t_part door(int32_t quantity, uint8_t use_it = 1)
{
    // Doors share size, material and label, so two rows of them differ only in position, quantity
    // and use_it. That makes them twins for booking by likeness.
    t_part part = make_part(300, 200, quantity, "wood");
    part.use_it = use_it;
    return part;
}

// A used bar part "Rail" 2400 of steel, square-cut or with the end angles
// given, or one left out of the run (Use it off).
t_part rail(int32_t quantity, uint8_t use_it = 1, double angle_1 = 90, double angle_2 = 90)
{
    // Bars have no width of their own here. The label and the end angles matter because a bar
    // piece is matched by them as well as by its length.
    t_part part = make_part(2400, 0, quantity, "steel");
    part.label = "Rail";
    part.use_it = use_it;
    part.angle_1 = angle_1;
    part.angle_2 = angle_2;
    return part;
}

// The parts at the rows given as the pieces of a bar, each naming its row;
// -1 a piece of the first row that names none.
std::vector<t_part> pieces_of_rows(const t_parts_list& parts, const std::vector<int32_t>& rows)
{
    std::vector<t_part> pieces;
    for (int32_t row : rows)
    {
        // The list must hold at least one row, as -1 falls back to row 0 for everything but the
        // row number.
        pieces.push_back(parts.items[row < 0 ? 0 : row]);
        pieces.back().row_index = row;
    }
    return pieces;
}

} // namespace

// One accept on a fresh optimizer: fill builds the job and its results, and the two lists are the
// complete contents expected afterwards, in order.
struct AcceptCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    std::vector<Row> parts;
    std::vector<Row> stock;
};

TEST(AcceptResults, BooksPiecesAndStockAndAddsOffcuts)
{
    const std::vector<AcceptCase> cases = {
        {"each piece books its own row: of two rows of one size, each gives up what was placed of it",
         [](t_optimizer& o)
         {
             o.parts->append(door(3));
             o.parts->append(door(5));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // The layout stands for 2 sheets, so each piece counts twice: row 0 goes from 3 to 3
             // - 2 = 1 and row 1 from 5 to 5 - 4 = 1. The stock falls from 4 to 2.
             o.results_2d->append(three_pieces(2, {0, 1, 1}));
         },
         {{300, 200, 1}, {300, 200, 1}},
         {{2000, 1000, 2}}},
        {"a row left out of the run keeps its count beside its twin that was cut",
         [](t_optimizer& o)
         {
             o.parts->append(door(4, 0));
             o.parts->append(door(3));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // All three pieces come off row 1, which reaches 0 and leaves the list. The unused
             // row before it keeps its 4, though it is the first that looks alike.
             o.results_2d->append(three_pieces(1, {1, 1, 1}));
         },
         {{300, 200, 4}},
         {{2000, 1000, 3}}},
        {"a row gives up no more than it asks for; the rest goes to no other row",
         [](t_optimizer& o)
         {
             o.parts->append(door(2));
             o.parts->append(door(5));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // Row 0 has 2 to give for three pieces and leaves at 0. The third piece names a valid
             // row, so it is not passed on by likeness and row 1 keeps its 5.
             o.results_2d->append(three_pieces(1, {0, 0, 0}));
         },
         {{300, 200, 5}},
         {{2000, 1000, 3}}},
        {"pieces of no row (a file that kept none) book like rows in use in list order, then those left out",
         [](t_optimizer& o)
         {
             o.parts->append(door(7, 0));
             o.parts->append(door(3));
             o.parts->append(door(5));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // Three sheets of three pieces make 9. Row 1 gives 3 and row 2 gives 5, both in use;
             // the last piece comes off the unused row 0, which drops from 7 to 6.
             o.results_2d->append(three_pieces(3, {-1, -1, -1}));
         },
         {{300, 200, 6}},
         {{2000, 1000, 1}}},
        {"a piece whose row is no longer its part (the list changed since the run) is booked by likeness",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(500, 100, 1, "wood"));
             o.parts->append(door(3));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // Row 0 is now a 500 x 100 part and row 99 does not exist, so none of the pieces can
             // be booked by number. All three fall back to the like row 1 and use up its 3.
             o.results_2d->append(three_pieces(1, {0, 0, 99}));
         },
         {{500, 100, 1}},
         {{2000, 1000, 3}}},
        // Regression: a piece whose row had been reordered took the last
        // count of a like row by likeness before that row's own pieces were
        // booked, and one of those was then booked nowhere.
        {"a piece that lost its row (rows reordered since the run) takes no row's count before that row's "
         "own pieces are booked: it goes to the next like row",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(500, 100, 1, "wood"));
             o.parts->append(door(2));
             o.parts->append(door(1));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // Row 1 first gives its 2 to the pieces that name it, and the piece naming row 0 then
             // takes the 1 of row 2. Booked in plain order, that piece would take one of row 1's
             // two, and row 2 would wrongly keep its 1.
             o.results_2d->append(three_pieces(1, {0, 1, 1}));
         },
         {{500, 100, 1}},
         {{2000, 1000, 3}}},
        {"a piece that lost its row on an earlier sheet waits for the own pieces of a later sheet",
         [](t_optimizer& o)
         {
             o.parts->append(door(3));
             o.parts->append(door(3));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // The first sheet names row 7, which does not exist, and the second names row 0. Own
             // pieces are booked across all sheets first and empty row 0; the three without a row
             // then empty row 1, which leaves no parts at all.
             o.results_2d->append(three_pieces(1, {7, 7, 7}));
             o.results_2d->append(three_pieces(1, {0, 0, 0}));
         },
         {},
         {{2000, 1000, 2}}},
        {"a piece naming a twin left out of the run (rows swapped since) goes to the twin in use",
         [](t_optimizer& o)
         {
             o.parts->append(door(4, 0));
             o.parts->append(door(3));
             o.stock->append(make_stock(2000, 1000, 4, "wood"));
             number_rows(o);
             // The two pieces naming the unused row 0 move to row 1. Together with its own piece
             // they use up its 3, and row 0 keeps its 4.
             o.results_2d->append(three_pieces(1, {0, 0, 1}));
         },
         {{300, 200, 4}},
         {{2000, 1000, 3}}},
        {"a piece of another material or size books nothing, and a part never goes below 0",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(300, 200, 1, "glass"));
             o.parts->append(make_part(300, 201, 1, "wood"));
             o.parts->append(make_part(300, 200, 1, "WOOD"));
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             number_rows(o);
             // The piece names the glass row but lies on a wood layout, so that row is not booked,
             // and the 300 x 201 row differs in width. The "WOOD" row is booked, as letter case is
             // ignored; its 1 stops at 0 for three pieces and the row leaves. Stock has no such
             // floor: 1 - 3 = -2, and a row below 0 stays.
             o.results_2d->append(
                 new_layout(0, 2000, 1000, "wood", 3, o.parts->items[0], {{0, 0, 0, 0}}, {}));
         },
         {{300, 200, 1}, {300, 201, 1}},
         {{2000, 1000, -2}}},
        {"a reusable waste becomes an offcut row after the stock, quantity from the sheet",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(400, 400, 2, "wood"));
             o.stock->append(make_stock(2000, 1000, 5, "wood"));
             number_rows(o);
             o.parameters->rectangular.minimal_useful_size = 300.0;
             // The wastes are given as x, y and their extents. The 400 x 600 one reaches 300 both
             // ways and comes twice, once per sheet; the 200 x 200 one does not. The part goes
             // from 2 to 0 and leaves.
             o.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, o.parts->items[0], {{0, 0, 0, 0}},
                                             {{1600, 400, 400, 600}, {400, 0, 200, 200}}));
         },
         {},
         {{2000, 1000, 3}, {400, 600, 2}}},
        {"a waste 299.9999995 wide still reaches a minimal useful size of 300",
         [](t_optimizer& o)
         {
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             number_rows(o);
             o.parameters->rectangular.minimal_useful_size = 300.0;
             // Half a millionth short passes as rounding, while 299.99 is a real shortfall. The
             // offcut keeps its own size and is not rounded up to 300.
             o.results_2d->append(new_layout(0, 2000, 1000, "wood", 1, make_part(1, 1, 1, "wood"), {},
                                             {{0, 0, 299.9999995, 500}, {0, 500, 299.99, 500}}));
         },
         {},
         {{299.9999995, 500, 1}}},
        {"an offcut equal to a stock item merges into it, and the used-up sheet leaves",
         [](t_optimizer& o)
         {
             o.stock->append(make_stock(2000, 1000, 2, "wood"));
             t_stock_item offcut = make_stock(400, 600, 1, "wood");
             offcut.price = 12.0;
             o.stock->append(offcut);
             number_rows(o);
             o.stock->items[0].price = 100.0;
             o.parameters->rectangular.minimal_useful_size = 300.0;
             // The sheet's price of 100 gives an offcut of 100 / 2000 / 1000 x 400 x 600 = 12, the
             // price the 400 x 600 row already has. So the two offcuts raise that row from 1 to 3
             // instead of forming a row of their own.
             o.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, make_part(1, 1, 1, "wood"), {},
                                             {{1600, 400, 400, 600}}));
         },
         {},
         {{400, 600, 3}}},
        {"a bar leftover of 1500 becomes an offcut of the bar's quantity and width",
         [](t_optimizer& o)
         {
             t_part piece = make_part(1000, 0, 9, "pipe");
             piece.label = "A";
             o.parts->append(piece);
             o.stock->append(make_stock(6000, 40, 10, "pipe"));
             number_rows(o);
             o.parameters->linear.minimal_useful_size = 1000.0;
             // Two pieces on each of 3 bars take 9 down to 3. The leftover is handed in as a plain
             // number, 1500, and is not worked out from the pieces.
             o.results_1d->append(new_bar(0, 6000, 40, "pipe", 3, {piece, piece}, 1500));
         },
         {{1000, 0, 3}},
         {{6000, 40, 7}, {1500, 40, 3}}},
        {"a bar leftover below the minimal useful size stays scrap",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(1000, 0, 1, "pipe"));
             o.stock->append(make_stock(6000, 0, 1, "pipe"));
             number_rows(o);
             o.parameters->linear.minimal_useful_size = 1000.0;
             // The leftover is 0.01 short of the limit, so no offcut is added. The only part and
             // the only bar are both used up, which leaves two empty lists.
             o.results_1d->append(new_bar(0, 6000, 0, "pipe", 1, {o.parts->items[0]}, 999.99));
         },
         {},
         {}},
        {"a bar row left out of the run keeps its count beside its twin that was cut",
         [](t_optimizer& o)
         {
             o.parts->append(rail(4, 0));
             o.parts->append(rail(2));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // Both pieces name row 1 and use up its 2, so the unused row before it is left at 4.
             o.results_1d->append(new_bar(0, 6000, 0, "steel", 1, pieces_of_rows(*o.parts, {1, 1}), 0));
         },
         {{2400, 0, 4}},
         {{6000, 0, 5}}},
        {"of two bar rows of one label and length, each gives up what was placed of it, not the first in "
         "list "
         "order",
         [](t_optimizer& o)
         {
             o.parts->append(rail(3));
             o.parts->append(rail(5));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // On 2 bars row 1 gives 2 x 2 = 4 of its 5 and row 0 gives 2 of its 3, leaving 1
             // each. Booking in list order would have emptied row 0 first.
             o.results_1d->append(new_bar(0, 6000, 0, "steel", 2, pieces_of_rows(*o.parts, {1, 1, 0}), 0));
         },
         {{2400, 0, 1}, {2400, 0, 1}},
         {{6000, 0, 4}}},
        // Regression: the same for a bar piece whose row had been reordered.
        {"a bar piece that lost its row (rows reordered since the run) takes no row's count before that "
         "row's own pieces are booked: it goes to the next like row",
         [](t_optimizer& o)
         {
             o.parts->append(rail(1, 1, 45, 45));
             o.parts->append(rail(2));
             o.parts->append(rail(1));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // The pieces are copies of the square-cut row 1, and one is then made to name row 0,
             // whose ends are mitred. The angles rule that row out, so after the two own pieces
             // have emptied row 1 the third takes the 1 of row 2, and the mitred row remains.
             std::vector<t_part> pieces = pieces_of_rows(*o.parts, {1, 1, 1});
             pieces[0].row_index = 0;
             o.results_1d->append(new_bar(0, 6000, 0, "steel", 1, pieces, 0));
         },
         {{2400, 0, 1}},
         {{6000, 0, 5}}},
        {"a bar row gives up no more than it asks for; the rest goes to no other row",
         [](t_optimizer& o)
         {
             o.parts->append(rail(2));
             o.parts->append(rail(5));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // The same limit as for sheets: row 0 gives its 2, the third piece is booked nowhere,
             // and row 1 keeps its 5.
             o.results_1d->append(new_bar(0, 6000, 0, "steel", 1, pieces_of_rows(*o.parts, {0, 0, 0}), 0));
         },
         {{2400, 0, 5}},
         {{6000, 0, 5}}},
        {"bar pieces of no row (a file that kept none) book like rows in use in list order, then those left "
         "out",
         [](t_optimizer& o)
         {
             o.parts->append(rail(7, 0));
             o.parts->append(rail(3));
             o.parts->append(rail(5));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // Nine pieces take 3 and 5 from the rows in use and the remaining 1 from the unused
             // row 0, 7 - 1 = 6. They are copies of that unused row, which still comes last.
             o.results_1d->append(new_bar(0, 6000, 0, "steel", 3, pieces_of_rows(*o.parts, {-1, -1, -1}), 0));
         },
         {{2400, 0, 6}},
         {{6000, 0, 3}}},
        {"mitred bar pieces laid turned (135 at both ends) book their mitred row by the angles entered, not "
         "the square-cut row of their label and length before it; one naming the square-cut row (the list "
         "changed since the run) goes to the mitred row by likeness",
         [](t_optimizer& o)
         {
             o.parts->append(rail(2));
             o.parts->append(rail(3, 1, 45, 45));
             o.stock->append(make_stock(6000, 0, 6, "steel"));
             number_rows(o);
             // Both pieces are copies of the mitred row 1 and keep its entered angles of 45; only
             // the row named by the second is changed. Both come off row 1, 3 - 2 = 1, and the
             // square-cut row keeps its 2.
             std::vector<t_part> pieces = pieces_of_rows(*o.parts, {1, 1});
             pieces[1].row_index = 0;
             t_bar_result* bar = new_bar(0, 6000, 0, "steel", 1, pieces, 0);
             for (int32_t k = 0; k < bar->num_pieces; ++k)
                 bar->pieces[k].a1 = bar->pieces[k].a2 = 135;
             o.results_1d->append(bar);
         },
         {{2400, 0, 2}, {2400, 0, 1}},
         {{6000, 0, 5}}},
        {"true-shape sheets book each placed part to its own row, not to an equal row before it, and give "
         "no offcuts",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(50, 50, 4, "metal"));
             o.parts->append(make_part(80, 50, 4, "metal"));
             o.parts->append(make_part(50, 50, 4, "metal"));
             o.stock->append(make_stock(500, 300, 4, "metal"));
             number_rows(o);
             // Set very low so that nearly any leftover would qualify; the single stock row
             // expected afterwards thus shows that these sheets give no offcuts.
             o.parameters->rectangular.minimal_useful_size = 1.0;
             // Each of the 3 sheets holds one part of row 2 and one of row 1, so both go from 4 to
             // 1. Row 0 equals row 2 and comes earlier, but keeps its 4.
             o.results_nest->append(new_nest_layout(0, "metal", 3, {2, 1}));
         },
         {{50, 50, 4}, {80, 50, 1}, {50, 50, 1}},
         {{500, 300, 1}}},
        {"a placed true-shape part whose row is left out of the run, of another material or of another "
         "label now (the list changed since the run) books nothing",
         [](t_optimizer& o)
         {
             t_part unused = make_part(50, 50, 4, "metal");
             unused.use_it = 0;
             o.parts->append(unused);
             o.parts->append(make_part(50, 50, 4, "steel"));
             t_part labelled = make_part(50, 50, 4, "metal");
             labelled.label = "b";
             o.parts->append(labelled);
             o.stock->append(make_stock(500, 300, 4, "metal"));
             number_rows(o);
             // One sheet covers each reason for booking nothing: row 0 is unused, row 1 is steel,
             // row 2 now has another label, and -1 and 7 are outside the list. There is no
             // fallback by likeness for true-shape parts. The sheet itself was still used, so the
             // stock falls from 4 to 3.
             t_nest_sheet* layout = new_nest_layout(0, "metal", 1, {0, 1, 2, -1, 7});
             layout->pieces[2].label = "a";
             o.results_nest->append(layout);
         },
         {{50, 50, 4}, {50, 50, 4}, {50, 50, 4}},
         {{500, 300, 3}}},
        {"results read from a file carry no stock index: the stock stays, the pieces are booked",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(300, 200, 2, "wood"));
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             number_rows(o);
             // A stock index of -1 is tried for all three kinds of result. The one piece is booked
             // by its row, 2 - 1 = 1, while the only stock row stays at 1 although a sheet of that
             // size was cut.
             o.results_2d->append(
                 new_layout(-1, 2000, 1000, "wood", 1, o.parts->items[0], {{0, 0, 0, 0}}, {}));
             o.results_nest->append(new_nest_layout(-1, "wood", 1, {}));
             o.results_1d->append(new_bar(-1, 6000, 0, "wood", 1, {}, 0));
         },
         {{300, 200, 1}},
         {{2000, 1000, 1}}},
    };
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        c.fill(optimizer);
        optimizer.accept_results();
        expect_parts(*optimizer.parts, c.parts);
        expect_stock(*optimizer.stock, c.stock);
        // Both lists count as changed since the last save, whatever the case booked.
        EXPECT_EQ(0, optimizer.parts->saved);
        EXPECT_EQ(0, optimizer.stock->saved);
    }
}

// The values are chosen so that the source of each field shows: the two stock items differ in
// grain and price, the sheet has a label that must not pass on, and the result carries an id of
// its own.
TEST(AcceptResults, OffcutsTakeTheirFieldsFromTheResultAndItsStockItem)
{
    t_optimizer optimizer;
    t_stock_item sheet = make_stock(2000, 1000, 5, "Wood");
    sheet.price = 100.0;
    sheet.grain = 1;
    sheet.label = "board";
    optimizer.stock->append(sheet);
    t_stock_item bar = make_stock(3000, 0, 5, "pipe");
    bar.price = 30.0;
    bar.grain = 0;
    optimizer.stock->append(bar);
    number_rows(optimizer);
    optimizer.parameters->rectangular.minimal_useful_size = 300.0;
    optimizer.parameters->linear.minimal_useful_size = 1000.0;
    t_sheet_result* layout =
        new_layout(0, 2000, 1000, "Wood", 2, make_part(1, 1, 1, "Wood"), {}, {{1600, 400, 400, 600}});
    // Set on the layout's sheet only, so an offcut with id 17 must have taken it from the result
    // and not from the stock list.
    layout->sheet.id = 17;
    optimizer.results_2d->append(layout);
    optimizer.results_1d->append(new_bar(1, 3000, 0, "pipe", 3, {}, 1500));

    optimizer.accept_results();

    // Neither stock row is used up, 5 - 2 and 5 - 3, so the offcuts follow at 2 and 3: first those
    // of the sheets, then those of the bars.
    ASSERT_EQ(4, optimizer.stock->count);
    const t_stock_item& sheet_offcut = optimizer.stock->items[2];
    EXPECT_DOUBLE_EQ(400, sheet_offcut.length.to_double()) << "the extent along x";
    EXPECT_DOUBLE_EQ(600, sheet_offcut.width.to_double()) << "the extent along y";
    EXPECT_EQ(2, sheet_offcut.quantity);
    EXPECT_NEAR(12.0, sheet_offcut.price, 1e-9) << "100 / 2000 / 1000 x 400 x 600";
    EXPECT_EQ(1, sheet_offcut.grain);
    EXPECT_EQ(17, sheet_offcut.id);
    // Names the stock row the offcut was cut from, not its own place in the list, which is 2.
    EXPECT_EQ(0, sheet_offcut.row_index);
    EXPECT_STREQ("", sheet_offcut.label.text);
    EXPECT_STREQ("Wood", sheet_offcut.material.text);
    EXPECT_EQ(1, sheet_offcut.use_it);

    const t_stock_item& bar_offcut = optimizer.stock->items[3];
    EXPECT_DOUBLE_EQ(1500, bar_offcut.length.to_double());
    EXPECT_EQ(3, bar_offcut.quantity);
    EXPECT_NEAR(15.0, bar_offcut.price, 1e-9) << "30 / 3000 x 1500";
    EXPECT_EQ(0, bar_offcut.grain);
    // The bar result was given no id, in contrast to the sheet above.
    EXPECT_EQ(-1, bar_offcut.id);
    EXPECT_EQ(1, bar_offcut.row_index);
    EXPECT_STREQ("pipe", bar_offcut.material.text);

    // The list holds the pointer it was given, so the mark can be read through the test's own
    // variable.
    EXPECT_EQ(1, layout->accepted);
    EXPECT_EQ(1, static_cast<t_bar_result*>(optimizer.results_1d->first_item())->accepted);
}

TEST(AcceptResults, AnOffcutOfAStockItemWithoutSizeGetsNoPrice)
{
    // A bar stock item of no length prices by its width; with no width
    // either there is nothing to share the price by.
    t_optimizer optimizer;
    t_stock_item bar = make_stock(0, 0, 2, "pipe");
    bar.price = 30.0;
    optimizer.stock->append(bar);
    number_rows(optimizer);
    // One of 2 bars is used, so the stock row stays and its offcut stands at index 1. Dividing the
    // price of 30 by a length or width of 0 would give infinity.
    optimizer.results_1d->append(new_bar(0, 0, 0, "pipe", 1, {}, 1500));
    optimizer.accept_results();
    ASSERT_EQ(2, optimizer.stock->count);
    EXPECT_EQ(0.0, optimizer.stock->items[1].price);
}

// Walks one optimizer through undo, accept, accept, undo and accept. Each step relies on the state
// left by the one before, so the order of the calls matters.
TEST(AcceptResults, UndoRestoresEveryListAndAcceptTwiceDoesNothing)
{
    t_optimizer optimizer;
    optimizer.parts->append(make_part(300, 200, 3, "wood"));
    optimizer.parts->append(make_part(500, 100, 1, "wood"));
    optimizer.parts->append(make_part(300, 200, 5, "wood"));
    optimizer.stock->append(make_stock(2000, 1000, 2, "wood"));
    optimizer.stock->append(make_stock(2500, 1250, 1, "wood"));
    number_rows(optimizer);
    // Set to 1 so that the checks below can tell an undo that did nothing from one that touched
    // the lists.
    optimizer.parts->saved = 1;
    optimizer.stock->saved = 1;
    optimizer.parameters->rectangular.minimal_useful_size = 300.0;
    optimizer.results_2d->append(
        with_rows(new_layout(0, 2000, 1000, "wood", 2, optimizer.parts->items[0],
                             {{0, 0, 0, 0}, {300, 0, 0, 0}, {600, 0, 0, 0}}, {{1600, 400, 400, 600}}),
                  {0, 2, 0}));

    const std::vector<Row> parts_before = {{300, 200, 3}, {500, 100, 1}, {300, 200, 5}};
    const std::vector<Row> stock_before = {{2000, 1000, 2}, {2500, 1250, 1}};
    // Two sheets carry row 0 twice and row 2 once: row 0 has only 3 for 4 pieces and leaves, and
    // row 2 goes from 5 to 5 - 2 = 3. In the stock the 2 sheets are used up and two 400 x 600
    // offcuts are added.
    const std::vector<Row> parts_accepted = {{500, 100, 1}, {300, 200, 3}};
    const std::vector<Row> stock_accepted = {{2500, 1250, 1}, {400, 600, 2}};

    optimizer.undo_accept_results();
    expect_parts(*optimizer.parts, parts_before);
    EXPECT_EQ(1, optimizer.parts->saved) << "an undo without an accepted state does nothing";

    optimizer.accept_results();
    expect_parts(*optimizer.parts, parts_accepted);
    expect_stock(*optimizer.stock, stock_accepted);
    // The results are already marked as accepted, so they are not booked a second time.
    optimizer.accept_results();
    expect_parts(*optimizer.parts, parts_accepted);
    expect_stock(*optimizer.stock, stock_accepted);

    optimizer.undo_accept_results();
    expect_parts(*optimizer.parts, parts_before);
    expect_stock(*optimizer.stock, stock_before);
    // The flags were 1 before the accept but are not restored: going back is itself a change to be
    // saved.
    EXPECT_EQ(0, optimizer.parts->saved);
    EXPECT_EQ(0, optimizer.stock->saved);
    // The copies are given up once used, so that a further undo has nothing to restore.
    EXPECT_EQ(nullptr, optimizer.saved_parts);
    EXPECT_EQ(nullptr, optimizer.saved_stock);
    // Clearing this mark is what lets the accept at the end book the same results again.
    EXPECT_EQ(0, static_cast<t_sheet_result*>(optimizer.results_2d->first_item())->accepted);
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        EXPECT_EQ(i, optimizer.parts->items[i].row_index) << "every record comes back whole";

    // Accept, undo, accept: the second accept applies the results anew.
    optimizer.accept_results();
    // The same lists as after the first accept, so the undo left nothing behind that changes the
    // booking.
    expect_parts(*optimizer.parts, parts_accepted);
    expect_stock(*optimizer.stock, stock_accepted);
}

// Regression: Accept booked the parts of true-shape sheets but left the
// sheets editable, so a part deleted by hand afterwards was booked as cut
// and lay on no layout. Accept now marks every result it books, true-shape
// sheets included, and the undo clears the marks; the variant by row books
// no true-shape sheet and leaves it unmarked.
TEST(AcceptResults, AcceptMarksEveryResultItBooksAndUndoClearsTheMarks)
{
    // Pairs each accept with the undo that belongs to it, as member pointers, so both variants run
    // through the same steps.
    struct variant
    {
        const char* why;
        void (t_optimizer::*accept)();
        void (t_optimizer::*undo)();
        uint8_t nest_marked;
    };
    const std::vector<variant> variants = {
        {"accept books and marks the true-shape sheets", &t_optimizer::accept_results,
         &t_optimizer::undo_accept_results, 1},
        {"by row leaves the true-shape sheets unbooked and unmarked", &t_optimizer::accept_results_by_row,
         &t_optimizer::undo_accept_lists, 0},
    };
    for (const variant& v : variants)
    {
        SCOPED_TRACE(v.why);
        t_optimizer optimizer;
        optimizer.parts->append(make_part(300, 200, 2, "wood"));
        optimizer.parts->append(make_part(50, 50, 9, "metal"));
        optimizer.stock->append(make_stock(2000, 1000, 3, "wood"));
        optimizer.stock->append(make_stock(500, 300, 5, "metal"));
        number_rows(optimizer);
        optimizer.results_2d->append(
            new_layout(0, 2000, 1000, "wood", 1, optimizer.parts->items[0], {{0, 0, 0, 0}}, {}));
        // This bar names no stock and holds no pieces, yet it has to be marked like the others.
        optimizer.results_1d->append(new_bar(-1, 6000, 0, "wood", 1, {}, 0));
        // Two true-shape sheets: every one of them is marked, not the first only.
        optimizer.results_nest->append(new_nest_layout(1, "metal", 2, {1, 1}));
        optimizer.results_nest->append(new_nest_layout(1, "metal", 1, {1}));
        // Captures the optimizer by reference and reads the lists anew on every call, so one
        // lambda serves before and after each step. The order is sheet, bar, then the true-shape
        // sheets, matching the expected vectors.
        const auto marks = [&optimizer]()
        {
            std::vector<int> found;
            found.push_back(static_cast<t_sheet_result*>(optimizer.results_2d->first_item())->accepted);
            found.push_back(static_cast<t_bar_result*>(optimizer.results_1d->first_item())->accepted);
            for (t_list_node* node = optimizer.results_nest->head; node != nullptr; node = node->next)
                found.push_back(static_cast<t_nest_sheet*>(node->item)->accepted);
            return found;
        };
        const std::vector<int> marked = {1, 1, v.nest_marked, v.nest_marked};
        const std::vector<int> unmarked = {0, 0, 0, 0};

        (optimizer.*v.accept)();
        EXPECT_EQ(marked, marks());
        // One of the 2 wood parts is placed, so no row leaves and the metal part can be read at
        // index 1.
        ASSERT_EQ(2, optimizer.parts->count);
        // The first sheet counts twice with two parts and the second once with one part: 9 - 4 - 1
        // = 4. By row the quantity stays at 9.
        EXPECT_EQ(v.nest_marked ? 9 - 2 * 2 - 1 : 9, optimizer.parts->items[1].quantity)
            << "the marked sheets are the booked ones";
        (optimizer.*v.undo)();
        // The undo has to clear all the marks; a result left marked would be skipped by the accept
        // that follows.
        EXPECT_EQ(unmarked, marks());
        (optimizer.*v.accept)();
        EXPECT_EQ(marked, marks()) << "accepted anew after the undo";
    }
}

// Sets this variant apart from accept_results: it trusts the row number alone, lets quantities
// fall below 0 and leaves true-shape sheets out.
TEST(AcceptResults, ByRowBooksThePartAtTheRowWithoutMatchingOrLimit)
{
    t_optimizer optimizer;
    optimizer.parts->append(make_part(300, 200, 1, "wood"));
    optimizer.parts->append(make_part(1000, 0, 5, "pipe"));
    optimizer.parts->append(make_part(50, 50, 4, "metal"));
    optimizer.stock->append(make_stock(2000, 1000, 3, "wood"));
    optimizer.stock->append(make_stock(6000, 40, 3, "pipe"));
    optimizer.stock->append(make_stock(500, 500, 3, "metal"));
    number_rows(optimizer);
    optimizer.parameters->linear.minimal_useful_size = 1000.0;
    // A piece that matches no part still books its row: 1 - 2 = -1 stays.
    t_part other = make_part(310, 210, 1, "glass");
    // Size and material both differ from the part at row 0, so only the number links the piece to
    // it.
    other.row_index = 0;
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, other, {{0, 0, 0, 0}}, {}));
    t_part piece = optimizer.parts->items[1];
    // The piece is a copy of row 1 with its number, so 2 bars take that row from 5 to 3. The
    // leftover of 1500 reaches the minimum of 1000 and gives one offcut per bar.
    optimizer.results_1d->append(new_bar(1, 6000, 40, "pipe", 2, {piece}, 1500));
    optimizer.results_nest->append(new_nest_layout(2, "metal", 1, {2}));
    t_part stray = piece;
    // A row outside the list is passed over, and with a stock index of -1 this bar changes neither
    // list.
    stray.row_index = 99;
    optimizer.results_1d->append(new_bar(-1, 6000, 40, "pipe", 1, {stray}, 0));

    optimizer.accept_results_by_row();

    // A row at -1 is kept in the list. The metal part stays at 4, as does its stock at 3, because
    // the true-shape sheet is not booked.
    expect_parts(*optimizer.parts, {{300, 200, -1}, {1000, 0, 3}, {50, 50, 4}});
    // The bar offcut has width 0 here, whereas accept_results gives it the width of the bar, 40.
    expect_stock(*optimizer.stock, {{2000, 1000, 1}, {6000, 40, 1}, {500, 500, 3}, {1500, 0, 2}});

    optimizer.undo_accept_lists();
    expect_parts(*optimizer.parts, {{300, 200, 1}, {1000, 0, 5}, {50, 50, 4}});
    expect_stock(*optimizer.stock, {{2000, 1000, 3}, {6000, 40, 3}, {500, 500, 3}});
    EXPECT_EQ(nullptr, optimizer.saved_parts);
}

// Components and edge bands are booked as negative changes to their stock. The two are treated
// differently: the component usage is emptied by the booking, while the band summary remains.
TEST(AcceptResults, BooksTheJobsComponentsAndBandsAndUndoGivesThemBack)
{
    t_optimizer optimizer;
    t_named_quantity hinge;
    hinge.name = "hinge";
    hinge.quantity = 4.0;
    optimizer.component_usage.add_or_merge(hinge);
    t_named_quantity handle;
    handle.name = "Handle";
    handle.quantity = 2.0;
    optimizer.component_usage.add_or_merge(handle);
    // A handle taken before: the new booking is added to it.
    optimizer.component_stock_changes->subtract("HANDLE", decimal(1));
    // The subtraction above is treated as already written, so that the check after the undo shows
    // whether the accept's own changes are withdrawn from what awaits writing.
    optimizer.component_stock_changes->pending = 0;
    optimizer.edge_bands.append_usage(t_string("ABS"), decimal(2400));
    // The quantity is the mixed number 10 1/2, read back below as -10.5.
    optimizer.edge_bands.append_usage(t_string("PVC"), mixed(10, 1, 2));

    optimizer.accept_results();

    EXPECT_EQ(0, optimizer.component_usage.count) << "the job's components are booked once";
    const t_component_stock_changes& components = *optimizer.component_stock_changes;
    ASSERT_EQ(2, components.count);
    // Names are matched without regard to case: the 2 of "Handle" joins the earlier entry, -1 - 2
    // = -3, which keeps its spelling and its place at the front.
    EXPECT_STREQ("HANDLE", components.items[0]->name.text);
    EXPECT_DOUBLE_EQ(-3.0, components.items[0]->quantity.to_double());
    EXPECT_STREQ("hinge", components.items[1]->name.text);
    EXPECT_DOUBLE_EQ(-4.0, components.items[1]->quantity.to_double());
    const t_edge_band_stock_changes& bands = *optimizer.edge_band_stock_changes;
    ASSERT_EQ(2, bands.count);
    EXPECT_STREQ("ABS", bands.items[0].name.text);
    EXPECT_DOUBLE_EQ(-2400.0, bands.items[0].quantity.to_double());
    EXPECT_DOUBLE_EQ(-10.5, bands.items[1].quantity.to_double());
    EXPECT_EQ(2, optimizer.edge_bands.count) << "the band summary itself stays";

    optimizer.undo_accept_results();

    // The usage returns as it was, so a later accept can book it again.
    ASSERT_EQ(2, optimizer.component_usage.count);
    EXPECT_STREQ("hinge", optimizer.component_usage.items[0]->name.text);
    EXPECT_DOUBLE_EQ(4.0, optimizer.component_usage.items[0]->quantity.to_double());
    // The undo goes back to the state before the accept and not to an empty list, so the handle
    // taken earlier remains at -1.
    ASSERT_EQ(1, optimizer.component_stock_changes->count);
    EXPECT_DOUBLE_EQ(-1.0, optimizer.component_stock_changes->items[0]->quantity.to_double());
    EXPECT_EQ(0, optimizer.component_stock_changes->pending) << "nothing new awaits writing";
    EXPECT_EQ(0, optimizer.edge_band_stock_changes->count);
    EXPECT_EQ(nullptr, optimizer.saved_component_usage);
    EXPECT_EQ(nullptr, optimizer.saved_component_stock_changes);
    EXPECT_EQ(nullptr, optimizer.saved_edge_band_stock_changes);

    // The variant by row books neither, and its undo leaves them alone.
    optimizer.accept_results_by_row();
    EXPECT_EQ(2, optimizer.component_usage.count);
    EXPECT_EQ(0, optimizer.edge_band_stock_changes->count);
    optimizer.undo_accept_lists();
    EXPECT_EQ(nullptr, optimizer.saved_parts);
}

// A new run makes the old state meaningless, so the copies kept for undo are released and the
// accepted booking becomes final.
TEST(AcceptResults, ARunDropsEveryUndoCopy)
{
    t_optimizer optimizer;
    optimizer.parts->append(make_part(300, 200, 1, "wood"));
    t_named_quantity hinge;
    hinge.name = "hinge";
    hinge.quantity = 4.0;
    optimizer.component_usage.add_or_merge(hinge);
    optimizer.accept_results();
    // Shows that the copies exist before the run; otherwise the null checks after it would prove
    // nothing.
    ASSERT_NE(nullptr, optimizer.saved_component_usage);
    ASSERT_NE(nullptr, optimizer.saved_edge_band_stock_changes);

    optimizer.run(nullptr);

    EXPECT_EQ(nullptr, optimizer.saved_parts);
    EXPECT_EQ(nullptr, optimizer.saved_stock);
    EXPECT_EQ(nullptr, optimizer.saved_component_usage);
    EXPECT_EQ(nullptr, optimizer.saved_component_stock_changes);
    EXPECT_EQ(nullptr, optimizer.saved_edge_band_stock_changes);
    // With no copies left the undo changes nothing: the usage stays empty and the hinge stays
    // booked as the one component change.
    optimizer.undo_accept_results();
    EXPECT_EQ(0, optimizer.component_usage.count) << "after a run the booking stays";
    EXPECT_EQ(1, optimizer.component_stock_changes->count);
}
