#include "geometry/arc.h"
#include "geometry/circle.h"
#include "dxf/dxf_coordinate_range.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

// An arc as the parser records one: counter-clockwise from start to end
// angle (degrees) about centre, its ends computed.
t_arc parsed_arc(double cx, double cy, double radius, double start, double end)
{
    return t_arc::from_angles(0, t_point(cx, cy), 0, radius, start, end);
}

// An arc or a circle lies within the range of numbers when every point of it
// does: its ends, centre and radius, and its outermost points, but only
// those the arc passes through.
TEST(DxfOutOfRange, ArcsAndCirclesAreInRangeWhenEveryPointOfThemIs)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    struct t_arc_case
    {
        const char* why;
        t_arc arc;
        bool in_range;
    };
    const auto with_sweep = [](t_arc arc)
    {
        arc.update_sweep();
        return arc;
    };
    const std::vector<t_arc_case> arcs = {
        {"a plain quarter", with_sweep(parsed_arc(0, 0, 10, 0, 90)), true},
        {"the lower half of a circle reaching to the largest number above it",
         with_sweep(parsed_arc(0, 0.6 * largest, 0.6 * largest, 180, 360)), true},
        {"its upper half: the top passes it", with_sweep(parsed_arc(0, 0.6 * largest, 0.6 * largest, 0, 180)),
         false},
        {"the left half of a circle whose right side passes the largest number",
         with_sweep(parsed_arc(0.6 * largest, 0, 0.6 * largest, 90, 270)), true},
        {"its right half", with_sweep(parsed_arc(0.6 * largest, 0, 0.6 * largest, 270, 90)), false},
        {"an infinite radius", with_sweep(parsed_arc(0, 0, inf, 0, 90)), false},
        {"a centre that is no number", with_sweep(parsed_arc(nan, 0, 1, 0, 90)), false},
    };
    for (const t_arc_case& c : arcs)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(dxf_arc_in_range(c.arc), c.in_range);
    }
    struct t_circle_case
    {
        const char* why;
        t_circle circle;
        bool in_range;
    };
    const std::vector<t_circle_case> circles = {
        {"a plain circle", t_circle(5, 5, 1), true},
        {"far out, reaching to half the largest number",
         t_circle(0.5 * largest, -0.5 * largest, 0.5 * largest), true},
        {"reaching past it to the right", t_circle(0.6 * largest, 0, 0.6 * largest), false},
        {"reaching past it below", t_circle(0, -0.6 * largest, 0.6 * largest), false},
        {"an infinite radius", t_circle(0, 0, inf), false},
        {"a radius that is no number", t_circle(0, 0, nan), false},
    };
    for (const t_circle_case& c : circles)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(dxf_circle_in_range(c.circle), c.in_range);
    }
}

const char* const k_plate = "polygon [(0,0) (40,0) (40,20) (0,20)]";

// Regression: a block inserted at a scale, or about a base point, that
// carried its points past the largest double, nested inserts whose scales
// multiplied past it, and bulges and arcs that reached past it from finite
// ends, imported outlines of infinite or undefined coordinates, which went on
// to the grids, the run and the files. Each such entity is left out and
// counted by kind, the ends of one that could close an outline kept so that
// the outline it leaves open names it; the rest of the drawing imports. Its
// twin that lands just within the range imports whole.
TEST(DxfOutOfRange, EntitiesPlacedPastTheLargestNumberImportedOutlinesOfInfiniteCoordinates)
{
    struct t_case
    {
        const char* why;
        const char* file;
        int32_t status;
        t_dxf_left_out left_out; // the counts of entities out of range; the others 0
        bool open_where_left_out;
        std::string items;
    };
    const auto out_of_range = [](int64_t lines, int64_t circles, int64_t arcs, int64_t polylines)
    {
        t_dxf_left_out counts;
        counts.lines_out_of_range = lines;
        counts.circles_out_of_range = circles;
        counts.arcs_out_of_range = arcs;
        counts.polylines_out_of_range = polylines;
        return counts;
    };
    const std::vector<t_case> cases = {
        {"a block of a polyline, a circle, lines and an arc drawn far out, inserted at scale 20",
         "out_of_range_block_scaled.dxf", k_import_done, out_of_range(5, 1, 1, 1), false, k_plate},
        {"the same block inserted at scale 10", "out_of_range_block_scaled_finite.dxf", k_import_done,
         out_of_range(0, 0, 0, 0), false,
         std::string(k_plate) +
             " | polygon [(1e+308,1e+308) (1.2e+308,1e+308) (1.2e+308,1.2e+308) (1e+308,1.2e+308)]"
             " | polygon [(0,-1.2e+308) (0,-1e+308) (1e+307,-1e+308) (1e+307,-1.2e+308)]"
             " | polygon [(1e+307,1e+308)a{c(0,1e+308) r1e+307 s0 e180 w180 d0} (-1e+307,1e+308)]"
             " | circle c(-1e+308,0) r1e+307"},
        {"a square placed about a base point as far from it again", "out_of_range_base_point.dxf",
         k_import_done, out_of_range(0, 0, 0, 1), false, k_plate},
        {"the base point a tenth as far", "out_of_range_base_point_finite.dxf", k_import_done,
         out_of_range(0, 0, 0, 0), false,
         std::string(k_plate) + " | polygon [(1.1e+308,100) (1.2e+308,100) (1.2e+308,110) (1.1e+308,110)]"},
        {"a square far out inserted as far out again", "out_of_range_insertion_point.dxf", k_import_done,
         out_of_range(0, 0, 0, 1), false, k_plate},
        {"the square inserted back towards the origin", "out_of_range_insertion_point_finite.dxf",
         k_import_done, out_of_range(0, 0, 0, 0), false,
         std::string(k_plate) + " | polygon [(0,100) (1e+307,100) (1e+307,110) (0,110)]"},
        {"a square inserted at scale 1e200 by a block inserted at scale 1e200",
         "out_of_range_nested_scales.dxf", k_import_done, out_of_range(0, 0, 0, 1), false, k_plate},
        {"the outer block inserted at scale 1e-200 instead", "out_of_range_nested_scales_finite.dxf",
         k_import_done, out_of_range(0, 0, 0, 0), false,
         std::string(k_plate) + " | polygon [(100,0) (110,0) (110,10) (100,10)]"},
        {"a circle of two bulges whose chord passes the largest number", "out_of_range_bulge.dxf",
         k_import_done, out_of_range(0, 0, 0, 1), false, ""},
        // two half circles of bulge 1 between (-5e307, 0) and (5e307, 0):
        // both about the chord's midpoint, the origin, of half its length
        {"the bulges half as wide: the chord, past the squares of its sides, is still measured",
         "out_of_range_bulge_finite.dxf", k_import_done, out_of_range(0, 0, 0, 0), false,
         "polygon [(5e+307,0)a{c(0,0) r5e+307 s0 e180 w180 d0}"
         " (-5e+307,0)a{c(0,0) r5e+307 s180 e0 w180 d0}]"},
        {"an arc whose top passes the largest number", "out_of_range_arc.dxf", k_import_done,
         out_of_range(0, 0, 1, 0), false, k_plate},
        {"a half circle of radius 1e13 closed by a line", "out_of_range_arc_finite.dxf", k_import_done,
         out_of_range(0, 0, 0, 0), false,
         std::string(k_plate) + " | polygon [(1e+13,100)a{c(0,100) r1e+13 s0 e180 w180 d0} (-1e+13,100)]"},
        {"a circle reaching past the largest number", "out_of_range_circle.dxf", k_import_done,
         out_of_range(0, 1, 0, 0), false, k_plate},
        {"a circle of half the radius", "out_of_range_circle_finite.dxf", k_import_done,
         out_of_range(0, 0, 0, 0), false, std::string(k_plate) + " | circle c(1e+308,0) r5e+307"},
        {"a U of lines whose closing bulge passes the largest number: open where it was left out",
         "out_of_range_bulge_closing_an_outline.dxf", k_import_contour_open, out_of_range(0, 0, 0, 1), true,
         ""},
        {"the U at scale 1", "out_of_range_bulge_closing_an_outline_finite.dxf", k_import_done,
         out_of_range(0, 0, 0, 0), false,
         "polygon [(1e+307,1.5e+307)a{c(0,1.5e+307) r1e+307 s0 e180 w180 d0}"
         " (-1e+307,1.5e+307) (-1e+307,0) (1e+307,0)]"},
    };
    for (const t_case& c : cases)
        for (const uint32_t mix : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.why) + (mix == 0 ? ", layers kept apart" : ", layers mixed"));
            bool open_where_left_out = !c.open_where_left_out;
            const ImportCapture result = import_file(
                fixture_path(c.file), k_default_linking, mix,
                [&](t_shape_importer& importer) { open_where_left_out = importer.is_open_where_left_out(); });
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(open_where_left_out, c.open_where_left_out);
            EXPECT_EQ(result.items, c.items);
            for (int64_t t_dxf_left_out::*count : t_dxf_left_out::k_counts)
                EXPECT_EQ(result.left_out.*count, c.left_out.*count);
        }
}

} // namespace
