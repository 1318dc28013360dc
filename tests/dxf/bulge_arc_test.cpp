#include "geometry/arc.h"
#include "geometry/plane.h"
#include "geometry/tolerance.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"
#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// The import's tolerance of bulges: below it an edge is straight.
constexpr double k_bulge_tolerance = 1e-5;

std::string full(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

t_point on_circle(const t_point& centre, double radius, double degrees)
{
    return t_point(centre.x + radius * std::cos(deg_to_rad(degrees)),
                   centre.y + radius * std::sin(deg_to_rad(degrees)));
}

// Where the arc's angle puts a point of it.
t_point at_angle(const t_arc& arc, double degrees)
{
    return on_circle(arc.centre, arc.radius, degrees);
}

// An open LWPOLYLINE of one bulged edge.
std::string one_bulge_text(const t_point& from, const t_point& to, double bulge)
{
    return "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n" + full(from.x) + "\n20\n" +
           full(from.y) + "\n42\n" + full(bulge) + "\n10\n" + full(to.x) + "\n20\n" + full(to.y) +
           "\n0\nENDSEC\n0\nEOF\n";
}

// An arc drawn about a centre as a bulge: from the point at angle start,
// sweep degrees counter-clockwise (clockwise for a negative sweep), its
// bulge the tangent of a quarter of the sweep. The chord then runs at start
// + sweep / 2 + 90 degrees (- 90 clockwise): the cases pick start so that it
// runs in every direction, on and near the axes, where the chord's direction
// taken from a clamped arcsine snapped to the axis and the centre turned
// about the arc's start, and angles of the arc's ends snapped alike.
TEST(DxfBulgeArc, ABulgeArcRunsThroughBothItsVerticesWhateverTheChordsDirection)
{
    struct t_case
    {
        std::string why;
        double chord_direction; // degrees
        double sweep;           // degrees, negative clockwise
        double radius;
    };
    std::vector<t_case> cases;
    for (const double axis : {0.0, 90.0, 180.0, 270.0})
        for (const double off : {0.0, 1e-9, 1e-6, -1e-6, 0.01, -0.01, 0.05, -0.05, 0.08, -0.08, 0.1})
            for (const double sweep : {180.0, -180.0, 90.0, -90.0, 0.01, -0.01, 300.0, -300.0})
                cases.push_back({"chord at " + std::to_string(axis) + " + " + full(off) + " degrees, sweep " +
                                     full(sweep),
                                 axis + off, sweep, 50.0});
    for (const double direction : {37.0, 123.4, 301.0})
        for (const double radius : {1e-3, 500.0, 1e6})
            cases.push_back({"chord at " + full(direction) + " degrees, radius " + full(radius), direction,
                             120.0, radius});
    const t_point centre(100.0, -40.0);
    const std::string path = written_dxf_folder() + "/one_bulge.dxf";
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const double turn = c.sweep > 0.0 ? 90.0 : -90.0;
        const double start = c.chord_direction - turn - c.sweep / 2.0;
        const t_point from = on_circle(centre, c.radius, start);
        const t_point to = on_circle(centre, c.radius, start + c.sweep);
        const double bulge = std::tan(deg_to_rad(c.sweep) / 4.0);
        {
            std::ofstream file(path, std::ios::binary);
            file << one_bulge_text(from, to, bulge);
        }
        t_dxf_parser parser;
        ASSERT_TRUE(read_dxf_file(path.c_str(), parser));
        parser.end_of_file();
        parser.explode_bulges(k_bulge_tolerance);
        ASSERT_EQ(parser.arcs.count, 1);
        const t_arc& arc = static_cast<const t_dxf_arc*>(parser.arcs.head->item)->arc;
        // the rounding of the drawing's numbers, made larger by a short chord
        const double tolerance = 1e-9 * c.radius;
        EXPECT_NEAR(arc.centre.x, centre.x, tolerance);
        EXPECT_NEAR(arc.centre.y, centre.y, tolerance);
        EXPECT_NEAR(arc.radius, c.radius, tolerance);
        EXPECT_EQ(arc.direction, c.sweep > 0.0 ? 0 : 1);
        EXPECT_NEAR(arc.sweep_angle, std::fabs(c.sweep), 1e-6);
        EXPECT_TRUE(arc.start.equals(from, 0.0) && arc.end.equals(to, 0.0));
        EXPECT_LT(point_distance(at_angle(arc, arc.start_angle), from), tolerance);
        EXPECT_LT(point_distance(at_angle(arc, arc.end_angle), to), tolerance);
    }
}

// A 400 x 100 slot with half-circle ends, one closed polyline with bulges
// of 1, turned 0.05 degrees: each end's centre lay 0.044 off and its arc
// ended 0.087 from the vertex it should meet. The ends' centres are the
// midpoints of their chords, their radii half the chords (100 long).
TEST(DxfBulgeArc, ABulgeArcWhoseChordLayNearlyVerticalMissedItsNextVertex)
{
    for (const uint32_t mix : {0u, 1u})
    {
        SCOPED_TRACE(mix == 0 ? "layers kept apart" : "layers mixed");
        const ImportCapture result = import_file(
            seed_path("a_slot_turned_a_twentieth_of_a_degree.dxf"), k_default_linking, mix,
            [](t_shape_importer& importer)
            {
                t_imported_outline outline;
                ASSERT_TRUE(importer.get_part_info("0", 0, outline));
                ASSERT_EQ(outline.vertex_count, 4);
                int arcs = 0;
                for (int32_t v = 0; v < outline.vertex_count; ++v)
                {
                    t_imported_vertex from;
                    t_imported_vertex to;
                    ASSERT_TRUE(importer.get_part_vertex("0", 0, v, from));
                    ASSERT_TRUE(importer.get_part_vertex("0", 0, (v + 1) % outline.vertex_count, to));
                    if (from.is_arc == 0)
                        continue;
                    ++arcs;
                    const t_point a(from.x, from.y);
                    const t_point b(to.x, to.y);
                    t_arc arc;
                    arc.centre = t_point(from.centre_x, from.centre_y);
                    arc.radius = from.radius;
                    EXPECT_NEAR(point_distance(a, b), 100.0, 1e-6);
                    EXPECT_LT(point_distance(arc.centre, t_point((a.x + b.x) / 2, (a.y + b.y) / 2)), 1e-9);
                    EXPECT_NEAR(arc.radius, point_distance(a, b) / 2, 1e-9);
                    EXPECT_NEAR(from.sweep, 180.0, 1e-9);
                    EXPECT_LT(point_distance(at_angle(arc, from.start_angle), a), 1e-9);
                    EXPECT_LT(point_distance(at_angle(arc, from.end_angle), b), 1e-9);
                }
                EXPECT_EQ(arcs, 2);
            });
        EXPECT_EQ(result.status, k_import_done);
        EXPECT_EQ(result.groups, "0:1 | Defpoints:0");
        EXPECT_FALSE(result.left_out.any());
    }
}

// An edge whose two ends are one point draws nothing, bulged or not: the
// square keeps its four corners, nothing is left out.
TEST(DxfBulgeArc, AnEdgeWhoseEndsAreOnePointDrawsNothingBulgedOrNot)
{
    struct t_case
    {
        const char* why;
        double bulge; // of the edge from the repeated corner to itself
    };
    const std::vector<t_case> cases = {
        {"a straight edge", 0.0},
        {"a half-circle bulge", 1.0},
        {"a small negative bulge", -0.1},
    };
    const std::string path = written_dxf_folder() + "/square.dxf";
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        {
            std::ofstream file(path, std::ios::binary);
            file << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n5\n70\n1\n"
                    "10\n0\n20\n0\n42\n0.5\n10\n10\n20\n0\n10\n10\n20\n10\n42\n"
                 << full(c.bulge) << "\n10\n10\n20\n10\n10\n0\n20\n10\n0\nENDSEC\n0\nEOF\n";
        }
        const ImportCapture result = import_file(path, k_default_linking, 0);
        EXPECT_EQ(result.status, k_import_done);
        // the bulge of 0.5 from (0, 0) to (10, 0): about (5, 0) + (0, 10) (1 / 0.5 - 0.5) / 4, of radius
        // 10 (1 / 0.5 + 0.5) / 4, from 180 + atan(3.75 / 5) degrees on through 4 atan(0.5)
        EXPECT_EQ(result.items,
                  "polygon [(0,0)a{c(5,3.75) r6.25 s216.87 e323.13 w106.26 d0} (10,0) (10,10) (0,10)]");
        EXPECT_FALSE(result.left_out.any());
    }
}

} // namespace
