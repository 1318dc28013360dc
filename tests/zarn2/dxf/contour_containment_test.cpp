/*
 * Exercises the checks that decide whether a point, circle or contour lies inside another. Most
 * contours are built by hand as vertex chains and turned into a t_split_contour, which answers the
 * point questions; circles are compared with a chain, its split form or another circle. The last
 * test takes its two contours from a drawing file, so the parser's steps must run in order: read,
 * end of file, explode bulges, link.
 */
#include "zarn2/dxf/contour_containment.h"

#include "geometry/circle.h"
#include "project/dxf_chain.h"
#include "project/dxf_vertex.h"
#include "zarn2/dxf/dxf_file_reading.h"
#include "zarn2/dxf/dxf_parser.h"

#include "dxf_test_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Owns a contour built vertex by vertex.
struct Contour
{
    t_dxf_chain* chain = new t_dxf_chain();

    Contour() = default;
    Contour(const Contour&) = delete;
    Contour& operator=(const Contour&) = delete;
    ~Contour() { delete_dxf_chain_with_vertices(chain); }

    void straight(double x, double y)
    {
        t_dxf_vertex* v = new t_dxf_vertex();
        v->x = x;
        v->y = y;
        chain->vertices.append(v);
    }
    // A vertex whose edge to the next one is a counter-clockwise arc about c.
    void arc(double x, double y, double cx, double cy, double r)
    {
        // The vertex is appended first and then fetched back from the list's tail, so the arc data
        // lands on the edge that leaves (x, y).
        straight(x, y);
        t_dxf_vertex& v = *static_cast<t_dxf_vertex*>(chain->vertices.tail->item);
        v.is_arc = 1;
        v.centre_x = cx;
        v.centre_y = cy;
        v.radius = r;
    }
};

TEST(ContourContainment, PointTestFollowsArcEdgesAndCountsLowerEdgesOnly)
{
    // The square 0..2 whose right side bulges out as a half circle about
    // (2, 1) reaching x = 3.
    Contour square;
    square.straight(0, 0);
    square.arc(2, 0, 2, 1, 1);
    square.straight(2, 2);
    square.straight(0, 2);
    const t_split_contour split(*square.chain);

    struct PointCase
    {
        const char* why;
        t_point p;
        bool inside;
    };
    // The bulge points are settled by their distance from (2, 1): (2.5, 1.8) is about 0.94 away,
    // within the radius of 1, while (2.9, 1.9) is about 1.27 away. The two border points show that
    // a side edge covers the height of its lower end but not that of its upper end.
    const std::vector<PointCase> cases = {
        {"inside the square part", {1, 1}, true},
        {"inside the bulge, beyond the square's vertices", {2.5, 1}, true},
        {"in the bulge near its top", {2.5, 1.8}, true},
        {"right of the bulge", {3.5, 1}, false},
        {"beside the bulge but outside its circle", {2.9, 1.9}, false},
        {"left of the square", {-0.5, 1}, false},
        {"on the lower edge: its height belongs to the edges above", {1, 0}, true},
        {"on the upper edge: its height belongs to no edge", {1, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split.contains(c.p), c.inside) << c.why;
}

TEST(ContourContainment, CirclesAndContoursAgainstEachOther)
{
    Contour square;
    square.straight(0, 0);
    square.straight(10, 0);
    square.straight(10, 10);
    square.straight(0, 10);
    const t_split_contour split(*square.chain);

    struct CircleCase
    {
        const char* why;
        t_circle circle;
        bool in_contour;
        bool holds_contour;
    };
    // The corners of the square are 5 * sqrt(2), about 7.0711, from its middle, so radius 7.1
    // clears them and the last case sits right on the limit, where a rounding error must not
    // decide. The circle about (1, 1) passes the corner (0, 0), which is about 1.414 away.
    const std::vector<CircleCase> cases = {
        {"a small circle in the middle", t_circle(5, 5, 1), true, false},
        {"a circle reaching a vertex is not a hole", t_circle(1, 1, 1.5), false, false},
        {"a circle around the whole square holds it", t_circle(5, 5, 7.1), false, true},
        {"a circle touching the corners holds it within the slack", t_circle(5, 5, 5 * 1.4142135623730951),
         false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(circle_inside_contour(c.circle, *square.chain, split), c.in_contour);
        EXPECT_EQ(contour_inside_circle(*square.chain, c.circle), c.holds_contour);
    }
    EXPECT_FALSE(circle_inside_circle(t_circle(0, 0, 2), t_circle(0, 0, 2)))
        << "an equal circle is not inside";
    EXPECT_TRUE(circle_inside_circle(t_circle(0.5, 0, 1), t_circle(0, 0, 2)));
}

TEST(ContourContainment, OutlinesOfMajorArcsHoldEachOthersVertices)
{
    // The premise of the import case whose passes would never end: both
    // linked outlines test as inside the other.
    t_dxf_parser parser;
    ASSERT_TRUE(read_dxf_file(fixture_path("mutual_inside.dxf").c_str(), parser));
    parser.end_of_file();
    parser.explode_bulges(1e-5);
    t_list contours;
    double gap = 0.0;
    // The two chains are needed below, so a failed link or another count ends the test before
    // item_at is used.
    ASSERT_EQ(parser.link_contours(contours, 0, 0, gap, 0.01), 0);
    ASSERT_EQ(contours.count, 2);
    const t_dxf_chain& a = *static_cast<const t_dxf_chain*>(contours.item_at(0));
    const t_dxf_chain& b = *static_cast<const t_dxf_chain*>(contours.item_at(1));
    EXPECT_TRUE(contour_inside_contour(a, t_split_contour(b)));
    EXPECT_TRUE(contour_inside_contour(b, t_split_contour(a)));
    EXPECT_TRUE(contour_inside_contour_list(a, contours));
    EXPECT_TRUE(contour_inside_contour_list(b, contours));
    // The linked chains are freed here by hand, vertices included, after the last check that reads
    // them.
    for (t_list_node* node = contours.head; node != nullptr; node = node->next)
        delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
}

} // namespace
