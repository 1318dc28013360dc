/*
 * Loads the built-in sample projects into a t_optimizer and compares the parts and stock they
 * leave with tables written out below. For the true-shape sample, expect_shape hands the main
 * outline and each hole to expect_outline, matching table rows to items by position. A separate
 * pass works from the geometry alone and checks the stored arcs against the vertices they join.
 * The plain samples are loaded over other data and twice over, so rows left behind or added again
 * show up as wrong counts.
 */
#include "controller/optimizer.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/point.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_with_holes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

struct Xy
{
    double x, y;
};

// An arc edge as a sample table gives it.
struct ArcRow
{
    // Index of the vertex the edge starts at; it ends at the next vertex, and the last edge ends
    // at vertex 0. It indexes polygon.arcs unchecked, so a row must keep it below the vertex
    // count.
    int32_t edge;
    // 0 runs with growing angles, 1 with falling ones. A half circle from 180 to 0 degrees has
    // sweep 180 either way, so this field alone tells which half is meant.
    uint8_t direction;
    Xy centre;
    double radius, start, end, sweep;
};

// One outline of a sample: a polygon's vertices with its arc edges, or a
// circle (no vertices).
struct OutlineRow
{
    // Being empty is what marks the row as a circle, so a polygon row must list its vertices.
    std::vector<Xy> vertices;
    std::vector<ArcRow> arcs;
    Xy centre;
    double radius;
};

// Compares one shape with its table row. A failed ASSERT ends this function but not its caller, so
// after an outline of the wrong kind the caller still goes on to the holes.
void expect_outline(const t_shape& shape, const OutlineRow& row)
{
    if (row.vertices.empty())
    {
        ASSERT_NE(nullptr, shape.circle);
        EXPECT_EQ(nullptr, shape.polygon);
        EXPECT_DOUBLE_EQ(row.centre.x, shape.circle->centre.x);
        EXPECT_DOUBLE_EQ(row.centre.y, shape.circle->centre.y);
        EXPECT_DOUBLE_EQ(row.radius, shape.circle->radius);
        return;
    }
    ASSERT_NE(nullptr, shape.polygon);
    const t_polygon& polygon = *shape.polygon;
    ASSERT_EQ(static_cast<int32_t>(row.vertices.size()), polygon.count);
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        EXPECT_DOUBLE_EQ(row.vertices[i].x, polygon.vertices[i].x) << "vertex " << i;
        EXPECT_DOUBLE_EQ(row.vertices[i].y, polygon.vertices[i].y) << "vertex " << i;
    }
    // Counting arcs over the whole polygon catches a curved edge the row does not list; the loop
    // after it checks the listed ones by edge number.
    int32_t arcs = 0;
    for (int32_t i = 0; i < polygon.count; ++i)
        arcs += polygon.arcs[i].is_arc;
    ASSERT_EQ(static_cast<int32_t>(row.arcs.size()), arcs) << "all other edges are straight";
    for (const ArcRow& a : row.arcs)
    {
        const t_arc& arc = polygon.arcs[a.edge];
        EXPECT_EQ(1, arc.is_arc);
        EXPECT_EQ(a.direction, arc.direction);
        EXPECT_DOUBLE_EQ(a.centre.x, arc.centre.x);
        EXPECT_DOUBLE_EQ(a.centre.y, arc.centre.y);
        EXPECT_DOUBLE_EQ(a.radius, arc.radius);
        EXPECT_DOUBLE_EQ(a.start, arc.start_angle);
        EXPECT_DOUBLE_EQ(a.end, arc.end_angle);
        EXPECT_DOUBLE_EQ(a.sweep, arc.sweep_angle);
    }
}

struct SampleRow
{
    OutlineRow outline;
    std::vector<OutlineRow> holes;
    int32_t quantity;
    int32_t color; // parts only
    double length, width;
};

// An 80 by 40 outline. It must be defined before k_sample_parts, which copies it while being
// built: such constants of one file are initialized in the order of their definitions.
const OutlineRow k_square_hole = {{{20, 20}, {100, 20}, {100, 60}, {20, 60}}, {}, {0, 0}, 0};

// Row i is compared with parts->items[i], so the order counts. The last two numbers are the extent
// of the outline, not its largest coordinates: the fourth part spans x from 100 to 180 and y from
// 0 to 40, giving 80 and 40. In the second part the vertices reach only y = 20, but the arc about
// (40, 20) with radius 40 rises to y = 60, giving width 60.
const std::vector<SampleRow> k_sample_parts = {
    {{{{0, 0}, {120, 0}, {120, 80}, {0, 80}}, {}, {0, 0}, 0}, {k_square_hole}, 10, 255, 120, 80},
    {{{{0, 20}, {80, 20}, {60, 20}, {60, 0}, {20, 0}, {20, 20}},
      {{0, 1, {40, 20}, 40, 180, 0, 180}},
      {0, 0},
      0},
     {},
     25,
     128,
     80,
     60},
    {{{{100, 80}, {80, 100}, {40, 100}, {40, 120}, {0, 120}, {0, 0}, {60, 0}, {100, 0}},
      {{0, 0, {80, 80}, 20, 0, 90, 90}},
      {0, 0},
      0},
     {},
     10,
     33023,
     100,
     120},
    {{{{100, 0}, {100, 20}, {130, 26}, {140, 40}, {180, 40}, {180, 12}}, {}, {0, 0}, 0},
     {},
     11,
     4210688,
     80,
     40},
    {{{}, {}, {10, 10}, 8}, {}, 50, 65280, 16, 16},
    {{{{14, 10}, {14, 20}, {0, 20}, {0, 0}, {30, 0}, {30, 10}}, {}, {0, 0}, 0}, {}, 49, 16711680, 30, 20},
};

// In stock order, with color at 0 because it is not compared for stock. The arc in the first
// sheet's hole bulges outward: with direction 0 it runs from (100, 40) down through (130, 10) to
// (160, 40). The circle of radius 200 has a box of 400 by 400.
const std::vector<SampleRow> k_sample_stock = {
    {{{{0, 320}, {0, 0}, {500, 0}, {480, 180}}, {}, {0, 0}, 0},
     {{{{100, 40}, {160, 40}, {160, 80}, {100, 80}}, {{0, 0, {130, 40}, 30, 180, 0, 180}}, {0, 0}, 0}},
     2,
     0,
     500,
     320},
    {{{{0, 0}, {0, 400}, {440, 360}, {440, 0}}, {}, {0, 0}, 0}, {{{}, {}, {70, 60}, 20}}, 7, 0, 440, 400},
    {{{}, {}, {0, 0}, 200}, {}, 6, 0, 400, 400},
};

void expect_shape(const t_shape_ref& ref, const SampleRow& row)
{
    ASSERT_NE(nullptr, ref.shape);
    expect_outline(*ref.shape->main_shape, row.outline);
    ASSERT_EQ(static_cast<int32_t>(row.holes.size()), ref.shape->hole_count());
    for (size_t h = 0; h < row.holes.size(); ++h)
        expect_outline(*static_cast<const t_shape*>(ref.shape->holes->item_at(static_cast<int32_t>(h))),
                       row.holes[h]);
    EXPECT_NEAR(row.length, ref.shape->main_shape->box.L, 1e-9) << "the box takes in the arcs";
    EXPECT_NEAR(row.width, ref.shape->main_shape->box.W, 1e-9);
}

// Every arc edge of the polygon starts and ends on its circle, and its
// stored angles are the ones its end points give.
void expect_consistent_arcs(const t_shape& shape)
{
    if (shape.polygon == nullptr)
        return;
    const t_polygon& polygon = *shape.polygon;
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_arc& arc = polygon.arcs[i];
        if (!arc.is_arc)
            continue;
        const t_point start = polygon.vertices[i].to_point();
        // The remainder closes the outline: with 6 vertices, edge 5 ends at vertex (5 + 1) % 6 =
        // 0.
        const t_point end = polygon.vertices[(i + 1) % polygon.count].to_point();
        EXPECT_NEAR(arc.radius, std::hypot(start.x - arc.centre.x, start.y - arc.centre.y), 1e-6)
            << "edge " << i;
        EXPECT_NEAR(arc.radius, std::hypot(end.x - arc.centre.x, end.y - arc.centre.y), 1e-6) << "edge " << i;
        // Works on a copy, so the stored angles stay as they are for the comparison. The copy
        // keeps centre, radius and direction and must get its end points from the vertices before
        // the angles are worked out anew.
        t_arc recomputed = arc;
        recomputed.start = start;
        recomputed.end = end;
        recomputed.update_angles(1e-6);
        EXPECT_NEAR(arc.start_angle, recomputed.start_angle, 1e-6) << "edge " << i;
        EXPECT_NEAR(arc.end_angle, recomputed.end_angle, 1e-6) << "edge " << i;
        EXPECT_NEAR(arc.sweep_angle, recomputed.sweep_angle, 1e-6) << "edge " << i;
    }
}

} // namespace

TEST(SampleProjects, TheTrueShapeSampleHoldsItsTables)
{
    t_optimizer optimizer;
    optimizer.load_sample_true_shape_project();

    // Must hold before the loop, which runs over the table and uses the same index for items. The
    // number is written out, so a new table row needs it changed as well.
    ASSERT_EQ(6, optimizer.parts->count);
    for (size_t i = 0; i < k_sample_parts.size(); ++i)
    {
        SCOPED_TRACE("part " + std::to_string(i + 1));
        const t_part& part = optimizer.parts->items[i];
        const SampleRow& row = k_sample_parts[i];
        expect_shape(part.shape, row);
        EXPECT_EQ(row.quantity, part.quantity);
        EXPECT_EQ(row.color, part.color);
        EXPECT_DOUBLE_EQ(row.length, part.length.to_double());
        EXPECT_DOUBLE_EQ(row.width, part.width.to_double());
        EXPECT_DOUBLE_EQ(90.0, part.rotation_step);
        EXPECT_STREQ("metal", part.material.text);
        EXPECT_STREQ("", part.label.text);
        EXPECT_EQ(-1, part.row_index);
        EXPECT_EQ(1, part.use_it);
        EXPECT_EQ(0, part.allow_mirror);
        EXPECT_EQ(0, part.rotation_count);
        EXPECT_TRUE(part.is_true_shape());
    }
    ASSERT_EQ(3, optimizer.stock->count);
    for (size_t i = 0; i < k_sample_stock.size(); ++i)
    {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        const t_stock_item& item = optimizer.stock->items[i];
        const SampleRow& row = k_sample_stock[i];
        expect_shape(item.shape, row);
        EXPECT_EQ(row.quantity, item.quantity);
        EXPECT_DOUBLE_EQ(row.length, item.length.to_double());
        EXPECT_DOUBLE_EQ(row.width, item.width.to_double());
        EXPECT_STREQ("metal", item.material.text);
        EXPECT_EQ(-1, item.row_index);
        EXPECT_EQ(0.0, item.price);
        EXPECT_TRUE(item.is_true_shape());
    }
    EXPECT_EQ(0, optimizer.parts->saved);
    EXPECT_EQ(0, optimizer.stock->saved);
}

// Needs no table: if the loader and a table held the same wrong centre or angle, the comparison
// above would pass, but the arc would no longer fit its vertices here.
TEST(SampleProjects, EveryArcOfTheTrueShapeSampleRunsThroughItsVertices)
{
    t_optimizer optimizer;
    optimizer.load_sample_true_shape_project();
    const auto check = [](const t_shape_ref& ref)
    {
        expect_consistent_arcs(*ref.shape->main_shape);
        for (t_list_node* node = ref.shape->holes->head; node != nullptr; node = node->next)
            expect_consistent_arcs(*static_cast<const t_shape*>(node->item));
    };
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
    {
        SCOPED_TRACE("part " + std::to_string(i + 1));
        check(optimizer.parts->items[i].shape);
    }
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
    {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        check(optimizer.stock->items[i].shape);
    }
}

// A plain sample record: length, width, quantity, grain, allow_rotation,
// label (null: any person's name), material.
struct PlainRow
{
    double length, width;
    int32_t quantity;
    int8_t grain;
    int8_t allow_rotation;
    // Null is for parts only. A stock label is compared as it stands, so a stock row without one
    // writes an empty string.
    const char* label;
    const char* material;
};

struct PlainSample
{
    const char* why;
    std::function<void(t_optimizer&)> load;
    std::vector<PlainRow> parts;
    std::vector<PlainRow> stock;
    bool numbered; // row indices (and stock ids) 0 upward
};

TEST(SampleProjects, ThePlainSamplesHoldTheirTables)
{
    const std::vector<PlainSample> samples = {
        {"rectangular",
         [](t_optimizer& o) { o.load_sample_rectangular_project(); },
         {{500, 800, 10, 1, -1, nullptr, "wood"},
          {300, 700, 5, 1, -1, nullptr, "wood"},
          {800, 700, 2, 0, -1, nullptr, "wood"}},
         {{1000, 2000, 10, 2, 0, "window", "wood"}, {2000, 1500, 7, 2, 0, "window", "wood"}},
         false},
        {"mixed",
         [](t_optimizer& o) { o.load_sample_mixed_project(); },
         {{620, 570, 3, 1, -1, nullptr, "wood"},
          {600, 500, 5, 2, 1, nullptr, "wood"},
          {650, 540, 7, 1, 1, nullptr, "wood"},
          {890, 510, 6, 2, 1, nullptr, "wood"},
          {740, 680, 3, 2, 1, nullptr, "wood"},
          {457, 0, 30, -1, 1, "1D", "pipe"}},
         {{3000, 2000, 10, 2, 0, "2D", "wood"}, {2800, 0, 100, 0, 0, "1D", "pipe"}},
         true},
        {"bar",
         [](t_optimizer& o) { o.load_sample_bar_project(); },
         {{620, 0, 3, -1, 1, nullptr, "pipe"},
          {600, 0, 5, 0, -1, nullptr, "pipe"},
          {650, 0, 7, 1, -1, nullptr, "pipe"},
          {890, 0, 6, 1, -1, nullptr, "pipe"},
          {740, 0, 3, 1, -1, nullptr, "pipe"},
          {457, 0, 30, 1, -1, "1D", "pipe"}},
         {{3000, 0, 10, 0, 0, "", "pipe"}, {2800, 0, 100, 0, 0, "", "pipe"}},
         false},
    };
    for (const PlainSample& sample : samples)
    {
        SCOPED_TRACE(sample.why);
        t_optimizer optimizer;
        // Whatever was there goes, also when a sample is loaded twice.
        optimizer.load_sample_true_shape_project();
        // If loading appended instead of replacing, the mixed sample would end with 6 true-shape
        // parts and twice its own 6, 18 in all, and the count below would fail.
        sample.load(optimizer);
        sample.load(optimizer);
        ASSERT_EQ(static_cast<int32_t>(sample.parts.size()), optimizer.parts->count);
        for (size_t i = 0; i < sample.parts.size(); ++i)
        {
            SCOPED_TRACE("part " + std::to_string(i + 1));
            const PlainRow& row = sample.parts[i];
            const t_part& part = optimizer.parts->items[i];
            EXPECT_EQ(nullptr, part.shape.shape);
            EXPECT_DOUBLE_EQ(row.length, part.length.to_double());
            EXPECT_DOUBLE_EQ(row.width, part.width.to_double());
            EXPECT_EQ(row.quantity, part.quantity);
            EXPECT_EQ(row.grain, part.grain);
            EXPECT_EQ(row.allow_rotation, part.allow_rotation);
            if (row.label != nullptr)
                EXPECT_STREQ(row.label, part.label.text);
            else
                EXPECT_GT(part.label.length(), 0) << "a person's name";
            EXPECT_STREQ(row.material, part.material.text);
            // In the mixed sample part i carries i; in the other two each part carries -1.
            EXPECT_EQ(sample.numbered ? static_cast<int32_t>(i) : -1, part.row_index);
        }
        ASSERT_EQ(static_cast<int32_t>(sample.stock.size()), optimizer.stock->count);
        for (size_t i = 0; i < sample.stock.size(); ++i)
        {
            SCOPED_TRACE("stock " + std::to_string(i + 1));
            const PlainRow& row = sample.stock[i];
            const t_stock_item& item = optimizer.stock->items[i];
            EXPECT_EQ(nullptr, item.shape.shape);
            EXPECT_DOUBLE_EQ(row.length, item.length.to_double());
            EXPECT_DOUBLE_EQ(row.width, item.width.to_double());
            EXPECT_EQ(row.quantity, item.quantity);
            EXPECT_EQ(row.grain, item.grain);
            EXPECT_STREQ(row.label, item.label.text);
            EXPECT_STREQ(row.material, item.material.text);
            EXPECT_EQ(sample.numbered ? static_cast<int32_t>(i) : -1, item.row_index);
            EXPECT_EQ(sample.numbered ? static_cast<int32_t>(i) : -1, item.id);
        }
        EXPECT_EQ(0, optimizer.parts->saved);
        EXPECT_EQ(0, optimizer.stock->saved);
    }
}

// Loads over another sample first, then over itself. Row counts alone would miss a second load
// that raised the quantities of existing rows, so those are summed as well.
TEST(SampleProjects, LoadingTheTrueShapeSampleTwiceLeavesItOnce)
{
    t_optimizer optimizer;
    optimizer.load_sample_bar_project();
    optimizer.load_sample_true_shape_project();
    optimizer.load_sample_true_shape_project();
    EXPECT_EQ(6, optimizer.parts->count);
    EXPECT_EQ(3, optimizer.stock->count);
    int32_t pieces = 0;
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
        pieces += optimizer.parts->items[i].quantity;
    int32_t sheets = 0;
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
        sheets += optimizer.stock->items[i].quantity;
    // The table quantities added up: 10 + 25 + 10 + 11 + 50 + 49 = 155 pieces, and 2 + 7 + 6 = 15
    // sheets.
    EXPECT_EQ(155, pieces);
    EXPECT_EQ(15, sheets);
}
