/*
 * Checks how stocks measure, normalise, compare and copy themselves, and how a stock list groups
 * them and writes its rows. The helpers build a stock from raw shapes, after which a test calls
 * ComputeAreas where it needs areas and Normalise where it needs the shape moved to the origin.
 * Normalising leaves the initial shape's stored area alone and puts its result into separate
 * normalised shapes. The list tests pass an order array along, because grouping compares stocks
 * that are neighbours in that order.
 */
#include "nesting/nest_stock_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

const double k_tol = 1e-6;

// Corners run counter-clockwise from (x0, y0); with clockwise set they are taken from the back,
// which makes the signed area negative. Clear has to come first, since it would otherwise discard
// the shapes set here.
void MakeRectStock(TNestStock& stock, double x0, double y0, double x1, double y1, bool clockwise = false)
{
    stock.Clear();
    stock.type = 0;
    stock.initial_polygon = new t_polygon(4);
    const t_vertex ccw[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int32_t i = 0; i < 4; i++)
        stock.initial_polygon->vertices[i] = ccw[clockwise ? 3 - i : i];
    // Only room for four vertices is made here; PolygonNormalisation reads the turned outline from
    // it after Normalise.
    stock.oriented_polygon = new t_polygon(4);
}

void MakeCircleStock(TNestStock& stock, double cx, double cy, double r, double trim)
{
    stock.Clear();
    stock.type = 1;
    stock.initial_circle = new t_circle(cx, cy, r);
    stock.oriented_circle = new t_circle();
    stock.TrimMargin = trim;
}

// Grows the hole array by one. The old holes are assigned over before their array is deleted, so
// the assignment must give each new element a shape of its own. With no holes yet the loop copies
// nothing, and delete[] on a null pointer does nothing. Areas are not updated, so a test that
// reads them calls ComputeAreas afterwards.
void AddHole(TNestStock& stock, double cx, double cy, double r)
{
    t_item_shape* holes = new t_item_shape[stock.num_holes + 1];
    for (int32_t h = 0; h < stock.num_holes; h++)
        holes[h] = stock.holes[h];
    holes[stock.num_holes].shape.circle = new t_circle(cx, cy, r);
    delete[] stock.holes;
    stock.holes = holes;
    stock.num_holes++;
}

TEST(NestStock, CircleNormalisationShrinksByTheTrim)
{
    TNestStock stock;
    MakeCircleStock(stock, 300.0, -40.0, 100.0, 5.0);
    AddHole(stock, 320.0, -40.0, 10.0);
    stock.ComputeAreas(k_tol);
    stock.Normalise(TNestingParameters());
    ASSERT_NE(stock.normalised_circle, nullptr);
    // The trim comes off the radius, 100 - 5 = 95, and the smaller circle is moved to touch both
    // axes, so its centre is (95, 95). That is a shift of (-205, 135), which takes the hole centre
    // from x = 320 to 115.
    EXPECT_NEAR(stock.normalised_circle->radius, 95.0, 1e-12);
    EXPECT_NEAR(stock.normalised_circle->centre.x, 95.0, 1e-9);
    EXPECT_NEAR(stock.normalised_circle->centre.y, 95.0, 1e-9);
    EXPECT_EQ(stock.normalised_circle->box.min.x, 0.0);
    EXPECT_NEAR(stock.normalised_circle->box.max.x, 190.0, 1e-9);
    ASSERT_NE(stock.normalised_holes, nullptr);
    EXPECT_NEAR(stock.normalised_holes[0].shape.circle->centre.x, 115.0, 1e-9)
        << "holes move with the outline";
    // The area comes from the untrimmed radius 100, less the hole.
    EXPECT_NEAR(stock.area, M_PI * (100.0 * 100.0 - 10.0 * 10.0), 1e-6);
}

TEST(NestStock, TrimWiderThanTheRadiusLeavesAnEmptySheet)
{
    TNestStock stock;
    MakeCircleStock(stock, 50.0, 50.0, 4.0, 9.0);
    stock.Normalise(TNestingParameters());
    // 4 - 9 would give -5; the radius stops at 0 instead.
    EXPECT_EQ(stock.normalised_circle->radius, 0.0) << "never a negative radius";
    EXPECT_GE(stock.normalised_circle->box.max.x, 0.0);
}

TEST(NestStock, PolygonNormalisation)
{
    TNestStock stock;
    MakeRectStock(stock, 10.0, 10.0, 30.0, 20.0, true);
    AddHole(stock, 15.0, 15.0, 2.0);
    stock.ComputeAreas(k_tol);
    // The outline is 20 by 10 and clockwise, so its area without holes is -200. The net area
    // starts from the magnitude instead: 200 less the hole's 4 pi.
    EXPECT_NEAR(stock.area_without_holes, -200.0, 1e-9);
    EXPECT_NEAR(stock.area, 200.0 - 4.0 * M_PI, 1e-9);

    TNestingParameters parameters;
    parameters.starting_corner = 2; // rotate 180
    stock.Normalise(parameters);
    const TNestPolygon& n = *stock.normalised_polygon;
    EXPECT_FALSE(n.is_clockwise(k_tol)) << "made counter-clockwise";
    EXPECT_NEAR(stock.area_without_holes, -200.0, 1e-9) << "the stored area keeps its sign";
    EXPECT_EQ(n.box.min.x, 0.0);
    EXPECT_EQ(n.box.min.y, 0.0);
    EXPECT_NEAR(n.box.max.x, 20.0, 1e-9);
    EXPECT_NEAR(n.box.max.y, 10.0, 1e-9);
    for (int32_t i = 0; i < n.count; i++)
    {
        // The small negative bound leaves room for rounding in the turn and the shift.
        EXPECT_GE(n.vertices[i].x, -1e-9);
        EXPECT_GE(n.vertices[i].y, -1e-9);
    }
    // The hole at (15, 15) turns to (-15, -15) and moves by (30, 20).
    EXPECT_NEAR(stock.normalised_holes[0].shape.circle->centre.x, 15.0, 1e-9);
    EXPECT_NEAR(stock.normalised_holes[0].shape.circle->centre.y, 5.0, 1e-9);
    // The oriented polygon holds the outline after the turn but before the shift: x from 10 to 30
    // becomes -30 to -10.
    EXPECT_NEAR(stock.oriented_polygon->box.min.x, -30.0, 1e-9);
}

TEST(NestStock, EqualityIgnoresPriorityTrimAndUserData)
{
    TNestStock a, b;
    MakeRectStock(a, 0, 0, 10, 5);
    MakeRectStock(b, 0, 0, 10, 5);
    a.priority = 1;
    b.priority = 2;
    b.UserDefinedData = 9;
    a.ComputeAreas(k_tol);
    b.ComputeAreas(k_tol);
    EXPECT_TRUE(a.Equals(b, k_tol));
    EXPECT_TRUE(a.IsRectangle(k_tol));
    // The areas of b were computed before this hole was added and still match those of a, so the
    // difference has to be found in the holes themselves.
    AddHole(b, 1, 1, 0.5);
    EXPECT_FALSE(a.Equals(b, k_tol)) << "different holes";
    TNestStock c;
    MakeCircleStock(c, 5, 5, 5, 0);
    EXPECT_FALSE(a.Equals(c, k_tol));
    EXPECT_FALSE(c.IsRectangle(k_tol));

    TNestStock copy(b);
    // The source is cleared first, so a hole array shared with the copy would be noticed.
    b.Clear();
    EXPECT_EQ(copy.num_holes, 1);
    EXPECT_EQ(copy.holes[0].shape.circle->radius, 0.5) << "copies are deep";
}

TEST(NestStockList, GroupsAndDistinctCount)
{
    TNestStockList list;
    list.Allocate(4);
    MakeRectStock(list.stocks[0], 0, 0, 10, 5);
    MakeRectStock(list.stocks[1], 0, 0, 10, 5);
    MakeRectStock(list.stocks[2], 0, 0, 8, 5);
    MakeRectStock(list.stocks[3], 0, 0, 10, 5);
    for (int32_t i = 0; i < 4; i++)
        list.stocks[i].ComputeAreas(k_tol);
    std::vector<int32_t> order(4);
    list.FillIdentityOrder(order.data());
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
    list.AssignGroupIds(order.data(), k_tol);
    EXPECT_EQ(std::vector<int32_t>(list.group_ids, list.group_ids + 4), (std::vector<int32_t>{0, 0, 1, 2}))
        << "a stock equal to an earlier group but not its neighbour gets a new id";
    int32_t distinct = 0;
    // The count follows the same neighbour rule as the group ids. There are only two sizes here,
    // 10 by 5 and 8 by 5, but the last stock is parted from its equals and makes a third. Equal
    // stocks must stand next to each other in the order to count once. The result goes both to the
    // argument and to num_distinct.
    list.CountDistinct(order.data(), distinct, k_tol);
    EXPECT_EQ(distinct, 3);
    EXPECT_EQ(list.num_distinct, 3);
    EXPECT_TRUE(list.AllRectangles(k_tol));
}

TEST(NestStockList, PriorityGroups)
{
    TNestStockList list;
    list.Allocate(5);
    const int32_t priorities[5] = {1, 1, 2, 2, 2};
    for (int32_t i = 0; i < 5; i++)
    {
        MakeRectStock(list.stocks[i], 0, 0, 10, 5);
        list.stocks[i].priority = priorities[i];
    }
    std::vector<int32_t> order(5);
    list.FillIdentityOrder(order.data());
    list.BuildPriorityGroups(order.data());
    ASSERT_EQ(list.num_priority_groups, 2);
    // The last position is inclusive: the first group covers positions 0 to 1, the second 2 to 4.
    EXPECT_EQ(list.priority_group_last[0], 1);
    EXPECT_EQ(list.priority_group_last[1], 4);
    EXPECT_EQ(std::vector<int32_t>(list.priority_group_of, list.priority_group_of + 5),
              (std::vector<int32_t>{0, 0, 1, 1, 1}));
    list.AssignGroupIds(order.data(), k_tol);
    EXPECT_EQ(list.group_ids[4], 0) << "equal stocks of different priority share a group id";
}

TEST(NestStockList, MaxLengthAndRows)
{
    TNestStockList list;
    // A list without stocks has to answer too: the length is 0, and no stock contradicts the
    // rectangle test.
    EXPECT_EQ(list.MaxLength(), 0.0);
    EXPECT_TRUE(list.AllRectangles(k_tol)) << "no stock";
    list.Allocate(2);
    MakeRectStock(list.stocks[0], 5, 5, 25, 10);
    MakeCircleStock(list.stocks[1], 0, 0, 15, 0);
    for (int32_t i = 0; i < 2; i++)
    {
        list.stocks[i].ComputeAreas(k_tol);
        list.stocks[i].Normalise(TNestingParameters());
    }
    EXPECT_NEAR(list.MaxLength(), 30.0, 1e-9) << "the circle's diameter beats the 20 long rectangle";
    EXPECT_FALSE(list.AllRectangles(k_tol));
    // The smallest height counts, 5 for the rectangle against 30 for the circle, and it is divided
    // by 500 to give 0.01.
    EXPECT_NEAR(list.MinHeightStep(), 5.0 / 500.0, 1e-12);

    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("stocks");
    list.stocks[1].priority = 3;
    EXPECT_TRUE(list.WriteXmlRows(element));
    int32_t rows = 0;
    for (pugi::xml_node row = element.child("row"); row; row = row.next_sibling("row"))
        rows++;
    EXPECT_EQ(rows, 2);
    pugi::xml_node second = element.child("row").next_sibling("row");
    EXPECT_TRUE(second.child("shape").child("main_shape").child("circle"));
    EXPECT_STREQ(second.child("priority").text().get(), "3");
    // Price and quantity were never set on this stock, so these are the values a new stock starts
    // with.
    EXPECT_STREQ(second.child("price").text().get(), "0.000000");
    EXPECT_STREQ(second.child("quantity").text().get(), "1");
}

} // namespace
