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

#include <functional>
#include <map>
#include <vector>

namespace
{

// The spare row of another material that no run touches: Accept must leave
// it as it is.
constexpr int32_t k_spare_quantity = 3;

// Four discs of radius 100, not turned, two to a 500 x 250 board.
void add_discs(t_optimizer& o)
{
    t_shape_with_holes* disc = new t_shape_with_holes();
    disc->main_shape->circle = new t_circle(100, 100, 100);
    disc->update_bounding_boxes();
    t_part part = make_part(200, 200, 4, "steel");
    part.shape.shape = disc;
    part.rotation_step = 0;
    o.parts->append(part);
}

// Four squares of 200, two to a 500 x 250 board.
void add_squares(t_optimizer& o)
{
    o.parts->append(make_part(200, 200, 4, "steel"));
}

// Boards of 500 x 250, one stock row per entry: its quantity and price.
void add_boards(t_optimizer& o, const std::vector<std::pair<int32_t, double>>& rows)
{
    for (const auto& row : rows)
    {
        t_stock_item board = make_stock(500, 250, row.first, "steel");
        board.price = row.second;
        board.label = "board";
        o.stock->append(board);
    }
    o.stock->append(make_stock(900, 900, k_spare_quantity, "spare"));
}

// The sheets each stock row's layouts stand for, by row.
std::map<int32_t, int32_t> booked_rows(const t_optimizer& o)
{
    std::map<int32_t, int32_t> booked;
    for (const t_list_node* node = o.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        booked[sheet.index] += sheet.quantity;
    }
    for (const t_list_node* node = o.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        booked[sheet.sheet.stock_index] += sheet.quantity;
    }
    return booked;
}

// Price and quantity of every used stock entry of the summaries.
std::map<double, int32_t> used_by_price(const t_stock_list& used)
{
    std::map<double, int32_t> by_price;
    for (int32_t i = 0; i < used.count; ++i)
        by_price[used.items[i].price] += used.items[i].quantity;
    return by_price;
}

// A stock row as Accept leaves it: its quantity and price.
typedef std::pair<int32_t, double> t_row;

std::vector<t_row> rows_of(const t_stock_list& stock)
{
    std::vector<t_row> rows;
    for (int32_t i = 0; i < stock.count; ++i)
        rows.emplace_back(stock.items[i].quantity, stock.items[i].price);
    return rows;
}

struct BookingCase
{
    const char* why;
    bool true_shape;
    std::function<void(t_optimizer&)> fill;
    std::map<int32_t, int32_t> booked; // sheets by stock row
    int32_t layouts;
    std::map<double, int32_t> used; // used boards by price
};

} // namespace

// Regression: two stock rows of one board (two deliveries priced 10 and 12)
// gave one true-shape layout of quantity 2 booked to the first row; Accept
// left that row at -1 and the second at 1 although its board was cut. Each
// row's boards now make layouts of their own, booked to it; equal layouts of
// one row still make one layout.
TEST(StockRowBooking, EqualLayoutsOfTwoRowsAreBookedEachToItsOwnRow)
{
    const std::vector<BookingCase> cases = {
        {"discs on two rows of one board, priced apart",
         true,
         [](t_optimizer& o)
         {
             add_discs(o);
             add_boards(o, {{1, 10.0}, {1, 12.0}});
         },
         {{0, 1}, {1, 1}},
         2,
         {{10.0, 1}, {12.0, 1}}},
        {"discs on two rows alike in everything",
         true,
         [](t_optimizer& o)
         {
             add_discs(o);
             add_boards(o, {{1, 10.0}, {1, 10.0}});
         },
         {{0, 1}, {1, 1}},
         2,
         {{10.0, 2}}},
        {"discs on one row of two boards still make one layout",
         true,
         [](t_optimizer& o)
         {
             add_discs(o);
             add_boards(o, {{2, 10.0}});
         },
         {{0, 2}},
         1,
         {{10.0, 2}}},
        {"squares on two rows alike in everything",
         false,
         [](t_optimizer& o)
         {
             add_squares(o);
             add_boards(o, {{1, 10.0}, {1, 10.0}});
         },
         {{0, 1}, {1, 1}},
         2,
         {{10.0, 2}}},
        {"squares on one row of two boards still make one layout",
         false,
         [](t_optimizer& o)
         {
             add_squares(o);
             add_boards(o, {{2, 10.0}});
         },
         {{0, 2}},
         1,
         {{10.0, 2}}},
    };
    for (const BookingCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer o;
        o.parameters->true_shape.optimization_level = 1;
        // No offcut joins the stock at Accept.
        o.parameters->rectangular.minimal_useful_size = 1000;
        c.fill(o);
        number_rows(o);
        const t_stock_list stock_before(*o.stock);

        EXPECT_EQ(k_outcome_done, o.run(nullptr).code);

        EXPECT_EQ(c.booked, booked_rows(o));
        EXPECT_EQ(c.layouts, c.true_shape ? o.results_nest->count : o.results_2d->count);
        EXPECT_EQ(c.used, used_by_price(c.true_shape ? o.used_stock_nest : o.used_stock_2d));

        // Every board was cut: only the spare row stays, and undo brings
        // every row back as it was.
        o.accept_results();
        EXPECT_EQ(0, o.parts->count) << "every piece was placed";
        EXPECT_EQ((std::vector<t_row>{{k_spare_quantity, 0.0}}), rows_of(*o.stock));
        o.undo_accept_results();
        EXPECT_EQ(rows_of(stock_before), rows_of(*o.stock));
    }
}

// Merging again after an expansion keeps the layouts of two stock rows apart.
TEST(StockRowBooking, MergingIdenticalSheetsKeepsTwoRowsApart)
{
    t_optimizer optimizer;
    const t_part part = make_part(300, 200, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 2000, 1000, "wood", 2, part, {{0, 0, 0, 0}}, {}));
    optimizer.results_2d->append(new_layout(1, 2000, 1000, "wood", 1, part, {{0, 0, 0, 0}}, {}));
    optimizer.expand_identical_sheets();

    EXPECT_EQ(1, optimizer.merge_identical_sheets()) << "the two sheets of row 0";
    EXPECT_EQ((std::map<int32_t, int32_t>{{0, 2}, {1, 1}}), booked_rows(optimizer));
    EXPECT_EQ(2, optimizer.results_2d->count);
}

// Regression: two stock rows of one bar, set apart only by their priority,
// gave one bar record of quantity 2 booked to the first row, and Accept left
// that row at -1 and the second at 1 although its bar was cut.
TEST(StockRowBooking, EqualBarsOfTwoRowsAreBookedEachToItsOwnRow)
{
    t_optimizer o;
    o.parameters->linear.optimization_level = 1;
    // No offcut joins the stock at Accept.
    o.parameters->linear.minimal_useful_size = 6000;
    t_part part = make_part(5000, 40, 2, "steel");
    part.kind = k_item_bar;
    o.parts->append(part);
    for (int32_t priority : {1, 2})
    {
        t_stock_item bar = make_stock(6000, 40, 1, "steel");
        bar.kind = k_item_bar;
        bar.price = 10;
        bar.priority = priority;
        o.stock->append(bar);
    }
    o.stock->append(make_stock(900, 900, k_spare_quantity, "spare"));
    number_rows(o);
    const t_stock_list stock_before(*o.stock);

    EXPECT_EQ(k_outcome_done, o.run(nullptr).code);

    std::map<int32_t, int32_t> booked;
    for (const t_list_node* node = o.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        booked[bar.stock_index] += bar.quantity;
    }
    EXPECT_EQ((std::map<int32_t, int32_t>{{0, 1}, {1, 1}}), booked);

    o.accept_results();
    EXPECT_EQ(0, o.parts->count) << "both pieces were cut";
    EXPECT_EQ((std::vector<t_row>{{k_spare_quantity, 0.0}}), rows_of(*o.stock));
    o.undo_accept_results();
    EXPECT_EQ(rows_of(stock_before), rows_of(*o.stock));
}
