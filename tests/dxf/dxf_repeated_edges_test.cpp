/*
 * Gives edges to t_dxf_repeated_edges and checks which of them it takes for the same edge drawn
 * again. Edges go in through add, finish closes the input, and after that group_count and group_of
 * are asked by the index that add returned. A table of pairs covers distance, direction, arcs,
 * layers and unusual numbers. A second test uses six edges to check how groups are numbered and
 * how they grow through a shared neighbour.
 */
#include "dxf/dxf_repeated_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

// The centre is left as t_dxf_edge sets it up, because is_arc 0 marks the edge as straight.
t_dxf_edge line(double x1, double y1, double x2, double y2)
{
    t_dxf_edge edge;
    edge.from = t_point(x1, y1);
    edge.to = t_point(x2, y2);
    edge.is_arc = 0;
    edge.radius = 0.0;
    return edge;
}

// Counter-clockwise from the point at start degrees to the point at end
// degrees about (cx, cy).
t_dxf_edge arc(double cx, double cy, double r, double start, double end)
{
    // For centre (50, 0), radius 50 and 0 to 180 degrees, this gives from (100, 0) and to (0, 0),
    // apart from rounding far below the linking distance. The order of the ends tells the two
    // halves of a circle apart: 180 to 360 has the same ends, but swapped.
    const double to_radians = 3.141592653589793 / 180.0;
    t_dxf_edge edge;
    edge.from = t_point(cx + r * std::cos(start * to_radians), cy + r * std::sin(start * to_radians));
    edge.to = t_point(cx + r * std::cos(end * to_radians), cy + r * std::sin(end * to_radians));
    edge.is_arc = 1;
    edge.centre = t_point(cx, cy);
    edge.radius = r;
    return edge;
}

// What the second of two edges is to the first.
enum t_outcome
{
    k_repeat,    // one group
    k_apart,     // both alone
    k_too_short, // both too short
};

TEST(DxfRepeatedEdges, FindsTheEdgesDrawnAgainWithinTheLinkingDistance)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct t_case
    {
        const char* why;
        t_dxf_edge first;
        t_dxf_edge second;
        double distance;
        const char* second_layer;
        // This matters only when second_layer differs from "0", as the first edge is put on layer
        // "0" in every case.
        uint32_t allow_mix_layers;
        t_outcome outcome;
    };
    // The distance itself still counts as near: 0.01 repeats, 0.0101 does not. The ends beside the
    // cell border are 0.025 - 0.0151 = 0.0099 apart, so they must match although they fall on
    // different sides. The arc drawn again has its ends off by (0.004, 0.005), about 0.0064. The
    // lens arcs share the ends (100, 0) and (0, 0), but their centres lie 100 apart. Coordinates
    // of 1e300 overflow a double when squared, so a plain squared distance would not do there.
    const std::vector<t_case> cases = {
        {"a line drawn the other way round", line(0, 0, 300, 0), line(300, 0, 0, 0), 0.01, "0", 0, k_repeat},
        {"ends exactly the linking distance apart", line(0, 0, 10, 0), line(0, 0.01, 10, 0.01), 0.01, "0", 0,
         k_repeat},
        {"ends just beyond it", line(0, 0, 10, 0), line(0, 0.0101, 10, 0.0101), 0.01, "0", 0, k_apart},
        {"only one end near", line(0, 0, 10, 0), line(0, 0, 10, 1), 0.01, "0", 0, k_apart},
        {"ends on either side of a cell's border", line(0.0151, 0.015, 10, 0), line(0.025, 0.015, 10, 0),
         0.01, "0", 0, k_repeat},
        {"minus zero and zero", line(-0.0, -0.0, 10, 0), line(0.0, 0.0, 10, 0), 0.01, "0", 0, k_repeat},
        {"far out", line(1e300, 1e300, -1e300, 0), line(-1e300, 0, 1e300, 1e300), 0.01, "0", 0, k_repeat},
        {"linking distance 0: the same ends", line(1, 2, 3, 4), line(3, 4, 1, 2), 0.0, "0", 0, k_repeat},
        {"linking distance 0: ends apart at all", line(1, 2, 3, 4), line(1, 2, 3, 4.000001), 0.0, "0", 0,
         k_apart},
        {"a line no longer than the distance is a point to linking", line(0, 0, 0.01, 0), line(0, 0, 0.01, 0),
         0.01, "0", 0, k_too_short},
        {"an arc drawn again", arc(50, 0, 50, 0, 180), arc(50, 0.005, 50.004, 0, 180), 0.01, "0", 0,
         k_repeat},
        {"the other half of the circle: same ends and centre, other side", arc(50, 0, 50, 0, 180),
         arc(50, 0, 50, 180, 360), 0.01, "0", 0, k_apart},
        {"the other arc of a lens: other centre", arc(50, -50, std::sqrt(5000.0), 45, 135),
         arc(50, 50, std::sqrt(5000.0), 225, 315), 0.01, "0", 0, k_apart},
        {"an arc and its chord", arc(50, 0, 50, 0, 180), line(100, 0, 0, 0), 0.01, "0", 0, k_apart},
        {"another layer kept apart", line(0, 0, 300, 0), line(0, 0, 300, 0), 0.01, "B", 0, k_apart},
        {"another layer mixed", line(0, 0, 300, 0), line(0, 0, 300, 0), 0.01, "B", 1, k_repeat},
        {"a distance that is not a number: nothing repeats", line(0, 0, 300, 0), line(0, 0, 300, 0),
         std::nan(""), "0", 0, k_apart},
        {"an endless distance: nothing repeats", line(0, 0, 300, 0), line(0, 0, 300, 0), inf, "0", 0,
         k_apart},
        {"a negative distance: nothing repeats", line(0, 0, 300, 0), line(0, 0, 300, 0), -1.0, "0", 0,
         k_apart},
        {"an end that is not finite repeats nothing", line(0, 0, inf, 0), line(0, 0, inf, 0), 0.01, "0", 0,
         k_apart},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_dxf_repeated_edges edges(c.distance, c.allow_mix_layers);
        // Each edge gets the next index, even one that is too short or not finite, so the caller's
        // own numbering stays in step with group_of.
        EXPECT_EQ(edges.add(c.first, "0"), 0);
        EXPECT_EQ(edges.add(c.second, c.second_layer), 1);
        edges.finish();
        // Alone and too short both leave the group count at 0, so only the two markers tell these
        // outcomes apart.
        switch (c.outcome)
        {
        case k_repeat:
            EXPECT_EQ(edges.group_count(), 1);
            EXPECT_EQ(edges.group_of(0), 0);
            EXPECT_EQ(edges.group_of(1), 0);
            break;
        case k_apart:
            EXPECT_EQ(edges.group_count(), 0);
            EXPECT_EQ(edges.group_of(0), k_edge_alone);
            EXPECT_EQ(edges.group_of(1), k_edge_alone);
            break;
        case k_too_short:
            EXPECT_EQ(edges.group_count(), 0);
            EXPECT_EQ(edges.group_of(0), k_edge_too_short);
            EXPECT_EQ(edges.group_of(1), k_edge_too_short);
            break;
        }
    }
}

// Groups are numbered in the order of their first edges; an edge repeating
// two others joins their groups into one.
TEST(DxfRepeatedEdges, NumbersGroupsByTheirFirstEdges)
{
    // The indexes in the notes below are the order of the add calls. Edges 2, 4 and 5 differ only
    // in the last y: 0.008, 0 and -0.008. Neighbours are 0.008 apart, within 0.01, so 4 ties 2 and
    // 5 together.
    t_dxf_repeated_edges edges(0.01, 0);
    edges.add(line(0, 0, 10, 0), "0");       // 0: group 0, with 3
    edges.add(line(0, 5, 10, 5), "0");       // 1: alone
    edges.add(line(20, 0, 30, 0.008), "0");  // 2: group 1
    edges.add(line(10, 0, 0, 0), "0");       // 3
    edges.add(line(20, 0, 30, 0), "0");      // 4: repeats 2
    edges.add(line(20, 0, 30, -0.008), "0"); // 5: repeats 4, not 2 (0.016 apart)
    edges.finish();
    EXPECT_EQ(edges.group_count(), 2);
    EXPECT_EQ(edges.group_of(0), 0);
    EXPECT_EQ(edges.group_of(3), 0);
    // Edge 1 lies 5 away from edge 0 and takes no group number, which is why the group that starts
    // at edge 2 is number 1.
    EXPECT_EQ(edges.group_of(1), k_edge_alone);
    EXPECT_EQ(edges.group_of(2), 1);
    EXPECT_EQ(edges.group_of(4), 1);
    EXPECT_EQ(edges.group_of(5), 1) << "5 repeats 4, which repeats 2";
}

} // namespace
